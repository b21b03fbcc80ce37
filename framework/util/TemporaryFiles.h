#pragma once

#include <QString>

namespace fw::util {

// The program's own temporary files and work folders, recorded while they exist, so that the
// next start removes what a process ended outright (a second signal, a crash) left behind. Each
// process keeps its record in the user's settings folder, under "temporales", named after its
// id and start time, one path a line.
class TemporaryFiles {
public:
    static void Remember(const QString& path);
    static void Forget(const QString& path);
    // Removes the files and folders recorded by processes that have ended, those the user owns,
    // and their records; the records of running processes are left alone.
    static void RemoveStray();
};

}  // namespace fw::util
