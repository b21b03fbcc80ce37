#pragma once

#include <QString>
#include <functional>

namespace test {

// Serves events until the condition holds or a generous limit passes; answers the condition.
bool ServeEventsUntil(const std::function<bool()>& condition);

// Everything the code under test writes to standard error meanwhile.
QString CaptureStandardError(const std::function<void()>& action);

}  // namespace test
