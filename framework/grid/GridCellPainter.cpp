#include "framework/grid/GridCellPainter.h"

#include <QPainter>

#include "framework/grid/CellText.h"
#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

GridCellPainter::GridCellPainter(TOrderDBGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const int columnIndex = index.column();
    const qsizetype row = index.row();
    const TGridColumn& column = m_grid.column(columnIndex);
    const QPalette& palette = option.palette;
    const QModelIndex current = m_grid.currentIndex();
    const bool focusedCell = index == current;

    TOrderDBGrid::CellCanvas canvas{column.font, column.fontColor, palette.color(QPalette::Base)};
    if (focusedCell) {
        canvas.brush = palette.color(QPalette::Highlight);
        canvas.fontColor = palette.color(QPalette::HighlightedText);
    }
    if (m_grid.drawColumnCell())
        m_grid.drawColumnCell()(canvas, column, row);
    if (current.isValid() && row == current.row() && !focusedCell) {
        canvas.brush = m_grid.currentRowColor();
        canvas.fontColor = palette.color(QPalette::WindowText);
    } else if (focusedCell && m_grid.hasFocus()) {
        canvas.brush = palette.color(QPalette::Highlight);
    }

    painter->save();
    painter->setFont(canvas.font);
    painter->setPen(canvas.fontColor);
    const bool truncated = CellText::draw(*painter, option.rect, m_grid.cellText(row, columnIndex),
                                          CellText::Data, column.alignment, canvas.brush);
    painter->restore();
    if (truncated) {
        if (ColumnStates::State* state = m_grid.states().find(columnIndex))
            state->dataTruncated = true;
    }
}

}  // namespace fw::grid
