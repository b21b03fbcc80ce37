#pragma once

#include <QString>

namespace fw::util {

// The user's private runtime folder (XDG_RUNTIME_DIR), which the platform layer expects for its
// sockets and locks. Cron jobs, root shells and CI runners start without one, and the platform
// layer then warns on every start; the program makes one of its own instead, before the
// application object exists.
class RuntimeFolder {
public:
    // When XDG_RUNTIME_DIR is unset or empty: makes (or takes up again) a folder under the
    // temporary folder that only this user can enter (mode 0700) and points XDG_RUNTIME_DIR at
    // it. A folder of that name that belongs to another user, or is a link, is never used: a
    // fresh one with a unique name is made instead. Answers the folder in use; empty when none
    // could be made, and the variable is then left as it was.
    static QString Prepare();
};

}  // namespace fw::util
