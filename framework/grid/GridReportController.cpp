/*
 * Keeps one installable factory for grid report controllers in a function-local static.
 * CreateGridReportController uses it when one is set and otherwise makes a ColumnTitlesController.
 */
#include "framework/grid/GridReportController.h"

#include "framework/grid/ColumnTitlesController.h"

namespace fw::grid {

namespace {

GridReportControllerFactory& installedFactory() {
    static GridReportControllerFactory factory;
    return factory;
}

}  // namespace

QString ConfigureCommandCaption() {
    return QStringLiteral("&Configurar");
}

void SetGridReportControllerFactory(GridReportControllerFactory factory) {
    installedFactory() = std::move(factory);
}

std::unique_ptr<GridReportController> CreateGridReportController(TOrderDBGrid& grid) {
    // An empty std::function tests false, so installing an empty factory brings back the default
    // controller.
    if (installedFactory())
        return installedFactory()(grid);
    return std::make_unique<ColumnTitlesController>(grid);
}

}  // namespace fw::grid
