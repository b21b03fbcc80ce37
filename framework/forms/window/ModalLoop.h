#pragma once

#include <functional>

class QWidget;

namespace fw::forms {

// Shows a window application-modal and runs the events until it is hidden, closed or deleted;
// what the user answered is the window's own to keep. `shown` runs once the window is shown
// (to place it, say); events run meanwhile may close the window before the loop starts.
void RunModal(QWidget& window, const std::function<void()>& shown = {});

}  // namespace fw::forms
