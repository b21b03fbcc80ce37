#pragma once

namespace fw::forms {

// Whether a compositing manager draws the screen, so that a window can be drawn see-through.
// On X11 one runs when the _NET_WM_CM_S0 selection has an owner; Wayland always composites;
// the other platforms count as compositing, as they draw every window themselves.
class Compositor {
public:
    static bool Runs();
};

}  // namespace fw::forms
