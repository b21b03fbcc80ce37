/*
 * Runs an action and turns a raised fw::Error into an error message box; other exceptions pass on
 * to the caller.
 */
#include "framework/grid/ErrorDisplay.h"

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/Errors.h"

namespace fw::grid {

void ShowErrorsOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
    }
}

}  // namespace fw::grid
