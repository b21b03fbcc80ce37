/*
 * Tracks which header section and which data row are under the mouse by filtering events of the
 * grid, its viewport and its header viewport, with -1 meaning none. After a move, at most one of
 * the two is set: a move over the cells clears the title and a move over the header clears the
 * row. Each change repaints only the old and the new strip. Leaving the whole grid clears both and
 * emits OnMouseLeave.
 */
#include "framework/grid/GridHotTracking.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>

#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

GridHotTracking::GridHotTracking(TOrderDBGrid& grid) : m_grid(grid) {
    m_grid.viewport()->setMouseTracking(true);
    m_grid.horizontalHeader()->viewport()->setMouseTracking(true);
    // The grid itself is watched so that its own Leave can be seen. That event fires only when the
    // pointer leaves the whole widget, unlike the viewports' Leave, which fires when moving
    // between header and cells.
    m_grid.installEventFilter(this);
    m_grid.viewport()->installEventFilter(this);
    m_grid.horizontalHeader()->viewport()->installEventFilter(this);
}

bool GridHotTracking::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &m_grid) {
        // Moving between the grid's own parts is no leaving; the grid hears only the last one.
        if (type == QEvent::Leave) {
            clear();
            emit m_grid.OnMouseLeave();
        } else if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
            // An activation change clears the hot items only if the cursor is no longer over the
            // grid.
            clearUnlessUnderMouse();
        }
        return false;
    }
    const bool cells = watched == m_grid.viewport();
    if (type == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (cells) {
            setHotTitle(-1);
            setHotRow(m_grid.rowAt(at.y()));
        } else {
            setHotTitle(m_grid.horizontalHeader()->logicalIndexAt(at));
            setHotRow(-1);
        }
    } else if (type == QEvent::Leave) {
        if (cells)
            setHotRow(-1);
        else
            setHotTitle(-1);
    } else if (type == QEvent::Wheel && cells) {
        // A wheel scroll moves the records under a pointer that stays still, so the hot row is
        // dropped until the next move.
        setHotRow(-1);
    }
    return false;
}

void GridHotTracking::clear() {
    m_hotTitle = -1;
    m_hotRow = -1;
    // Both viewports are repainted whole, since both hot values were just reset.
    m_grid.viewport()->update();
    m_grid.horizontalHeader()->viewport()->update();
}

void GridHotTracking::clearUnlessUnderMouse() {
    // When nothing is hot, the cursor position is not even checked.
    if (m_hotTitle < 0 && m_hotRow < 0)
        return;
    // The global cursor position is mapped into grid coordinates and tested against the grid's
    // whole rectangle.
    if (!m_grid.rect().contains(m_grid.mapFromGlobal(QCursor::pos())))
        clear();
}

void GridHotTracking::setHotTitle(int column) {
    // An unchanged value skips both repaints.
    if (column == m_hotTitle)
        return;
    // The old strip is repainted before the change and the new one after it, so the old highlight
    // is removed and the new one drawn.
    repaintTitle(m_hotTitle);
    m_hotTitle = column;
    repaintTitle(m_hotTitle);
}

void GridHotTracking::setHotRow(int row) {
    if (row == m_hotRow)
        return;
    repaintRow(m_hotRow);
    m_hotRow = row;
    repaintRow(m_hotRow);
}

void GridHotTracking::repaintTitle(int column) {
    if (column < 0)
        return;
    QHeaderView* titles = m_grid.horizontalHeader();
    // The strip is the section's full header height, at the section's position in the viewport.
    titles->viewport()->update(QRect(titles->sectionViewportPosition(column), 0,
                                     titles->sectionSize(column), titles->viewport()->height()));
}

void GridHotTracking::repaintRow(int row) {
    if (row < 0)
        return;
    // The strip is the full viewport width, at the row's position and height.
    m_grid.viewport()->update(QRect(0, m_grid.rowViewportPosition(row), m_grid.viewport()->width(),
                                    m_grid.rowHeight(row)));
}

}  // namespace fw::grid
