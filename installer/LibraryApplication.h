#pragma once

namespace pendrako {

// The Qt application the library's windows need. An installer is seldom a Qt program: on its
// first call the library makes a QApplication on the caller's thread, and only when the caller
// runs none; unloading the library deletes it again. Without a display, with
// PENDRAKO_HEADLESS=1, or in a Qt program without widgets, every window is answered by the
// headless responder instead: the message goes to standard error and the default button is
// taken, so an installer without a display never waits on a window nobody sees.
class LibraryApplication {
public:
    // Called at the start of every export; cheap after the first call.
    static void Ensure();
    // Called at the end of every export. The application goes when the library is unloaded or
    // the process ends, whichever comes first, and before any of Qt's own statics made so far:
    // those are released at exit in the reverse order of their making, so the release is
    // registered again after each call.
    static void ScheduleRelease();
    static bool Headless();
};

}  // namespace pendrako
