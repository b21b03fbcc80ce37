/*
 * Sets up the declaration grid's look and turns designed columns into grid columns. Cells use an
 * 8-point sans-serif font, bold as designed, and titles use 10 points on the fixed colour.
 * configure and columns both take their names and fonts from layoutKey and sansSerif.
 */
#include "declaration/DeclarationGrid.h"

#include <QColor>

#include "declaration/DeclarationColumns.h"
#include "framework/grid/TOrderDBGrid.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

const QColor kFixedColour(255, 221, 85);

}  // namespace

QFont DeclarationGrid::sansSerif(int points, bool bold) {
    // The style hint lets Qt pick another sans-serif face when that family is missing.
    QFont font(u"MS Sans Serif"_s, points);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

fw::grid::GridLayoutKey DeclarationGrid::layoutKey() {
    return {u"FrQuorvial"_s, u"ODBGDetalle"_s};
}

void DeclarationGrid::configure(fw::grid::TOrderDBGrid& grid) {
    // The object name comes from the layout key, so both names stay the same.
    grid.setObjectName(layoutKey().grid);
    grid.setLayoutKey(layoutKey());
    grid.setFont(sansSerif(8));
    grid.setFixedColor(kFixedColour);
    grid.setMonedaInversa(false);
    grid.setMonedaInversaBase(false);
}

QList<fw::grid::TGridColumn> DeclarationGrid::columns(const DeclarationColumns& designed) {
    QList<fw::grid::TGridColumn> columns;
    for (const DeclarationColumn& column : designed.columns()) {
        fw::grid::TGridColumn shown;
        shown.fieldName = column.fieldName;
        shown.caption = column.title;
        shown.width = column.width;
        shown.font = sansSerif(8, column.bold);
        // Titles are bold only for columns both bold and right-aligned, such as Entradas and
        // Salidas.
        shown.titleFont = sansSerif(10, column.bold && column.rightAligned);
        shown.titleColor = kFixedColour;
        // Only right-aligned columns change alignment; the others keep TGridColumn's own.
        if (column.rightAligned) {
            shown.alignment = Qt::AlignRight;
            shown.titleAlignment = Qt::AlignRight;
        }
        columns << shown;
    }
    return columns;
}

}  // namespace quorvial
