/*
 * Adds print, preview, configure and stored-layout commands to a grid's context menu and runs them
 * through a TConfigSQR controller that reads the grid via a GridReportSource. Attach installs a
 * factory, so every context menu the grid builds gets a fresh instance for the grid showing it.
 * addCommands wires each action through ShowErrorsOf, so a failing command is reported and does
 * not escape the slot. The stored layouts submenu is refilled from TxConfiguracion each time it
 * opens and after the configuration dialog closes. m_layoutNames and m_layoutIds are filled
 * together, so one index finds a layout's name and its id.
 */
#include "framework/report/commands/GridReportCommands.h"

#include <QApplication>
#include <QMenu>

#include "framework/db/GlobalDataBase.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/report/preview/ReportOutput.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// The configuration dialog's own column grid offers no report commands of its own.
const QString ConfigurationDialogName = u"FrConfigurar"_s;

}  // namespace

QString ConfigureCommandCaption() {
    return u"&Configurar"_s;
}

// m_config is built over m_source, which relies on m_source being declared before m_config in the
// class. The grid's header hook is handed on to the controller.
GridReportCommands::GridReportCommands(fw::grid::TOrderDBGrid& grid, OfficeApplications office)
    : m_grid(grid), m_office(std::move(office)), m_source(grid), m_config(m_source) {
    m_config.OnModifyHeader = grid.modifyHeader();
}

GridReportCommands::~GridReportCommands() = default;

void GridReportCommands::Attach(fw::grid::TOrderDBGrid& grid, OfficeApplications office) {
    // `office` is captured by value, so each instance made for a later menu gets its own copy.
    grid.setMenuExtension([office = std::move(office)](fw::grid::TOrderDBGrid& shown) {
        return std::make_unique<GridReportCommands>(shown, office);
    });
}

bool GridReportCommands::commandsEnabled() const {
    // Commands are off when the grid sits in the configuration dialog's own window, so configuring
    // is not offered from inside that dialog.
    return m_grid.window()->objectName() != ConfigurationDialogName;
}

void GridReportCommands::addCommands(QMenu& menu) {
    menu.addSeparator();
    const bool enabled = commandsEnabled();
    QAction* print = menu.addAction(u"&Imprimir"_s);
    print->setEnabled(enabled);
    // With m_grid as the context object, each connection lives no longer than the grid.
    QObject::connect(print, &QAction::triggered, &m_grid,
                     [this] { fw::grid::ShowErrorsOf([this] { Print(); }); });
    QAction* preview = menu.addAction(u"&Vista Preliminar"_s);
    preview->setEnabled(enabled);
    QObject::connect(preview, &QAction::triggered, &m_grid,
                     [this] { fw::grid::ShowErrorsOf([this] { Preview(); }); });
    QAction* configure = menu.addAction(ConfigureCommandCaption());
    configure->setEnabled(enabled);
    QObject::connect(configure, &QAction::triggered, &m_grid,
                     [this] { fw::grid::ShowErrorsOf([this] { Configure(); }); });
    menu.addSeparator();
    m_storedLayouts = menu.addMenu(u"&Personalizados"_s);
    // The submenu opens only when the commands are on and the database has report configurations
    // enabled.
    m_storedLayouts->setEnabled(enabled && fw::db::GlobalDataBase().ReportConfigsEnabled);
    // The first action of the submenu is reused by RebuildStoredLayouts as its placeholder, so it
    // must exist before the first rebuild.
    m_storedLayouts->addAction(u"-"_s);
    // The submenu's own opening lists the layouts as they are stored now.
    QObject::connect(m_storedLayouts, &QMenu::aboutToShow, &m_grid,
                     [this] { RebuildStoredLayouts(); });
}

QString GridReportCommands::configurationKey() const {
    return m_grid.layoutKey().reportKey();
}

void GridReportCommands::RebuildStoredLayouts() {
    if (!m_storedLayouts)
        return;
    // Lifts one level of override cursor so the submenu is used with the normal cursor.
    QApplication::restoreOverrideCursor();
    const QList<QAction*> items = m_storedLayouts->actions();
    // Starts at 1 to keep the first action, the placeholder.
    for (qsizetype i = 1; i < items.size(); ++i)
        m_storedLayouts->removeAction(items[i]);
    // The placeholder is reset to the "none" text and disabled; it stays when the listing fails or
    // finds nothing.
    QAction* placeholder = m_storedLayouts->actions().value(0);
    placeholder->setText(u"(No hay predeterminados)"_s);
    placeholder->setEnabled(false);
    // A submenu that cannot list its layouts just shows none.
    try {
        // Fills names and "key;number" ids in the same order.
        TxConfiguracion::ListConfigurations(configurationKey(), m_layoutNames, m_layoutIds);
    } catch (const fw::Error&) {
        return;
    }
    for (const QString& name : std::as_const(m_layoutNames)) {
        QAction* item = m_storedLayouts->addAction(name);
        // Each item captures its own name by value.
        QObject::connect(item, &QAction::triggered, &m_grid, [this, name] {
            fw::grid::ShowErrorsOf([this, name] { RunStoredLayout(name); });
        });
    }
    // Once there is at least one layout, the placeholder leaves the menu.
    if (!m_layoutNames.isEmpty())
        m_storedLayouts->removeAction(placeholder);
}

void GridReportCommands::Print() {
    // The default report is rebuilt before each print, so the grid's current columns are used.
    m_config.BuildDefault();
    PrintBuiltReport(m_config);
}

void GridReportCommands::Preview() {
    m_config.BuildDefault();
    PreviewBuiltReport(m_config);
}

void GridReportCommands::Configure() {
    // The dialog is created first, then the controller's default report gives its title.
    // columnsChanged comes after DefaultColumns so the dialog's list shows the reset columns.
    TFrConfigurar dialog(m_config, configurationKey(), m_office, m_grid.window());
    m_config.BuildDefault();
    dialog.setTitle(m_config.reportTitle());
    m_config.DefaultColumns();
    dialog.columnsChanged();
    dialog.ShowModal();
    // The dialog may have stored or deleted layouts, so the submenu is refreshed.
    RebuildStoredLayouts();
}

void GridReportCommands::RunStoredLayout(const QString& caption) {
    // Accelerator marks are dropped before matching, e.g. "&Ventas" is looked up as "Ventas".
    const QString name = QString(caption).remove(u'&');
    const qsizetype index = m_layoutNames.indexOf(name);
    if (index < 0)
        return;
    // An id such as "K;3" gives key "K" and number 3. Anything that does not split into exactly
    // two parts is ignored.
    const QStringList id = m_layoutIds.value(index).split(u';');
    if (id.size() != 2)
        return;
    // The dialog works under the layout's own stored key rather than configurationKey().
    TFrConfigurar dialog(m_config, id[0], m_office, m_grid.window());
    m_config.BuildDefault();
    dialog.setTitle(m_config.reportTitle());
    m_config.DefaultColumns();
    if (!dialog.LoadStoredLayout(id[1].toInt(), id[0]))
        return;
    // A layout with no destination is previewed; otherwise it is sent to its destinations.
    if (dialog.layout().NoDestination())
        dialog.Preview();
    else
        dialog.ExportToDestinations();
}

}  // namespace fw::report
