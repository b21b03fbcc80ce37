/*
 * Prints a report built by a TConfigSQR controller, or shows it in the preview window. The preview
 * path disables the application's other windows for as long as the report is built and the preview
 * stays open. A guard object restores them when it goes out of scope. The print path checks for
 * printers before building the report and reports printing failures to the user.
 */
#include "framework/report/preview/ReportOutput.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/preview/ReportPrintJob.h"
#include "framework/report/preview/TCQRPreview.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// A scope guard: while it lives, every top-level window that was visible and enabled is disabled,
// and on destruction those windows are enabled again and the previously active window is
// reactivated.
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
        // QPointer entries become null when their window is deleted in the meantime, so destroyed
        // windows are skipped.
        for (const QPointer<QWidget>& window : m_disabled) {
            if (window)
                window->setEnabled(true);
        }
        if (m_active)
            m_active->activateWindow();
    }
    // Copies are deleted so that each disabled window is re-enabled by a single destructor.
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    QPointer<QWidget> m_active;
    QList<QPointer<QWidget>> m_disabled;
};

}  // namespace

bool PrintersInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void PrintBuiltReport(TConfigSQR& config) {
    // The check comes before Run, so no report is built when there is nothing to print on.
    if (!PrintersInstalled()) {
        fw::forms::ShowWarning(u"Atención"_s, u"No hay impresoras instaladas..."_s);
        return;
    }
    const std::unique_ptr<PreparedReport> pages = config.Run();
    try {
        QPrinter printer;
        printer.setDocName(pages->reportTitle());
        // Only fw::Error thrown while printing is caught here; the message is appended after a
        // carriage return.
        ReportPrintJob().print(*pages, printer);
    } catch (const fw::Error& error) {
        fw::forms::ShowError(u"No hay impresoras instaladas o la impresora no existe\r"_s +
                             error.message());
    }
}

void PreviewBuiltReport(TConfigSQR& config) {
    // Declared before Run, so the windows stay disabled while the report is built too, and are
    // restored however this function leaves.
    const OtherWindowsDisabled disabled;
    std::unique_ptr<PreparedReport> pages = config.Run();
    const QString title = config.reportTitle();
    // ShowModal returns only after the preview window has been destroyed.
    TCQRPreview::ShowModal(std::move(pages), title);
}

}  // namespace fw::report
