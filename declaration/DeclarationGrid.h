#pragma once

#include <QFont>
#include <QList>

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
    // Name, fonts, fixed colour and currency switches of the grid.
    static void configure(fw::grid::TOrderDBGrid& grid);
    // The grid columns of the declaration's columns: fonts, widths and alignment as designed.
    static QList<fw::grid::TGridColumn> columns(const DeclarationColumns& designed);
};

}  // namespace quorvial
