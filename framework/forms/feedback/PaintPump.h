#pragma once

namespace fw::forms {

// Long work runs on the main thread, so nothing paints its splash and progress windows unless
// the work lets pending events through. These process what is pending except user input (so
// no command can start inside the work): exposures, paints and timers such as the splash's
// animation.

// True once a frame is due, a few hundredths of a second after the last processing: a loop of
// many short steps processes events only then, so that it is not slowed.
bool PaintIsDue();
void PaintPendingWindows();

}  // namespace fw::forms
