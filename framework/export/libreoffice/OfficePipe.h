#pragma once

#include <sys/types.h>

#include <QString>

namespace fw::office {

// The local socket an office listens on for a pipe name, as LibreOffice names it, and a
// connection to it that is only made to an office of this user: the socket must be the user's
// own file and the process listening on it must run as the user. Another user may create the
// socket of a well-known name first, in the shared temporary folder, and would otherwise hear
// every call and every cell.
class OfficePipe {
public:
    enum class State { Connected, Missing, Foreign };

    // LibreOffice's socket for the pipe: in /tmp (or /var/tmp), "OSL_PIPE_", the user id and
    // "_" for an account with a passwd entry, then the name.
    static QString SocketPath(const QString& pipeName);

    // A new private pipe: a name whose socket lies in a new folder only the user can enter.
    // Raises fw::Error when the folder cannot be made.
    struct Private {
        QString pipeName;
        QString folder;
    };
    static Private MakePrivate();

    // Connects to the pipe's socket; `fd` and `peer` (the listening process) are set when
    // Connected. Missing: no office listens there; Foreign: the socket or its listener is
    // another user's.
    static State Connect(const QString& pipeName, int& fd, pid_t& peer);
};

}  // namespace fw::office
