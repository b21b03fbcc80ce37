/*
 * Paints each data cell of a `TOrderDBGrid` as its item delegate. `paint` starts a `CellCanvas`
 * from the column's font and colour, lets the owner's `drawColumnCell` hook change it, then lays
 * the current-row and focus colours, the high-contrast emphasis, the currency tint and the hot-row
 * colour over it before `CellText::draw`. In the article column, while screen codes are on,
 * `drawCheckDigit` paints the digit after the code and may queue a single widening of the column
 * through `widenForCode`. A cut-off text is recorded in the column's state.
 */
#include "framework/grid/GridCellPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include "framework/grid/CellText.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/HighContrast.h"
#include "framework/util/CurrencyDisplay.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

GridCellPainter::GridCellPainter(TOrderDBGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const int columnIndex = index.column();
    const qsizetype row = index.row();
    const TGridColumn& column = m_grid.column(columnIndex);
    const QPalette& palette = option.palette;
    const QModelIndex current = m_grid.currentIndex();
    const CellState cell{index == current, current.isValid() && row == current.row(),
                         m_grid.hasFocus()};

    TOrderDBGrid::CellCanvas canvas{column.font, column.fontColor, palette.color(QPalette::Base)};
    if (cell.focused) {
        canvas.brush = palette.color(QPalette::Highlight);
        canvas.fontColor = palette.color(QPalette::HighlightedText);
    }
    // Taken after the focus colours but before the hook, so that a colour the hook gives the text
    // can be told apart from the designed one below.
    const QColor designedColour = canvas.fontColor;
    if (m_grid.drawColumnCell())
        m_grid.drawColumnCell()(canvas, column, row);
    const QColor currentRowColour = m_grid.currentRowColor();
    if (cell.currentRow && !cell.focused) {
        canvas.brush = currentRowColour;
        // A colour the owner's hook gave the text marks something about the record (names in
        // red, say); the row colour must not hide it, so only the designed colour gives way.
        if (canvas.fontColor == designedColour)
            canvas.fontColor = palette.color(QPalette::WindowText);
    } else if (cell.focused && cell.gridFocused) {
        canvas.brush = palette.color(QPalette::Highlight);
    }

    const bool highContrast = HighContrast::IsOn();
    if (highContrast)
        applyHighContrast(canvas, cell, palette, currentRowColour);

    const QString text = shownText(m_grid, row, columnIndex);
    // The tint applies only to currency columns outside the current row, never in high contrast,
    // and only when `CurrencyDisplay` answers a valid colour.
    if (m_grid.states().at(columnIndex).currency && !cell.currentRow && !highContrast) {
        if (const QColor tint =
                fw::util::CurrencyDisplay(m_grid.MonedaInversaBase(), m_grid.MonedaInversa())
                    .tint();
            tint.isValid())
            canvas.brush = tint;
    }

    // The hot colour is only used for drawing; `canvas.brush` is left as it is, and the check
    // digit gets the same brush as its code.
    const bool hot = m_grid.hotTracking().hotRow() == row && !cell.currentRow;
    const QColor brush = hot ? fw::util::GlobalInformes().hotRow : canvas.brush;
    // Saved because the font and pen are set here and `drawCheckDigit` changes the font again.
    painter->save();
    painter->setFont(canvas.font);
    painter->setPen(canvas.fontColor);
    const bool truncated =
        CellText::draw(*painter, option.rect, text, hot ? CellText::HotRow : CellText::Data,
                       column.alignment, brush);
    if (fw::util::ScreenFormOn() && !text.isEmpty() &&
        column.fieldName.compare(m_grid.ArticleFieldName(), Qt::CaseInsensitive) == 0)
        drawCheckDigit(*painter, option, columnIndex, text, canvas, brush, cell.currentRow);
    painter->restore();
    // The flag is only ever set here, never cleared; a position without a state is skipped.
    if (truncated) {
        if (ColumnStates::State* state = m_grid.states().find(columnIndex))
            state->dataTruncated = true;
    }
}

