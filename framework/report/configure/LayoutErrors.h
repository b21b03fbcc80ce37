#pragma once

#include <functional>

namespace fw::report {

// Runs a step on stored layouts or on the report; an error it raises is shown and the window
// stays as it was. Answers whether the step ran through.
bool ShowLayoutErrorsOf(const std::function<void()>& step);

}  // namespace fw::report
