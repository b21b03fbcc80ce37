#pragma once

#include <functional>

namespace fw::grid {

// Runs a user's command; an error it raises is shown in a message box instead of going on.
void ShowErrorsOf(const std::function<void()>& action);

}  // namespace fw::grid
