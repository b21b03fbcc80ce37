/*
 * Exercises the registry emulation: key paths and value names are compared without regard to case,
 * while each key keeps the spelling it was first created with. It also checks typed string and
 * integer values, recursive key deletion, read-only and missing keys, one hive file per root, hive
 * permissions, a machine hive the user cannot write, and several processes writing one key at
 * once. Every test builds a Registry on a root and opens a key with openKey or openKeyReadOnly
 * before any value call, so each read, write or delete acts on that current key. fileMode lets
 * tests compare the permission bits the registry leaves on its folders and hive files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Unprivileged.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;
using fw::util::RootKey;

namespace {

// The leading backslash is part of the constant, and the first test shows currentPath reporting
// the same key without it.
const QString kProductKey = u"\\SoftWare\\Delmaro\\Korvella"_s;

// Answers the permission bits of path, including setuid, setgid and sticky (hence the 07777 mask),
// or -1 when stat fails, as for a missing file, so a result can be compared directly with a mode
// such as 0700.
int fileMode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// The first spelling used to create a key is what currentPath and subKeyNames report, and later
// lookups in any case, with or without leading or trailing backslashes, reach that same key.
TEST(Registry, KeyPathsIgnoreCaseAndKeepTheCaseTheyWereCreatedWith) {
    Registry registry;
    ASSERT_TRUE(registry.openKey(kProductKey + u"\\Settings"_s, true));
    registry.writeString(u"Nombre"_s, u"valor"_s);
    // currentPath drops the leading backslash that kProductKey was given.
    EXPECT_EQ(registry.currentPath(), u"SoftWare\\Delmaro\\Korvella\\Settings"_s);

    Registry other;
    ASSERT_TRUE(other.openKeyReadOnly(u"software\\DELMARO\\korvella\\settings"_s));
    EXPECT_EQ(other.readString(u"NOMBRE"_s), u"valor"_s);
    // keyExists also finds a parent key and accepts both a leading and a trailing backslash.
    EXPECT_TRUE(other.keyExists(u"Software\\Delmaro"_s));
    EXPECT_TRUE(other.keyExists(u"\\SOFTWARE\\delmaro\\"_s));
    EXPECT_FALSE(other.keyExists(u"\\SoftWare\\Otro"_s));

    // Opening through another spelling creates nothing new.
    ASSERT_TRUE(other.openKey(u"SOFTWARE\\delmaro\\KORVELLA\\Nuevo"_s, true));
    // Only two children appear under the product key, so the differently spelled path reused the
    // existing parent keys rather than making a second branch.
    ASSERT_TRUE(other.openKeyReadOnly(u"\\software\\delmaro\\korvella"_s));
    EXPECT_EQ(other.subKeyNames(), (QStringList{u"Nuevo"_s, u"Settings"_s}));
    // An empty path opens the root itself; its only child keeps the spelling SoftWare from its
    // first creation, not the SOFTWARE used later.
    ASSERT_TRUE(other.openKeyReadOnly(QString()));
    EXPECT_EQ(other.subKeyNames(), QStringList{u"SoftWare"_s});
}

// Sorting ignores case: a plain code-unit sort would put Alfa and Gamma ahead of beta and delta.
TEST(Registry, SubKeysAreListedAlphabeticallyIgnoringCase) {
    Registry registry;
    // Passing true creates missing parents, so Raiz is made on the first pass and reused by the
    // others.
    for (const QString& name : {u"beta"_s, u"Alfa"_s, u"Gamma"_s, u"delta"_s})
        ASSERT_TRUE(registry.openKey(u"Raiz\\"_s + name, true));
    ASSERT_TRUE(registry.openKeyReadOnly(u"raiz"_s));
    EXPECT_EQ(registry.subKeyNames(), (QStringList{u"Alfa"_s, u"beta"_s, u"delta"_s, u"Gamma"_s}));
}

TEST(Registry, ValuesKeepTheirType) {
    Registry registry;
    ASSERT_TRUE(registry.openKey(u"Valores"_s, true));
    registry.writeString(u"Texto"_s, u"hola"_s);
    registry.writeInteger(u"Numero"_s, -42);
    // A null name addresses the key's default value, which is stored and read like any other name.
    registry.writeString(QString(), u"por defecto"_s);

    EXPECT_EQ(registry.readString(u"texto"_s), u"hola"_s);
    EXPECT_EQ(registry.readInteger(u"NUMERO"_s), -42);
    // An integer reads back as its decimal string, but reading a string as an integer raises, as
    // checked below.
    EXPECT_EQ(registry.readString(u"Numero"_s), u"-42"_s);
    EXPECT_EQ(registry.readString(QString()), u"por defecto"_s);
    // A missing name reads as an empty string instead of raising, unlike the one-argument
    // readInteger.
    EXPECT_EQ(registry.readString(u"Falta"_s), QString());

    // A value of the wrong type or a missing one raises, or answers false without touching out.
    EXPECT_THROW(registry.readInteger(u"Texto"_s), fw::RegistryError);
    EXPECT_THROW(registry.readInteger(u"Falta"_s), fw::RegistryError);
    // out starts at 7 to prove that a failing two-argument readInteger leaves it unchanged.
    int out = 7;
    EXPECT_FALSE(registry.readInteger(u"Texto"_s, out));
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(registry.readInteger(u"Numero"_s, out));
    EXPECT_EQ(out, -42);

    // Writing under another spelling replaces the value and may change its type.
    registry.writeString(u"NUMERO"_s, u"ya no"_s);
    // After the string overwrite, the integer form of the same value is gone, so it raises.
    EXPECT_THROW(registry.readInteger(u"Numero"_s), fw::RegistryError);
    EXPECT_EQ(registry.readString(u"numero"_s), u"ya no"_s);

    EXPECT_TRUE(registry.valueExists(u"TEXTO"_s));
    EXPECT_TRUE(registry.deleteValue(u"texto"_s));
    EXPECT_FALSE(registry.valueExists(u"Texto"_s));
    // Deleting a value that is already gone answers false rather than raising.
    EXPECT_FALSE(registry.deleteValue(u"Texto"_s));
}

// Builds A\B\C holding a value, gives A\B its own value, and adds the sibling A\D, so the delete
// must take a subtree with values at two levels while sparing the sibling.
TEST(Registry, DeleteKeyRemovesItsSubKeysAndValues) {
    Registry registry;
    ASSERT_TRUE(registry.openKey(u"A\\B\\C"_s, true));
    registry.writeString(u"v"_s, u"1"_s);
    // false means open only if the key exists; A\B already does, since creating A\B\C made it.
    ASSERT_TRUE(registry.openKey(u"A\\B"_s, false));
    registry.writeString(u"v"_s, u"2"_s);
    ASSERT_TRUE(registry.openKey(u"A\\D"_s, true));

    // Neither case nor a leading backslash matters to deleteKey.
    EXPECT_TRUE(registry.deleteKey(u"\\a\\b"_s));
    EXPECT_FALSE(registry.keyExists(u"A\\B"_s));
    EXPECT_FALSE(registry.keyExists(u"A\\B\\C"_s));
    EXPECT_TRUE(registry.keyExists(u"A\\D"_s));
    EXPECT_FALSE(registry.deleteKey(u"A\\B"_s));
    // An empty path, meaning the root itself, is not deleted.
    EXPECT_FALSE(registry.deleteKey(QString()));

    // Recreating the path gives a fresh key, and the old value v did not survive the delete.
    ASSERT_TRUE(registry.openKey(u"A\\B\\C"_s, true));
    EXPECT_FALSE(registry.valueExists(u"v"_s));
}

// Failed opens leave no key to write to, so writes raise. A read-only key also refuses writes by
// raising, while deleteValue on it only answers false.
TEST(Registry, OpeningRulesAndReadOnlyKeys) {
    Registry registry;
    EXPECT_FALSE(registry.openKey(u"No\\Existe"_s, false));
    EXPECT_FALSE(registry.openKeyReadOnly(u"No\\Existe"_s));
    // No key is open after the two failed opens, so the write raises.
    EXPECT_THROW(registry.writeString(u"x"_s, u"y"_s), fw::RegistryError);

    ASSERT_TRUE(registry.openKey(u"Clave"_s, true));
    ASSERT_TRUE(registry.openKeyReadOnly(u"Clave"_s));
    EXPECT_THROW(registry.writeString(u"x"_s, u"y"_s), fw::RegistryError);
    EXPECT_THROW(registry.writeInteger(u"x"_s, 1), fw::RegistryError);
    EXPECT_FALSE(registry.deleteValue(u"x"_s));

    // closeKey clears the current path, and a read with no key open answers an empty string.
    registry.closeKey();
    EXPECT_EQ(registry.currentPath(), QString());
    EXPECT_EQ(registry.readString(u"x"_s), QString());
}

// Each root writes int(root) under the same key and name, so reading back its own number shows the
// three roots share no storage. The hive files land as user.hive in the user folder and as
// machine.hive and users.hive in the machine folder.
TEST(Registry, EachRootHasItsOwnHive) {
    const auto& environment = test::TestEnvironment::instance();
    // Before any write, the roots exist and are empty.
    Registry reader(RootKey::LocalMachine);
    // The test expects the root to open with an empty path and list no keys before anything has
    // been written.
    EXPECT_TRUE(reader.openKeyReadOnly(QString()));
    EXPECT_TRUE(reader.subKeyNames().isEmpty());
    EXPECT_FALSE(reader.keyExists(u"Clave"_s));

    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users}) {
        Registry registry(root);
        ASSERT_TRUE(registry.openKey(u"Clave"_s, true));
        registry.writeInteger(u"Raiz"_s, int(root));
    }
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users}) {
        Registry registry(root);
        ASSERT_TRUE(registry.openKeyReadOnly(u"Clave"_s));
        EXPECT_EQ(registry.readInteger(u"Raiz"_s), int(root));
    }
    EXPECT_TRUE(QFile::exists(QDir(environment.userDir()).filePath(u"user.hive"_s)));
    EXPECT_TRUE(QFile::exists(QDir(environment.machineDir()).filePath(u"machine.hive"_s)));
    EXPECT_TRUE(QFile::exists(QDir(environment.machineDir()).filePath(u"users.hive"_s)));
}

// The user folder is given as a path whose last part does not exist yet, so the registry must make
// it. After a password is written, the folder must be 0700 and user.hive 0600.
TEST(Registry, TheUserHiveIsReadableByItsOwnerAlone) {
    const QString folder =
        test::TestEnvironment::instance().makeFolder(u"nuevo"_s) + u"/korvella"_s;
    test::ScopedGlobalSettings settings;
    settings.setUserFolder(folder);
    Registry registry(RootKey::CurrentUser);
    ASSERT_TRUE(registry.openKey(u"Clave"_s, true));
    registry.writeString(u"Password"_s, u"secreto"_s);
    EXPECT_EQ(fileMode(folder), 0700);
    EXPECT_EQ(fileMode(QDir(folder).filePath(u"user.hive"_s)), 0600);
}

// Runs once with a read-only open and once with a write open, showing that either kind repairs a
// folder left at 0755 and a hive left at 0644 back to 0700 and 0600, while the data stays
// readable.
TEST(Registry, AUserHiveWithLoosePermissionsIsTightenedWhenOpened) {
    struct Case {
        const char* name;
        bool forWriting;
    };
    const Case cases[] = {{"read", false}, {"write", true}};
    for (const Case& c : cases) {
        const QString folder = test::TestEnvironment::instance().makeFolder(
                                   u"suelto-"_s + QString::fromLatin1(c.name)) +
                               u"/korvella"_s;
        test::ScopedGlobalSettings settings;
        settings.setUserFolder(folder);
        const QString hive = QDir(folder).filePath(u"user.hive"_s);
        {
            Registry registry(RootKey::CurrentUser);
            ASSERT_TRUE(registry.openKey(u"Clave"_s, true));
            registry.writeString(u"Password"_s, u"secreto"_s);
        }
        // As an older version, a copy or a careless umask left them.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(hive).constData(), 0644), 0);
        Registry registry(RootKey::CurrentUser);
        if (c.forWriting)
            ASSERT_TRUE(registry.openKey(u"Clave"_s, false)) << c.name;
        else
            ASSERT_TRUE(registry.openKeyReadOnly(u"Clave"_s)) << c.name;
        EXPECT_EQ(registry.readString(u"Password"_s), u"secreto"_s) << c.name;
        EXPECT_EQ(fileMode(folder), 0700) << c.name;
        EXPECT_EQ(fileMode(hive), 0600) << c.name;
    }
}

// After a value is written, the machine folder is made 0555. A process without rights must then
// find LocalMachine unwritable in every way yet still readable, while its own CurrentUser root
// stays writable. Each failed check returns its own number, so the parent can report which one
// broke.
TEST(Registry, AMachineHiveTheUserCannotWriteIsReadOnly) {
    const QString machine = test::TestEnvironment::instance().machineDir();
    {
        Registry registry(RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(u"SoftWare\\Delmaro"_s, true));
        registry.writeString(u"Valor"_s, u"de la máquina"_s);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(machine).constData(), 0555), 0);

    const int result = test::RunUnprivileged([] {
        Registry registry(RootKey::LocalMachine);
        if (Registry::canWriteRoot(RootKey::LocalMachine))
            return 1;
        // Opening an existing machine key for writing and creating a new one must both fail.
        if (registry.openKey(u"SoftWare\\Delmaro"_s, false) || registry.openKey(u"Otra"_s, true))
            return 2;
        if (registry.deleteKey(u"SoftWare\\Delmaro"_s))
            return 3;
        if (!registry.openKeyReadOnly(u"software\\delmaro"_s) ||
            registry.readString(u"valor"_s) != u"de la máquina"_s)
            return 4;
        // Writing through a key opened read-only must raise RegistryError; reaching return 5 means
        // it did not.
        try {
            registry.writeString(u"Valor"_s, u"cambiado"_s);
            return 5;
        } catch (const fw::RegistryError&) {
        }
        // The user's own root stays writable.
        Registry user(RootKey::CurrentUser);
        if (!Registry::canWriteRoot(RootKey::CurrentUser) || !user.openKey(u"Clave"_s, true))
            return 6;
        user.writeString(u"x"_s, u"y"_s);
        return 0;
    });
    ::chmod(QFile::encodeName(machine).constData(), 0755);
    // kCannotDrop means the helper could not run the lambda without rights, so nothing was
    // checked.
    if (result == test::kCannotDrop)
        GTEST_SKIP() << "cannot run as a user without rights here";
    EXPECT_EQ(result, 0) << "failed check " << result;

    // Back with full rights, the value is unchanged and the key Otra never appeared.
    Registry check(RootKey::LocalMachine);
    ASSERT_TRUE(check.openKeyReadOnly(u"SoftWare\\Delmaro"_s));
    EXPECT_EQ(check.readString(u"Valor"_s), u"de la máquina"_s);
    EXPECT_FALSE(check.keyExists(u"Otra"_s));
}

// A machine folder path that does not exist makes the root unwritable and makes openKey with
// create fail. The root still opens read-only and empty, and the folder is not made along the way.
TEST(Registry, AMissingMachineFolderIsNotCreated) {
    const QString missing = test::TestEnvironment::instance().root() + u"/no/existe"_s;
    test::ScopedGlobalSettings settings;
    settings.setMachineFolder(missing);
    Registry registry(RootKey::LocalMachine);
    EXPECT_FALSE(Registry::canWriteRoot(RootKey::LocalMachine));
    EXPECT_FALSE(registry.openKey(u"Clave"_s, true));
    EXPECT_TRUE(registry.openKeyReadOnly(QString()));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A forked child and two Registry objects in this process, opened with different case, each write
// 150 values to one key at the same time. A fresh reader must then find all 450, so no writer's
// values were lost.
TEST(Registry, SeveralWritersAtOnceLoseNothing) {
    constexpr int kWrites = 150;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // In the child every failure becomes an exit code, 1 for a failed open and 2 for any
    // exception. _exit leaves without running the copied process's exit handlers or test teardown.
    if (child == 0) {
        int result = 0;
        try {
            Registry registry;
            if (!registry.openKey(u"Compartida"_s, true))
                result = 1;
            // The result == 0 condition keeps the loop from running when the open failed.
            for (int i = 0; result == 0 && i < kWrites; ++i)
                registry.writeInteger(u"hijo%1"_s.arg(i), i);
        } catch (...) {
            result = 2;
        }
        ::_exit(result);
    }
    Registry first;
    Registry second;
    ASSERT_TRUE(first.openKey(u"Compartida"_s, true));
    ASSERT_TRUE(second.openKey(u"compartida"_s, true));
    // first and second alternate their writes, so the two in-process objects also interleave with
    // each other.
    for (int i = 0; i < kWrites; ++i) {
        first.writeInteger(u"uno%1"_s.arg(i), i);
        second.writeString(u"dos%1"_s.arg(i), QString::number(i));
    }
    int status = 0;
    // The child is awaited before reading, so all of its writes are finished.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    Registry reader;
    ASSERT_TRUE(reader.openKeyReadOnly(u"Compartida"_s));
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(reader.readInteger(u"hijo%1"_s.arg(i)), i);
        EXPECT_EQ(reader.readInteger(u"uno%1"_s.arg(i)), i);
        EXPECT_EQ(reader.readString(u"dos%1"_s.arg(i)), QString::number(i));
    }
}

}  // namespace
