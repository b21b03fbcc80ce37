/*
 * Tests the helpers that build the product's registry paths and decide where settings are stored.
 * valueIn reads one value straight from a root and answers a marker when the key is missing, so a
 * missing key is told apart from an empty value. createVersionKey makes the version key on the
 * machine root, which the tests use to switch machine settings on. The checks cover path building
 * from the product name, trimming of install paths, the per-process choice between user and
 * machine settings, the fallback from user to machine on read, writes under .DEFAULT, and probing
 * machine rights without leaving keys behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <array>

#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/settings/Registry.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Unprivileged.h"

using namespace Qt::StringLiterals;
using namespace fw::db;
using fw::util::Registry;
using fw::util::RootKey;

namespace {

// Opens read-only so that probing never creates the key.
QString valueIn(RootKey root, const QString& key, const QString& name) {
    Registry registry(root);
    return registry.openKeyReadOnly(key) ? registry.readString(name) : u"<sin clave>"_s;
}

void createVersionKey() {
    Registry registry(RootKey::LocalMachine);
    // Created writable; its presence is what later tests count on to make UseMachineSettings
    // answer true.
    ASSERT_TRUE(registry.openKey(VersionKeyPath(), true));
}

TEST(SettingsHelpers, KeyPathsFollowTheProductName) {
    EXPECT_EQ(VersionKeyPath(), u"\\SoftWare\\Delmaro\\Korvella\\1.0"_s);
    EXPECT_EQ(TestKeyPath(), u"\\SoftWare\\Delmaro\\Korvella\\Test"_s);
    // An empty sub-key name gives the Settings key itself, with no trailing backslash.
    EXPECT_EQ(SettingsKeyPath(QString()), u"\\SoftWare\\Delmaro\\Korvella\\Settings"_s);
    // Paths built after ProductName changes use the new name, so the helpers take the product name
    // on each call.
    GlobalDataBase().ProductName = u"Otro"_s;
    EXPECT_EQ(SettingsKeyPath(u"LastLogin"_s), u"\\SoftWare\\Delmaro\\Otro\\Settings\\LastLogin"_s);
}

struct TrimCase {
    QString name;
    QString value;
    QString expected;
};

// The name is matched without case and only whole, so InstallPath2 and DataPath keep their
// backslash. Only a backslash is trimmed, so a path ending in a slash stays as it is, and a lone
// backslash becomes empty.
TEST(SettingsHelpers, OnlyAnInstallPathLosesItsTrailingBackslash) {
    const std::array cases = {
        TrimCase{u"installpath"_s, u"C:\\Korvella\\"_s, u"C:\\Korvella"_s},
        TrimCase{u"InstallPath"_s, u"C:\\Korvella\\"_s, u"C:\\Korvella"_s},
        TrimCase{u"INSTALLPATH"_s, u"\\"_s, QString()},
        TrimCase{u"InstallPath"_s, u"C:\\Korvella"_s, u"C:\\Korvella"_s},
        TrimCase{u"InstallPath"_s, u"/opt/korvella/"_s, u"/opt/korvella/"_s},
        TrimCase{u"DataPath"_s, u"C:\\Datos\\"_s, u"C:\\Datos\\"_s},
        TrimCase{u"InstallPath2"_s, u"C:\\K\\"_s, u"C:\\K\\"_s},
    };
    for (const TrimCase& c : cases)
        EXPECT_EQ(TrimInstallPath(c.name, c.value), c.expected) << c.name.toStdString();

    // Values read back through ReadSettingValue and ReadUserOrMachineValue come back trimmed
    // whatever case either side used, while other names keep the backslash.
    const QString key = SettingsKeyPath(u"Rutas"_s);
    WriteSettingValue(key, u"installPATH"_s, u"C:\\Korvella\\"_s);
    WriteSettingValue(key, u"Otra"_s, u"C:\\Korvella\\"_s);
    QString value;
    ReadSettingValue(key, u"InstallPath"_s, value);
    EXPECT_EQ(value, u"C:\\Korvella"_s);
    ReadUserOrMachineValue(key, u"installpath"_s, value);
    EXPECT_EQ(value, u"C:\\Korvella"_s);
    ReadSettingValue(key, u"Otra"_s, value);
    EXPECT_EQ(value, u"C:\\Korvella\\"_s);
}

// With no version key on the machine root, writes go to the current user. Reading a missing name
// or a missing key resets the out value to empty, as the leftover text in value shows.
TEST(SettingsHelpers, WithoutTheVersionKeySettingsGoToTheUser) {
    EXPECT_FALSE(UseMachineSettings());
    const QString key = SettingsKeyPath(u"Ventana"_s);
    WriteSettingValue(key, u"Ancho"_s, u"640"_s);
    EXPECT_EQ(valueIn(RootKey::CurrentUser, key, u"Ancho"_s), u"640"_s);
    EXPECT_EQ(valueIn(RootKey::LocalMachine, key, u"Ancho"_s), u"<sin clave>"_s);

    QString value = u"basura"_s;
    ReadSettingValue(key, u"Alto"_s, value);
    EXPECT_EQ(value, QString());
    ReadSettingValue(SettingsKeyPath(u"Falta"_s), u"Alto"_s, value);
    EXPECT_EQ(value, QString());
}

// Once the version key exists and the machine root is writable, writes land on the machine root
// only.
TEST(SettingsHelpers, WithAWritableVersionKeySettingsGoToTheMachineForTheWholeProcess) {
    createVersionKey();
    EXPECT_TRUE(UseMachineSettings());
    const QString key = SettingsKeyPath(u"Ventana"_s);
    WriteSettingValue(key, u"Ancho"_s, u"800"_s);
    EXPECT_EQ(valueIn(RootKey::LocalMachine, key, u"Ancho"_s), u"800"_s);
    EXPECT_EQ(valueIn(RootKey::CurrentUser, key, u"Ancho"_s), u"<sin clave>"_s);

    // The decision is kept once taken.
    ASSERT_TRUE(Registry(RootKey::LocalMachine).deleteKey(VersionKeyPath()));
    // Deleting the version key does not change the answer already given for this process.
    EXPECT_TRUE(UseMachineSettings());
}

// The machine value is used only while the user has no such key at all. Once the user key exists,
// even holding only another name, a missing user value reads as empty instead of falling back.
TEST(SettingsHelpers, ReadUserOrMachineValueFallsBackOnlyWhenTheUserHasNoKey) {
    const QString key = SettingsKeyPath(u"Comun"_s);
    {
        Registry machine(RootKey::LocalMachine);
        ASSERT_TRUE(machine.openKey(key, true));
        machine.writeString(u"Servidor"_s, u"maquina"_s);
    }
    QString value;
    ReadUserOrMachineValue(key, u"Servidor"_s, value);
    EXPECT_EQ(value, u"maquina"_s);

    WriteUserValue(key, u"Otro"_s, u"x"_s);
    ReadUserOrMachineValue(key, u"Servidor"_s, value);
    EXPECT_EQ(value, QString());
    WriteUserValue(key, u"Servidor"_s, u"usuario"_s);
    ReadUserOrMachineValue(key, u"Servidor"_s, value);
    EXPECT_EQ(value, u"usuario"_s);
}

TEST(SettingsHelpers, WriteDefaultUserValueGoesUnderDotDefault) {
    WriteDefaultUserValue(SettingsKeyPath(u"Grid"_s), u"Fuente"_s, u"Arial"_s);
    WriteDefaultUserValue(u"SoftWare\\Sin\\Barra"_s, u"v"_s, u"1"_s);
    // Paths with and without a leading backslash both end up under .DEFAULT on the Users root, and
    // the second is found again in lower case with extra backslashes.
    EXPECT_EQ(valueIn(RootKey::Users, u".DEFAULT"_s + SettingsKeyPath(u"Grid"_s), u"Fuente"_s),
              u"Arial"_s);
    EXPECT_EQ(valueIn(RootKey::Users, u"\\.default\\software\\sin\\barra"_s, u"v"_s), u"1"_s);
}

TEST(SettingsHelpers, CanWriteMachineSettingsLeavesNoKeyBehind) {
    // After the check, no SoftWare key is left on the machine root.
    EXPECT_TRUE(CanWriteMachineSettings());
    EXPECT_FALSE(Registry(RootKey::LocalMachine).keyExists(u"SoftWare"_s));
    // The test does not take the machine decision for the process.
    EXPECT_FALSE(UseMachineSettings());

    // Keys that were there before stay.
    createVersionKey();
    // With the version key already present, the check still leaves the Test key absent and the
    // version key in place.
    EXPECT_TRUE(CanWriteMachineSettings());
    const Registry machine(RootKey::LocalMachine);
    EXPECT_FALSE(machine.keyExists(TestKeyPath()));
    EXPECT_TRUE(machine.keyExists(VersionKeyPath()));
}

TEST(SettingsHelpers, AMissingMachineFolderMeansNoMachineSettings) {
    test::ScopedGlobalSettings settings;
    settings.setMachineFolder(test::TestEnvironment::instance().root() + u"/no/existe"_s);
    // A missing machine folder answers no to both questions.
    EXPECT_FALSE(CanWriteMachineSettings());
    EXPECT_FALSE(UseMachineSettings());
}

// As a user without rights on a 0555 machine folder, and even with the version key present,
// settings must go to the user's own root and be read back from there. Afterwards the machine root
// holds neither the Test key nor the written key. Return codes name the failed check.
TEST(SettingsHelpers, AUserWithoutRightsOnTheMachineHiveUsesHisOwn) {
    createVersionKey();
    const QString machine = test::TestEnvironment::instance().machineDir();
    ASSERT_EQ(::chmod(QFile::encodeName(machine).constData(), 0555), 0);
    const QString key = SettingsKeyPath(u"Ventana"_s);
    const int result = test::RunUnprivileged([&key] {
        if (UseMachineSettings())
            return 1;
        WriteSettingValue(key, u"Ancho"_s, u"1024"_s);
        if (valueIn(RootKey::CurrentUser, key, u"Ancho"_s) != u"1024"_s)
            return 2;
        if (CanWriteMachineSettings())
            return 3;
        QString value;
        ReadSettingValue(key, u"Ancho"_s, value);
        return value == u"1024"_s ? 0 : 4;
    });
    ::chmod(QFile::encodeName(machine).constData(), 0755);
    if (result == test::kCannotDrop)
        GTEST_SKIP() << "cannot run as a user without rights here";
    EXPECT_EQ(result, 0) << "failed check " << result;
    EXPECT_FALSE(Registry(RootKey::LocalMachine).keyExists(TestKeyPath()));
    EXPECT_FALSE(Registry(RootKey::LocalMachine).keyExists(key));
}

}  // namespace
