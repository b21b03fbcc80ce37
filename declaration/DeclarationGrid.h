#pragma once

#include <QFont>
#include <QList>

#include "framework/grid/GridLayoutKey.h"
#include "framework/grid/TGridColumn.h"

namespace fw::grid {
class TOrderDBGrid;
}

namespace quorvial {

class DeclarationColumns;

// The declaration's grid as the window shows it, shared with the report run without window so
// that both print the same columns, texts and widths.
class DeclarationGrid {
public:
    static QFont sansSerif(int points, bool bold = false);
    // The declaration window's and grid's names, which its stored report layouts, column
    // positions and font are kept under.
    static fw::grid::GridLayoutKey layoutKey();
    // Name, layout key, fonts, fixed colour and currency switches of the grid.
    static void configure(fw::grid::TOrderDBGrid& grid);
    // The grid columns of the declaration's columns: fonts, widths and alignment as designed.
    static QList<fw::grid::TGridColumn> columns(const DeclarationColumns& designed);
};

}  // namespace quorvial
