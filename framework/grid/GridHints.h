#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace fw::grid {

class TOrderDBGrid;

// The hints of a grid: over the current record, a cell of a column whose text had to be cut
// shows its whole text; over the titles, a title that had to be cut shows its whole caption.
// Elsewhere there is no hint. The text is set as the mouse enters a cell, so the application's
// hint window shows it.
class GridHints : public QObject {
    Q_OBJECT

public:
    // The owner's last word on a hint: the column, the record row (-1 for the title row), the
    // text it may change and the keyboard modifiers held.
    using HintHook =
        std::function<void(int column, int row, QString& text, Qt::KeyboardModifiers modifiers)>;

    // Watches the grid's cells and titles; owned by the grid.
    explicit GridHints(TOrderDBGrid& grid);

    void setOnHint(HintHook hook) { m_onHint = std::move(hook); }

    // The hint over a data cell, and over a title, before the owner's hook.
    QString cellHint(int row, int column) const;
    QString titleHint(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOrderDBGrid& m_grid;
    HintHook m_onHint;
    // The cell the mouse was last over, as (column, row) in the area it was in.
    QWidget* m_area = nullptr;
    QPoint m_cell{-1, -1};
};

}  // namespace fw::grid
