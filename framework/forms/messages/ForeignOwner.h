#pragma once

#include <QWidget>

namespace fw::forms {

// The window of another program that this process's windows answer to. An installer that calls
// the installer library passes its own window, and the library's windows then stay above it as
// its dialogs. 0 means none.
void SetForeignOwner(WId window);
WId ForeignOwner();

// Makes a top-level window a transient of the foreign owner; a window with a parent of its own,
// or no foreign owner, is left alone. Called before the window is first shown.
void AttachToForeignOwner(QWidget* window);

// The foreign owner for the length of one call.
class ScopedForeignOwner {
public:
    explicit ScopedForeignOwner(WId window);
    ~ScopedForeignOwner();
    ScopedForeignOwner(const ScopedForeignOwner&) = delete;
    ScopedForeignOwner& operator=(const ScopedForeignOwner&) = delete;

private:
    WId m_previous;
};

}  // namespace fw::forms
