/*
 * Finds and deletes the sub-keys of two machine-wide uninstall lists whose names hold a given part
 * and end in "_is1".
 */
#include "installer/UninstallEntries.h"

#include <QStringList>

#include "framework/settings/Registry.h"

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

constexpr QStringView kSuffix = u"_is1";

}  // namespace

bool UninstallEntries::IsEntryOf(const QString& subKeyName, const QString& namePart) {
    if (namePart.isEmpty() || !subKeyName.contains(namePart))
        return false;
    // Only the first "_is1" counts. "App_is1" passes (3 + 4 == 7), but "A_is1_is1" fails, because
    // its first suffix ends at 5, not 9.
    const qsizetype suffix = subKeyName.indexOf(kSuffix);
    return suffix >= 0 && suffix + kSuffix.size() == subKeyName.size();
}

void UninstallEntries::Delete(const QString& namePart) {
    if (namePart.isEmpty())
        return;
    const QStringList lists = {
        u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"_s,
        u"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache"_s};
    for (const QString& list : lists) {
        fw::util::Registry registry(fw::util::RootKey::LocalMachine);
        // A list that cannot be opened is skipped, and the other list is still searched.
        if (!registry.openKeyReadOnly(list))
            continue;
        // The names are read once, before any deletion, so deleting keys does not disturb the list
        // being walked.
        const QStringList entries = registry.subKeyNames();
        for (const QString& entry : entries) {
            if (IsEntryOf(entry, namePart))
                registry.deleteKey(list + u'\\' + entry);
        }
    }
}

}  // namespace pendrako
