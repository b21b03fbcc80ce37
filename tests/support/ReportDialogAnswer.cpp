/*
 * Plays the user of a dialog opened by code that blocks, through chained zero-delay timers. The
 * first fires in the event loop turning inside action(): it finds the dialog, applies `adjust`,
 * queues the second timer and asks for the preview. The second, queued before Preview, fires in
 * the preview's own loop: it copies the table and closes the preview before the dialog is closed.
 */
#include "tests/support/ReportDialogAnswer.h"

#include <QApplication>
#include <QTimer>

#include "framework/report/ReportPages.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "framework/report/preview/TCQRPreview.h"

namespace test {

fw::report::ReportTable PreviewThroughDialog(
    const std::function<void()>& action,
    const std::function<void(fw::report::TFrConfigurar&)>& adjust) {
    fw::report::ReportTable previewed;
    // It fires at the next turn of an event loop, such as one running inside action() while the
    // dialog is open.
    QTimer::singleShot(0, [&] {
        fw::report::TFrConfigurar* dialog = nullptr;
        // The loop does not stop at a match: the last visible configuration dialog in the list is
        // used.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<fw::report::TFrConfigurar*>(window);
                found && found->isVisible())
                dialog = found;
        }
        // Without a dialog nothing is adjusted or previewed, and the answer stays an empty table.
        if (!dialog)
            return;
        if (adjust)
            adjust(*dialog);
        QTimer::singleShot(0, [&] {
            if (fw::report::TCQRPreview* preview = fw::report::TCQRPreview::Current()) {
                previewed = preview->pages()->table();
                preview->close();
            }
        });
        dialog->Preview();
        dialog->close();
    });
    action();
    return previewed;
}

}  // namespace test
