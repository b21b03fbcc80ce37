/*
 * Runs a step, turning fw::AbortError into a silent false, any other fw::Error into a shown
 * message and false, and success into true.
 */
#include "framework/report/configure/LayoutErrors.h"

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/Errors.h"

namespace fw::report {

bool ShowLayoutErrorsOf(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const fw::AbortError&) {
        // Its message was shown already.
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
    }
    return false;
}

}  // namespace fw::report
