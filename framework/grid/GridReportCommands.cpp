#include "framework/grid/GridReportCommands.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

#include "framework/db/GlobalDataBase.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/preview/ReportPrintJob.h"
#include "framework/report/preview/TCQRPreview.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// The configuration dialog's own column grid offers no report commands of its own.
const QString ConfigurationDialogName = u"FrConfigurar"_s;

// Disables every other top-level window while a report is previewed and brings them back,
// with the window that was active, however the preview ends.
class OtherWindowsDisabled {
public:
    OtherWindowsDisabled() : m_active(QApplication::activeWindow()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isEnabled()) {
                window->setEnabled(false);
                m_disabled.append(window);
            }
        }
    }
    ~OtherWindowsDisabled() {
        for (const QPointer<QWidget>& window : m_disabled) {
            if (window)
                window->setEnabled(true);
        }
        if (m_active)
            m_active->activateWindow();
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    QPointer<QWidget> m_active;
    QList<QPointer<QWidget>> m_disabled;
};

}  // namespace

QString ConfigureCommandCaption() {
    return u"&Configurar"_s;
}

GridReportCommands::GridReportCommands(TOrderDBGrid& grid)
    : m_grid(grid), m_source(grid), m_config(m_source) {
    m_config.OnModifyHeader = grid.modifyHeader();
}

GridReportCommands::~GridReportCommands() = default;

bool GridReportCommands::commandsEnabled() const {
    return m_grid.window()->objectName() != ConfigurationDialogName;
}

void GridReportCommands::addCommands(QMenu& menu) {
    menu.addSeparator();
    const bool enabled = commandsEnabled();
    QAction* print = menu.addAction(u"&Imprimir"_s);
    print->setEnabled(enabled);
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
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        fw::forms::ShowWarning(u"Atención"_s, QString::fromUtf8(NoPrinterText));
        return;
    }
    m_config.BuildDefault();
    const std::unique_ptr<fw::report::PreparedReport> pages = m_config.Run();
    try {
        QPrinter printer;
        printer.setDocName(pages->reportTitle());
        fw::report::ReportPrintJob().print(*pages, printer);
    } catch (const fw::Error& error) {
        fw::forms::ShowError(u"No hay impresoras instaladas o la impresora no existe\r"_s +
                             error.message());
    }
}

void GridReportCommands::Preview() {
    m_config.BuildDefault();
    previewBuilt();
}

void GridReportCommands::Configure() {
    m_config.DefaultColumns();
    m_config.BuildFromLayout({});
    previewBuilt();
}

void GridReportCommands::previewBuilt() {
    const OtherWindowsDisabled disabled;
    std::unique_ptr<fw::report::PreparedReport> pages = m_config.Run();
    const QString title = m_config.reportTitle();
    fw::report::TCQRPreview::ShowModal(std::move(pages), title);
}

}  // namespace fw::grid
