#pragma once

#include <QLocale>
#include <mutex>

namespace pendrako {

// One export call and the Qt application its windows need. An installer is seldom a Qt
// program, and one that is may create its own application after calling the library, so
// nothing of the library's stays between calls: when a call needs an application (a window,
// a database driver) and the caller runs none, the library makes one on the caller's thread
// and deletes it when the call ends, with the process-wide settings it changed.
//
// Without a usable display (none, one that cannot be reached, offscreen), with
// PENDRAKO_HEADLESS=1, or in a Qt program without widgets or on the offscreen platform, every
// window is answered by the
// headless responder: the message goes to standard error and the default button is taken, so
// an installer without a display never waits on a window nobody sees.
//
// Calls are one at a time: a call from another thread waits for the running one to end.
class LibraryApplication {
public:
    LibraryApplication();
    ~LibraryApplication();
    LibraryApplication(const LibraryApplication&) = delete;
    LibraryApplication& operator=(const LibraryApplication&) = delete;

private:
    void begin();
    void end();

    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_outermost = false;
    bool m_ownResponder = false;
    bool m_callerWidgets = false;
    bool m_quitOnLastWindowClosed = true;
    bool m_localeSet = false;
    QLocale m_locale;
};

}  // namespace pendrako
