/*
 * Adds print, preview and configure items and a stored-layouts submenu to a grid's context menu.
 * It runs those commands through a TConfigSQR built over a GridReportSource of the grid. All the
 * items are disabled when the grid's window carries the configuration dialog's name, and the
 * submenu also needs the database's ReportConfigsEnabled.
 */
#include "framework/grid/GridReportCommands.h"

#include <QMenu>

#include "framework/db/GlobalDataBase.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/preview/ReportOutput.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// The configuration dialog's own column grid offers no report commands of its own.
const QString ConfigurationDialogName = u"FrConfigurar"_s;

}  // namespace

QString ConfigureCommandCaption() {
    return u"&Configurar"_s;
}

GridReportCommands::GridReportCommands(TOrderDBGrid& grid)
    : m_grid(grid), m_source(grid), m_config(m_source) {
    // Copies the grid's header modifier into the controller, so reports use it.
    m_config.OnModifyHeader = grid.modifyHeader();
}

GridReportCommands::~GridReportCommands() = default;

bool GridReportCommands::commandsEnabled() const {
    // The name is read from the grid's top-level window.
    return m_grid.window()->objectName() != ConfigurationDialogName;
}

void GridReportCommands::addCommands(QMenu& menu) {
    menu.addSeparator();
    const bool enabled = commandsEnabled();
    QAction* print = menu.addAction(u"&Imprimir"_s);
    print->setEnabled(enabled);
    // The handlers capture this, so this object must stay alive for as long as the menu can
    // trigger them.
    QObject::connect(print, &QAction::triggered, &m_grid,
                     [this] { ShowErrorsOf([this] { Print(); }); });
    QAction* preview = menu.addAction(u"&Vista Preliminar"_s);
    preview->setEnabled(enabled);
    QObject::connect(preview, &QAction::triggered, &m_grid,
                     [this] { ShowErrorsOf([this] { Preview(); }); });
    QAction* configure = menu.addAction(ConfigureCommandCaption());
    configure->setEnabled(enabled);
    QObject::connect(configure, &QAction::triggered, &m_grid,
                     [this] { ShowErrorsOf([this] { Configure(); }); });
    menu.addSeparator();
    QMenu* stored = menu.addMenu(u"&Personalizados"_s);
    stored->setEnabled(enabled && fw::db::GlobalDataBase().ReportConfigsEnabled);
    // No layout is stored for any grid yet: the submenu says so.
    stored->addAction(u"(No hay predeterminados)"_s)->setEnabled(false);
}

void GridReportCommands::Print() {
    // The default configuration is rebuilt on every call before output, so the report follows the
    // grid's current columns.
    m_config.BuildDefault();
    fw::report::PrintBuiltReport(m_config);
}

void GridReportCommands::Preview() {
    m_config.BuildDefault();
    fw::report::PreviewBuiltReport(m_config);
}

void GridReportCommands::Configure() {
    // Configuring starts from the default columns and an empty layout, then opens the preview.
    m_config.DefaultColumns();
    m_config.BuildFromLayout({});
    fw::report::PreviewBuiltReport(m_config);
}

}  // namespace fw::grid
