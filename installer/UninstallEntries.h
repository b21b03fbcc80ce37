#pragma once

#include <QString>

namespace pendrako {

// The installer's own entries in the system's lists of installed programs.
class UninstallEntries {
public:
    // True for a sub-key name that holds the name part and whose first "_is1" ends it.
    static bool IsEntryOf(const QString& subKeyName, const QString& namePart);
    // Deletes every such entry from both lists; an empty name part deletes nothing.
    static void Delete(const QString& namePart);
};

}  // namespace pendrako
