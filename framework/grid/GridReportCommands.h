#pragma once

#include <QString>
#include <memory>

#include "framework/grid/GridReportSource.h"
#include "framework/report/TConfigSQR.h"

class QMenu;

namespace fw::grid {

class TOrderDBGrid;

// The caption of the report configuration command.
QString ConfigureCommandCaption();

// A grid's report commands: printing, previewing and configuring a report of the grid's
// columns and rows. Created on the grid each time its context menu is built, it adds its items
// to that menu; windows call the commands directly.
class GridReportCommands {
public:
    explicit GridReportCommands(TOrderDBGrid& grid);
    ~GridReportCommands();

    void addCommands(QMenu& menu);

    // The default report of every column, to the system's printer.
    void Print();
    // The default report of every column, in the preview window.
    void Preview();
    // Until the configuration dialog exists: the report of the configured default columns in
    // the preview window.
    void Configure();

    fw::report::TConfigSQR& controller() { return m_config; }

private:
    bool commandsEnabled() const;

    TOrderDBGrid& m_grid;
    GridReportSource m_source;
    fw::report::TConfigSQR m_config;
};

}  // namespace fw::grid
