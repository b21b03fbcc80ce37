#pragma once

#include <QObject>

namespace fw::grid {

class TOrderDBGrid;

// The title and the row under the mouse, which the grid paints in their own colours. Only the
// cells of the old and the new hot row or title are repainted as the mouse moves.
class GridHotTracking final : public QObject {
    Q_OBJECT

public:
    // Watches the grid, its cells and its titles; owned by the grid.
    explicit GridHotTracking(TOrderDBGrid& grid);

    // The column whose title is under the mouse, and the record row under it; -1 for none.
    int hotTitle() const { return m_hotTitle; }
    int hotRow() const { return m_hotRow; }
    // Forgets both unless the mouse is over the grid: after a menu or a window had the mouse,
    // the grid may not have heard it leave.
    void clearUnlessUnderMouse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHotTitle(int column);
    void setHotRow(int row);
    void repaintTitle(int column);
    void repaintRow(int row);
    void clear();

    TOrderDBGrid& m_grid;
    int m_hotTitle = -1;
    int m_hotRow = -1;
};

}  // namespace fw::grid
