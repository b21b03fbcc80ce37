#pragma once

#include <QObject>

namespace fw::grid {

class TOrderDBGrid;

// The hints of a grid: over the current record, a cell of a column whose text had to be cut
// shows its whole text; over the titles, a title that had to be cut shows its whole caption.
// Elsewhere there is no hint. The text is set as the mouse moves, so the application's hint
// window shows it.
class GridHints : public QObject {
    Q_OBJECT

public:
    // Watches the grid's cells and titles; owned by the grid.
    explicit GridHints(TOrderDBGrid& grid);

    // The hint over a data cell, and over a title.
    QString cellHint(int row, int column) const;
    QString titleHint(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
