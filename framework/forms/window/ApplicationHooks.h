#pragma once

namespace fw::forms {

// What the window base adds to the whole application: the hint window's and the hot keys'
// event filters and the suspension watch. They come with the first window of the framework
// and go with the last, so that a program that shows these windows only now and then (a caller
// of the installer library) keeps nothing of them, not even after the library is unloaded.
class ApplicationHooks {
public:
    static void WindowCreated();
    static void WindowDestroyed();
    // Whether the hooks are in place.
    static bool Installed();
};

}  // namespace fw::forms
