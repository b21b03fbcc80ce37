#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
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
    // The configuration dialog over the grid's columns; the stored layouts submenu is rebuilt
    // when it closes.
    void Configure();
    // Runs the grid's stored layout listed under that caption ("&" marks ignored): its preview
    // when it has no destination, otherwise its exports.
    void RunStoredLayout(const QString& caption);
    // The grid's stored layouts as the submenu's items; "(No hay predeterminados)" when none.
    void RebuildStoredLayouts();

    // The owner window's name followed by the grid's: the key of the grid's stored layouts.
    QString configurationKey() const;

    fw::report::TConfigSQR& controller() { return m_config; }

private:
    bool commandsEnabled() const;

    TOrderDBGrid& m_grid;
    GridReportSource m_source;
    fw::report::TConfigSQR m_config;
    QPointer<QMenu> m_storedLayouts;
    QStringList m_layoutNames;
    QStringList m_layoutIds;
};

}  // namespace fw::grid
