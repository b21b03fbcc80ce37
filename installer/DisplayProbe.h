#pragma once

#include <QString>

namespace pendrako {

// The Qt platform the library's windows can use, tested before any window is made: Qt ends the
// whole process when its platform cannot start, so a display that cannot be reached (a stale
// forwarded X display, sudo without access to the user's X server, a Wayland socket with no
// Wayland support installed) counts as no display at all.
class DisplayProbe {
public:
    struct Result {
        // The platform to start on, "-platform" style; empty: no usable display (offscreen and
        // minimal show nothing to anybody and count as none).
        QString platform;
        // What was asked for and could not be reached, for the one notice; empty when nothing
        // was asked for.
        QString unreachable;
    };

    // From QT_QPA_PLATFORM when set, else from WAYLAND_DISPLAY and DISPLAY.
    static Result Probe();

    // Whether an X server accepts this process's connection to `display`.
    static bool XDisplayReachable(const QString& display);
};

}  // namespace pendrako
