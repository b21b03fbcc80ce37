#pragma once

#include <sys/types.h>

#include <QString>

namespace fw::office {

// While one lives, the program waits for the office to answer: a wait in which the office
// neither answers nor works (no processor time used) for longer than the limit ends the
// bridge, as does a termination signal at any time. Waits outside one (a bridge at rest between
// calls) have no limit. Nested scopes count as one. The limit is 30 seconds, or
// QUORVIAL_LIBREOFFICE_TIMEOUT seconds.
class OfficeWait {
public:
    OfficeWait();
    ~OfficeWait();
    OfficeWait(const OfficeWait&) = delete;
    OfficeWait& operator=(const OfficeWait&) = delete;

    static int LimitSeconds();

    // For the bridge's threads: the office (process `office`) was heard from or written to.
    static void Activity();
    // Whether a wait for the office must end now; the reason is kept for Failure().
    static bool MustEnd(pid_t office);
    // The Spanish reason the last bridge ended on its own, empty when none did; cleared when a
    // new bridge starts.
    static QString Failure();
    static void ClearFailure();
};

}  // namespace fw::office
