#pragma once

#include <memory>

class QMenu;

namespace fw::grid {

class TOrderDBGrid;

// The menu a grid shows on a right click, built anew at each request for the column of the
// current cell: ordering, the return to the base order, the report commands of a new report
// controller, the list commands and the appearance commands.
class GridContextMenu {
public:
    static std::unique_ptr<QMenu> build(TOrderDBGrid& grid, int column);
};

}  // namespace fw::grid
