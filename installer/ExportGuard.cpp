/*
 * Catches everything the error window throws, because an exception leaving this noexcept function
 * would terminate the process.
 */
#include "installer/ExportGuard.h"

#include "framework/forms/dialogs/InfoCheckMessages.h"

namespace pendrako {

void ShowExportError(const QString& text) noexcept {
    try {
        fw::forms::infocheck::ShowError(text);
    } catch (...) {
    }
}

}  // namespace pendrako
