#pragma once

#include <QString>

namespace pendrako {

// True when another process holds the file open for writing or holds a lock on it; false when
// the file is missing. Processes whose open files cannot be read are passed over.
bool IsFileLocked(const QString& path);

}  // namespace pendrako
