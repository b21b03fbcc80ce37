/*
 * Filters mouse events on the grid's cell viewport and on the header viewport. Each move is
 * reduced to a (column, row) position; only when that position or the area changes is the old
 * tooltip hidden and a new hint worked out. The owner's hook may then change the hint, and the
 * result is set as the area's tooltip so Qt shows it on hover. A Leave forgets the remembered
 * area.
 */
#include "framework/grid/GridHints.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QToolTip>

#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

GridHints::GridHints(TOrderDBGrid& grid) : m_grid(grid) {
    // Mouse tracking makes moves arrive without a button held down.
    m_grid.viewport()->setMouseTracking(true);
    m_grid.horizontalHeader()->viewport()->setMouseTracking(true);
    m_grid.viewport()->installEventFilter(this);
    m_grid.horizontalHeader()->viewport()->installEventFilter(this);
}

QString GridHints::cellHint(int row, int column) const {
    // A cell hint exists only on the current row and for a column marked dataTruncated. The column
    // must be a valid index into states().
    if (row < 0 || column < 0 || row != m_grid.currentIndex().row() ||
        !m_grid.states().at(column).dataTruncated)
        return {};
    return m_grid.cellText(row, column);
}

QString GridHints::titleHint(int column) const {
    if (column < 0 || !m_grid.states().at(column).titleTruncated)
        return {};
    return m_grid.columnTitle(column);
}

bool GridHints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched == m_area) {
        // Coming back to the same cell is entering it again.
        m_area = nullptr;
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* area = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const bool cells = area == m_grid.viewport();
    const QPoint cell = cells ? QPoint(m_grid.columnAt(at.x()), m_grid.rowAt(at.y()))
                              : QPoint(m_grid.horizontalHeader()->logicalIndexAt(at), -1);
    if (area == m_area && cell == m_cell)
        return false;
    m_area = area;
    m_cell = cell;
    // A hint showing for the cell left behind must not stay over the new one.
    QToolTip::hideText();
    const int column = cell.x();
    const int row = cell.y();
    QString hint;
    // Cells off the current row, and header points outside any section, get an empty hint and no
    // hook call.
    if (cells && row >= 0 && row == m_grid.currentIndex().row()) {
        hint = cellHint(row, column);
        if (m_onHint && column >= 0)
            m_onHint(column, row, hint, mouse->modifiers());
    } else if (!cells && column >= 0) {
        hint = titleHint(column);
        if (m_onHint)
            m_onHint(column, -1, hint, mouse->modifiers());
    }
    // An empty hint clears the tooltip that was there.
    area->setToolTip(hint);
    return false;
}

}  // namespace fw::grid
