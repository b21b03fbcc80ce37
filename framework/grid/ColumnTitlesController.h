#pragma once

#include <QStringList>

#include "framework/grid/GridReportController.h"

class QDialog;

namespace fw::grid {

// The grid's report commands while report configuration is not available: the menu items are
// there, printing and preview are disabled, and "&Configurar" shows, in a small modal dialog,
// the column titles the report would receive, in their order.
class ColumnTitlesController final : public GridReportController {
public:
    explicit ColumnTitlesController(TOrderDBGrid& grid) : m_grid(grid) {}

    void addCommands(QMenu& menu) override;
    // The Configure command: the titles as the grid's report source gives them.
    void Configure();
    static const char* const kDialogName;

private:
    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
