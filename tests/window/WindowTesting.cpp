/*
 * Reads and writes single values in the user's settings, opening a fresh Registry for each call.
 * It can also run a test body while the settings hive and its folder are made read-only, restoring
 * owner read-write access afterwards.
 */
#include "tests/window/WindowTesting.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "framework/settings/Registry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Unprivileged.h"

using namespace Qt::StringLiterals;

using fw::util::Registry;

namespace test {

// nullopt when the key cannot be opened read-only or the value cannot be read as an integer.
std::optional<int> StoredInteger(const QString& key, const QString& name) {
    Registry registry;
    int value = 0;
    if (registry.openKeyReadOnly(key) && registry.readInteger(name, value)) {
        return value;
    }
    return std::nullopt;
}

void StoreInteger(const QString& key, const QString& name, int value) {
    Registry registry;
    // If the key cannot be opened the value is dropped without notice.
    if (registry.openKey(key, true)) {
        registry.writeInteger(name, value);
    }
}

void StoreString(const QString& key, const QString& name, const QString& value) {
    Registry registry;
    if (registry.openKey(key, true)) {
        registry.writeString(name, value);
    }
}

bool StoredKeyExists(const QString& key) {
    return Registry().keyExists(key);
}

int RunWithReadOnlyStore(const std::function<int()>& body) {
    const QString folder = TestEnvironment::instance().userDir();
    const QByteArray hive = QFile::encodeName(QDir(folder).filePath(u"user.hive"_s));
    const QByteArray folderName = QFile::encodeName(folder);
    // The hive must be readable by the user the body runs as.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::chown(hive.constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            return kCannotDrop;
    }
    ::chmod(hive.constData(), 0400);
    ::chmod(folderName.constData(), 0500);
    const int result = RunUnprivileged(body);
    ::chmod(folderName.constData(), 0700);
    ::chmod(hive.constData(), 0600);
    return result;
}

}  // namespace test
