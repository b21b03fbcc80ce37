#include "framework/grid/GridHints.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

GridHints::GridHints(TOrderDBGrid& grid) : QObject(&grid), m_grid(grid) {
    m_grid.viewport()->setMouseTracking(true);
    m_grid.horizontalHeader()->viewport()->setMouseTracking(true);
    m_grid.viewport()->installEventFilter(this);
    m_grid.horizontalHeader()->viewport()->installEventFilter(this);
}

QString GridHints::cellHint(int row, int column) const {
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
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* area = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QString hint = area == m_grid.viewport()
                             ? cellHint(m_grid.rowAt(at.y()), m_grid.columnAt(at.x()))
                             : titleHint(m_grid.horizontalHeader()->logicalIndexAt(at));
    if (hint != area->toolTip())
        area->setToolTip(hint);
    return false;
}

}  // namespace fw::grid
