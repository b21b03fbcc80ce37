#pragma once

#include <QString>
#include <QWidget>
#include <exception>

#include "framework/forms/messages/ForeignOwner.h"
#include "framework/util/Errors.h"
#include "installer/LibraryApplication.h"

namespace pendrako {

using namespace Qt::StringLiterals;

// Shows an error in the library's message window; nothing, not even a failing window, leaves.
void ShowExportError(const QString& text) noexcept;

// Runs the body of one export, one call at a time: makes the application the library's
// windows need, puts them above the caller's window (0: none) and turns every error into the
// export's answer `failure` after showing it, so that no error ever reaches the installer.
template <typename Body>
int Guarded(int failure, int owner, Body body) noexcept {
    try {
        const LibraryApplication call;
        const fw::forms::ScopedForeignOwner foreignOwner{
            static_cast<WId>(static_cast<unsigned>(owner))};
        // Shown within the call, while its windows can still be.
        try {
            return body();
        } catch (const fw::AbortError&) {
            // Already shown to the user.
        } catch (const fw::Error& error) {
            ShowExportError(error.message());
        } catch (const std::exception& error) {
            ShowExportError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            ShowExportError(u"Error inesperado en la biblioteca de instalación."_s);
        }
    } catch (...) {
        // The call could not even start: nothing can be shown.
    }
    return failure;
}

}  // namespace pendrako
