#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/grid/GridMenuExtension.h"
#include "framework/report/OfficeApplications.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/commands/GridReportSource.h"

class QMenu;

namespace fw::grid {
class TOrderDBGrid;
}  // namespace fw::grid

namespace fw::report {

// The caption of the report configuration command.
QString ConfigureCommandCaption();

// A grid's report commands: printing, previewing and configuring a report of the grid's
// columns and rows. Once attached to a grid, one is created each time the grid builds its
// context menu and adds its items to that menu; windows may also own one and call the commands
// directly.
class GridReportCommands final : public fw::grid::GridMenuExtension {
public:
    // The configuration dialog offers the exports to the applications `office` has.
    GridReportCommands(fw::grid::TOrderDBGrid& grid, OfficeApplications office);
    ~GridReportCommands() override;

    // The grid's context menu gets these commands from now on.
    static void Attach(fw::grid::TOrderDBGrid& grid, OfficeApplications office);

    void addCommands(QMenu& menu) override;

    // The default report of every column, to the system's printer.
    void Print();
    // The default report of every column, in the preview window.
    void Preview();
    // The configuration dialog over the grid's columns; the stored layouts submenu is rebuilt
    // when it closes.
    void Configure();
    // Runs the grid's stored layout listed under that caption ("&" marks ignored): its preview
    // when it has no destination, otherwise its exports.
    void RunStoredLayout(const QString& caption);
    // The grid's stored layouts as the submenu's items; "(No hay predeterminados)" when none.
    void RebuildStoredLayouts();

    // The key of the grid's stored layouts: its window's name followed by its own, as the
    // grid's layout key gives them.
    QString configurationKey() const;

    TConfigSQR& controller() { return m_config; }

private:
    bool commandsEnabled() const;

    fw::grid::TOrderDBGrid& m_grid;
    OfficeApplications m_office;
    GridReportSource m_source;
    TConfigSQR m_config;
    QPointer<QMenu> m_storedLayouts;
    QStringList m_layoutNames;
    QStringList m_layoutIds;
};

}  // namespace fw::report
