#pragma once

#include <QStyledItemDelegate>

#include "framework/grid/TOrderDBGrid.h"

namespace fw::grid {

// Paints the grid's data cells: the owner's cell hook first, then the colours of the current
// record and the focused cell, the high-contrast emphasis, the amounts of currency columns in
// the currency shown with its tint, then the text, cut with "..." when it does not fit, over
// the hot row's colour when the mouse is on its row.
class GridCellPainter final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellPainter(TOrderDBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The text a data cell shows: the field's display text, amounts of currency columns in
    // the currency the grid shows.
    static QString shownText(const TOrderDBGrid& grid, qsizetype row, int column);

private:
    struct CellState {
        bool focused = false;
        bool currentRow = false;
        bool gridFocused = false;
    };
    // Window colours instead of tints and row colours; the emphasis moves to the font.
    static void applyHighContrast(TOrderDBGrid::CellCanvas& canvas, const CellState& cell,
                                  const QPalette& palette, const QColor& currentRowColour);
    // The national code's check digit after the code, while codes are shown with it.
    void drawCheckDigit(QPainter& painter, const QStyleOptionViewItem& option, int column,
                        const QString& code, const TOrderDBGrid::CellCanvas& canvas,
                        const QColor& brush, bool currentRow) const;
    // The first code painted too wide for its column widens the column; a grid does it once.
    void widenForCode(int column, int width) const;

    TOrderDBGrid& m_grid;
    mutable bool m_codeColumnWidened = false;
};

}  // namespace fw::grid
