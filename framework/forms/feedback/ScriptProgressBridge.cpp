/*
 * Hands the database layer five callbacks, for start, step, detail, end and the active check, each
 * forwarding to the progress helper of the same role.
 */
#include "framework/forms/feedback/ScriptProgressBridge.h"

#include "framework/db/ScriptProgress.h"
#include "framework/forms/feedback/ProgressHelpers.h"

namespace fw::forms {

void InstallScriptProgress() {
    fw::db::SetScriptProgressHandlers({
        [](const QString& title, int batches) { ProgressStart(title, batches); },
        [] { ProgressStep(); },
        [](const QString& text) { ProgressDetail(text); },
        [] { ProgressEnd(); },
        [] { return ProgressActive(); },
    });
}

}  // namespace fw::forms