void GridCellPainter::drawCheckDigit(QPainter& painter, const QStyleOptionViewItem& option,
                                     int column, const QString& code,
                                     const TOrderDBGrid::CellCanvas& canvas, const QColor& brush,
                                     bool currentRow) const {
    const QString screen = fw::util::ScreenCode(code);
    const QFontMetrics metrics(canvas.font);
    // The flag is mutable because painting is const; once it is set, this painter widens no column
    // again, for any column.
    if (!m_codeColumnWidened) {
        const int wanted = metrics.horizontalAdvance(screen) + 5;
        if (m_grid.columnWidth(column) < wanted) {
            m_codeColumnWidened = true;
            widenForCode(column, wanted);
        }
    }
    // The characters of the screen code from index 6 onward are the digit; a screen code of six
    // characters or fewer gives an empty string and nothing is drawn.
    const QString digit = screen.mid(6);
    if (digit.isEmpty())
        return;
    const QRect& rect = option.rect;
    const int codeWidth = metrics.horizontalAdvance(code);
    const int codeLeft = CellText::textLeft(rect, codeWidth, m_grid.column(column).alignment);
    // Starts right where the drawn code ends, one pixel below the top, and runs to the cell's
    // bottom-right corner; it has no width when the code fills the cell.
    const QRect digitRect(QPoint(codeLeft + codeWidth, rect.top() + 1), rect.bottomRight());
    if (digitRect.width() <= 0)
        return;
    QFont digitFont(u"Arial"_s);
    digitFont.setPixelSize(14);
    painter.setFont(digitFont);
    // In the current row the digit takes the row's text colour; elsewhere it takes the configured
    // check-digit colour.
    painter.setPen(currentRow ? canvas.fontColor : fw::util::GlobalCodigo().CheckDigitColour);
    CellText::draw(painter, digitRect, digit, CellText::CheckDigit, Qt::AlignLeft, brush);
}

void GridCellPainter::widenForCode(int column, int width) const {
    // Column widths change after the paint, not in the middle of it.
    TOrderDBGrid* grid = &m_grid;
    // Queued so that it runs after painting returns; the column count is checked again because
    // columns may be removed in the meantime.
    QMetaObject::invokeMethod(
        grid,
        [grid, column, width] {
            if (column >= grid->columnCount())
                return;
            grid->setColumnWidth(column, width);
            grid->ResetAcotaciones();
            grid->MeasureColumnWidths();
            grid->AdjustColumnWidths();
        },
        Qt::QueuedConnection);
}

QString GridCellPainter::shownText(const TOrderDBGrid& grid, qsizetype row, int column) {
    const QString text = grid.cellText(row, column);
    if (!grid.states().at(column).currency)
        return text;
    return fw::util::CurrencyDisplay(grid.MonedaInversaBase(), grid.MonedaInversa()).text(text);
}

void GridCellPainter::applyHighContrast(TOrderDBGrid::CellCanvas& canvas, const CellState& cell,
                                        const QPalette& palette, const QColor& currentRowColour) {
    const QColor windowText = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Base);
    if (cell.focused) {
        const bool active = cell.gridFocused;
        canvas.fontColor = palette.color(active ? QPalette::HighlightedText : QPalette::WindowText);
        canvas.brush = palette.color(active ? QPalette::Highlight : QPalette::Base);
        canvas.font.setBold(true);
    } else if (cell.currentRow) {
        // In the current row the designed colour has already become window text in `paint`, so any
        // other colour here came from the hook.
        if (canvas.fontColor != windowText) {
            canvas.font.setBold(true);
            canvas.font.setUnderline(true);
        }
        if (canvas.brush != currentRowColour) {
            canvas.font.setBold(true);
            canvas.font.setItalic(true);
            canvas.font.setUnderline(true);
        }
        canvas.fontColor = windowText;
        canvas.brush = window;
        canvas.font.setBold(true);
    } else {
        canvas.fontColor = windowText;
        // A brush in the button colour is kept; any other brush becomes the window colour.
        if (canvas.brush != palette.color(QPalette::Button))
            canvas.brush = window;
    }
}

}  // namespace fw::grid
