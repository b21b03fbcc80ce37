/*
 * Paints each title cell of the grid. It picks the fill colour, font and pen per column, draws the
 * caption through CellText, then draws the separator lines and, when there is room, the column's
 * sort indicator image. A caption that CellText had to cut is flagged in the grid's column state.
 * Sections can be clicked but not dragged into a new order.
 */
#include "framework/grid/GridTitleBar.h"

#include <QPainter>

#include "framework/grid/CellText.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/SortIndicatorImages.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"

namespace fw::grid {

GridTitleBar::GridTitleBar(TOrderDBGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid) {
    setSectionsClickable(true);
    setHighlightSections(false);
    // Dragging is off, so the header never reorders columns by itself.
    setSectionsMovable(false);
}

void GridTitleBar::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (logicalIndex < 0 || logicalIndex >= m_grid.columns().size())
        return;
    const TGridColumn& column = m_grid.column(logicalIndex);
    painter->save();
    const bool hot = m_grid.hotTracking().hotTitle() == logicalIndex;
    // The hot-title colour wins over the column's own title colour. The column's colour, when
    // valid, wins over the grid's fixed colour.
    const QColor brush = hot                           ? fw::util::GlobalInformes().hotTitle
                         : column.titleColor.isValid() ? column.titleColor
                                                       : m_grid.fixedColor();
    painter->setFont(column.titleFont);
    painter->setPen(column.titleFontColor.isValid() ? column.titleFontColor
                                                    : palette().color(QPalette::WindowText));
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    const bool truncated =
        CellText::draw(*painter, inner, column.caption, hot ? CellText::HotTitle : CellText::Title,
                       column.titleAlignment, brush);
    // The flag is only ever set here, never cleared. A column without a state entry records
    // nothing.
    if (truncated) {
        if (ColumnStates::State* state = m_grid.states().find(logicalIndex))
            state->titleTruncated = true;
    }
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString imageName = m_grid.indicatorImage(logicalIndex);
    const int titleWidth = QFontMetrics(column.titleFont).horizontalAdvance(column.caption);
    // The indicator needs 14 pixels beyond the caption's full width, even when the caption was
    // cut. For example, an 80-pixel caption gets it only in a section at least 94 pixels wide.
    if (!imageName.isEmpty() && rect.width() >= titleWidth + 14) {
        // Right-aligned or centred captions get the indicator 3 pixels in from the left edge.
        // Left-aligned ones get it 9 pixels in from the right edge.
        const bool atLeft = column.titleAlignment & (Qt::AlignRight | Qt::AlignHCenter);
        const int x = atLeft ? rect.left() + 3 : rect.right() - 9;
        const int y = rect.top() + (rect.height() - SortIndicatorImages::kHeight) / 2;
        painter->drawPixmap(x, y, SortIndicatorImages::image(imageName));
    }
    // Restoring undoes the font and pen changes, so the next section starts from the header's own
    // painter state.
    painter->restore();
}

}  // namespace fw::grid
