#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMenu;

namespace fw::grid {

class TOrderDBGrid;

// The caption of the report configuration command, shared by the controller and the windows
// that run it.
QString ConfigureCommandCaption();

// The report commands a grid carries: created on the grid each time its context menu is built,
// it adds its items to that menu.
class GridReportController {
public:
    virtual ~GridReportController() = default;
    virtual void addCommands(QMenu& menu) = 0;
};

// Makes the controller of a grid. The reporting layer installs its own; until then the grid
// uses ColumnTitlesController.
using GridReportControllerFactory =
    std::function<std::unique_ptr<GridReportController>(TOrderDBGrid& grid)>;
void SetGridReportControllerFactory(GridReportControllerFactory factory);
std::unique_ptr<GridReportController> CreateGridReportController(TOrderDBGrid& grid);

}  // namespace fw::grid
