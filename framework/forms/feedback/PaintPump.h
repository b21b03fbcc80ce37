#pragma once

namespace fw::forms {

// Long work runs on the main thread, so nothing paints its splash and progress windows unless
// the work lets pending events through. These process what is pending except user input (so
// no command can start inside the work): exposures, paints and timers such as the splash's
// animation.

// At most every few hundredths of a second, so that a loop of many short steps is not slowed.
void KeepWindowsPainted();
// At once: for a window just shown or a text just changed.
void PaintPendingWindows();

}  // namespace fw::forms
