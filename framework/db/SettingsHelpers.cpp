/*
 * Reads and writes the product's registry settings under key paths built from the product name.
 * Whether settings live under the machine or the current-user root is decided on first need from
 * the presence of the version key under the machine root, then cached. While
 * CanWriteMachineSettings runs, the machine root is used regardless. Read functions clear their
 * output first and trim a trailing backslash from an install path.
 */
#include "framework/db/SettingsHelpers.h"

#include <optional>

#include "framework/db/GlobalDataBase.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;
using fw::util::RootKey;

namespace fw::db {

namespace {

// Unset until the first UseMachineSettings call, and never reset afterwards.
std::optional<bool> machineSettingsDecision;
bool machineTestRunning = false;

QString productKeyPath() {
    return u"\\SoftWare\\Delmaro\\"_s + ProductName();
}

RootKey settingsRoot() {
    return UseMachineSettings() ? RootKey::LocalMachine : RootKey::CurrentUser;
}

void writeValue(RootKey root, const QString& key, const QString& name, const QString& value) {
    Registry registry(root);
    // If the key cannot be opened, nothing is written and nothing is reported here.
    if (registry.openKey(key, true))
        registry.writeString(name, value);
}

// The outermost key of path that is missing under the machine root, which writing the path
// would create; empty when the whole path exists.
QString firstMissingMachineKey(const QString& path) {
    const Registry machine(RootKey::LocalMachine);
    QString prefix;
    for (const QString& name : path.split(u'\\', Qt::SkipEmptyParts)) {
        // For example, path "\A\B\C" with only "\A" present gives "\A\B".
        prefix += u'\\' + name;
        if (!machine.keyExists(prefix))
            return prefix;
    }
    return {};
}

// Clears the flag when the test ends, also on error.
class MachineTestScope {
public:
    MachineTestScope() { machineTestRunning = true; }
    ~MachineTestScope() { machineTestRunning = false; }
    MachineTestScope(const MachineTestScope&) = delete;
    MachineTestScope& operator=(const MachineTestScope&) = delete;
};

}  // namespace

QString VersionKeyPath() {
    return productKeyPath() + u"\\1.0"_s;
}

QString TestKeyPath() {
    return productKeyPath() + u"\\Test"_s;
}

QString SettingsKeyPath(const QString& subKey) {
    QString path = productKeyPath() + u"\\Settings"_s;
    if (!subKey.isEmpty())
        path += u'\\' + subKey;
    return path;
}

bool UseMachineSettings() {
    // While the write test runs, every setting call goes to the machine root.
    if (machineTestRunning)
        return true;
    if (!machineSettingsDecision) {
        Registry registry(RootKey::LocalMachine);
        // Only whether the version key opens matters, and the answer is kept for the rest of the
        // process.
        machineSettingsDecision = registry.openKey(VersionKeyPath(), false);
    }
    return *machineSettingsDecision;
}

void ReadSettingValue(const QString& key, const QString& name, QString& value) {
    value.clear();
    Registry registry(settingsRoot());
    // A missing key leaves the value empty.
    if (registry.openKeyReadOnly(key))
        value = TrimInstallPath(name, registry.readString(name));
}

void WriteSettingValue(const QString& key, const QString& name, const QString& value) {
    writeValue(settingsRoot(), key, name, value);
}

void ReadUserOrMachineValue(const QString& key, const QString& name, QString& value) {
    value.clear();
    Registry user(RootKey::CurrentUser);
    // The user root wins whenever the key exists there, even if the value is absent. Only a
    // missing user key falls back to the machine root.
    if (user.openKeyReadOnly(key)) {
        value = TrimInstallPath(name, user.readString(name));
        return;
    }
    Registry machine(RootKey::LocalMachine);
    if (machine.openKeyReadOnly(key))
        value = TrimInstallPath(name, machine.readString(name));
}

void WriteUserValue(const QString& key, const QString& name, const QString& value) {
    writeValue(RootKey::CurrentUser, key, name, value);
}

void WriteDefaultUserValue(const QString& key, const QString& name, const QString& value) {
    QString path = key;
    if (!path.startsWith(u'\\'))
        path.prepend(u'\\');
    // For example, key "Software\X" is written at "\.DEFAULT\Software\X".
    writeValue(RootKey::Users, u"\\.DEFAULT"_s + path, name, value);
}

bool CanWriteMachineSettings() {
    const QString key = TestKeyPath();
    const QString marker = u"TEST_HKLM"_s;
    // The test removes every key it created, not only its own.
    const QString created = firstMissingMachineKey(key);
    // Set before the write so that both the write and the read-back go to the machine root. Its
    // destructor clears the flag on every return.
    MachineTestScope scope;
    try {
        // An empty name writes the key's default value.
        WriteSettingValue(key, QString(), marker);
    } catch (const fw::RegistryError&) {
        // Only a RegistryError counts as being unable to write; other exceptions propagate.
        return false;
    }
    QString read;
    ReadSettingValue(key, QString(), read);
    // A read-back that differs from the marker counts as being unable to write.
    if (read != marker)
        return false;
    // Deleting the outermost created key removes every key the write added. When none was missing,
    // only the test key goes.
    Registry(RootKey::LocalMachine).deleteKey(created.isEmpty() ? key : created);
    return true;
}

QString TrimInstallPath(const QString& name, const QString& value) {
    // The name is compared without regard to case, and one trailing backslash is removed. For
    // example, "InstallPath" with "C:\App\" gives "C:\App".
    if (name.toLower() == u"installpath"_s && value.endsWith(u'\\'))
        return value.chopped(1);
    return value;
}

}  // namespace fw::db
