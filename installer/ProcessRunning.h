#pragma once

#include <QString>

namespace pendrako {

// True when a running process matches the executable name, letter case ignored: the file-name
// part or the whole of its executable's path, or of its first command-line argument (so a
// Windows program run under a compatibility layer is found by its ".exe" name). Processes whose
// details cannot be read are passed over.
bool ProcessRunning(const QString& name);

}  // namespace pendrako
