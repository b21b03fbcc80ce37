/*
 * Paints the narrow vertical header left of the grid rows. Every section gets the grid's fixed
 * colour and its right and bottom lines. Only the row of the grid's current index also gets a
 * small black triangle pointing right.
 */
#include "framework/grid/RowIndicator.h"

#include <QPainter>
#include <QPolygon>

#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

RowIndicator::RowIndicator(TOrderDBGrid& grid) : QHeaderView(Qt::Vertical, &grid), m_grid(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize RowIndicator::sizeHint() const {
    // Only the width is fixed, at kWidth; the height follows the header's own hint.
    return QSize(kWidth, QHeaderView::sizeHint().height());
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->fillRect(rect, m_grid.fixedColor());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // Without a current index the row is -1, so no section gets the marker.
    if (logicalIndex != m_grid.currentIndex().row())
        return;
    const QPoint centre = rect.center();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    // The triangle is 4 pixels wide and 8 tall, centred in the section.
    painter->drawPolygon(
        QPolygon({centre + QPoint(-2, -4), centre + QPoint(2, 0), centre + QPoint(-2, 4)}));
}

}  // namespace fw::grid
