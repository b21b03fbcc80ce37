/*
 * Loads the installer library once through LoadedLibrary and calls its C exports by name, checking
 * their answers against a registry the fixture seeds and clears. Each test writes machine keys
 * under the product key, creates files in a temporary install folder, or starts child processes.
 * It then calls an export and reads back the return value, the caller's buffer or the registry.
 * TearDown deletes the whole \Software tree in both roots after every test, so no test sees
 * another's keys. The last tests drive the separate runner program, which finds the library
 * through an environment variable, instead of calling the library in process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "framework/settings/Registry.h"
#include "framework/util/SystemHelpers.h"
#include "tests/installer/LoadedLibrary.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using fw::util::Registry;
using fw::util::RootKey;
using test::CallerBuffer;
using test::LoadedLibrary;

namespace {

using IntFunction = int(int);
using BufferFunction = int(int, char*);
using TextFunction = int(const char*);
using IntTextFunction = int(int, const char*);

// Registry path of the product under both roots: InstallPath is a value directly under it, and
// version subkeys such as \1.0 sit below it.
const QString kProductKey = u"\\Software\\Delmaro\\Korvella"_s;

class Exports : public ::testing::Test {
protected:
    // Runs once before the suite. Runner processes started with systemEnvironment() inherit the
    // variable as well as the in-process library calls.
    static void SetUpTestSuite() {
        // The windows of the library are answered on standard error, as without a display.
        qputenv("PENDRAKO_HEADLESS", "1");
    }
    void TearDown() override {
        // Deleting \Software in both roots removes every key a test wrote, including the uninstall
        // lists, not only the product key.
        Registry(RootKey::LocalMachine).deleteKey(u"\\Software"_s);
        Registry(RootKey::CurrentUser).deleteKey(u"\\Software"_s);
    }

    // ASSERT_TRUE in a void helper returns only from the helper; the calling test carries on with
    // the failure recorded.
    static void writeMachineValue(const QString& key, const QString& name, const QString& value) {
        Registry registry(RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(key, true));
        registry.writeString(name, value);
    }
    // A key with no values is enough for the exports that only test whether a key is present, such
    // as the version key and the uninstall entries.
    static void createMachineKey(const QString& key) {
        Registry registry(RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(key, true));
    }
    static bool machineKeyExists(const QString& key) {
        return Registry(RootKey::LocalMachine).keyExists(key);
    }
    // Gives an empty string when the product key cannot be opened, so a test can tell a missing
    // record from a recorded path.
    static QString installPathValue() {
        Registry registry(RootKey::LocalMachine);
        return registry.openKeyReadOnly(kProductKey) ? registry.readString(u"InstallPath"_s)
                                                     : QString();
    }
    // An install folder with these files in its program folder, recorded as the product's.
    QString installWith(const QStringList& programFiles) {
        // The folder lives in the fixture's temporary directory and goes with it; its path,
        // without a trailing separator, is what gets recorded as InstallPath.
        const QString folder = m_folder.path() + u"/Korvella"_s;
        QDir().mkpath(folder + u"/Bin"_s);
        for (const QString& file : programFiles) {
            // Files are created empty; only their presence matters to the exports.
            QFile created(folder + u"/Bin/"_s + file);
            EXPECT_TRUE(created.open(QIODevice::WriteOnly));
        }
        writeMachineValue(kProductKey, u"InstallPath"_s, folder);
        return folder;
    }

    // Every fixture shares the one handle from the singleton, so the library is loaded once for
    // the whole run.
    LoadedLibrary& library = LoadedLibrary::instance();
    // A fresh temporary directory for each test, removed when the fixture is destroyed.
    QTemporaryDir m_folder;
};

}  // namespace

TEST_F(Exports, TheLibraryExportsTheSeventeenFunctionsAndNothingElse) {
    QProcess nm;
    // --defined-only lists the dynamic symbols the library itself defines, not the ones it
    // imports.
    nm.start(u"nm"_s, {u"-D"_s, u"--defined-only"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH)});
    // If nm cannot start or hangs, the test stops here rather than comparing empty output.
    ASSERT_TRUE(nm.waitForFinished(30000));
    QSet<QString> exported;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n')) {
        // A defined symbol prints as address, type letter and name; lines with any other number of
        // fields are skipped.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // The version node the linker adds is an absolute symbol, not code.
        if (fields.size() == 3 && fields[1] != u"A"_s)
            exported << fields[2];
    }
    QSet<QString> expected;
    for (const char* name :
         {"EliminarRegistroKorvella", "IsItLocked", "CheckInstalledKorvella", "CheckUseKorvella",
          "CheckUseKorvellaAviso", "CheckUseOrvanta", "CheckUseBDE", "ReadInstallPath",
          "ExistsFile", "ExistsIMS", "ExistsNIELSEN", "RegistraNET", "RenameFilesVista",
          "RenameFilesVistaDac", "DeleteHklmUninstall", "EsServidor", "IsProcessRunning"})
        expected << QString::fromLatin1(name);
    // Set comparison: order does not matter, but one extra or one missing name fails.
    EXPECT_EQ(exported, expected);
}

TEST_F(Exports, TheVersionKeyAloneSaysTheProductIsInstalled) {
    auto* checkInstalled = library.get<IntFunction>("CheckInstalledKorvella");
    // The answer runs opposite to a boolean: 1 while the product is not recorded as installed.
    EXPECT_EQ(checkInstalled(0), 1);
    writeMachineValue(kProductKey, u"InstallPath"_s, u"/opt/Korvella/"_s);
    // An InstallPath value alone still answers 1.
    EXPECT_EQ(checkInstalled(0), 1);
    // Installed even when its folder has gone.
    createMachineKey(kProductKey + u"\\1.0"_s);
    // The version subkey alone turns the answer to 0, even though the recorded folder need not
    // exist on disk.
    EXPECT_EQ(checkInstalled(7), 0);
}

TEST_F(Exports, TheFirstReadOfTheInstallPathRecordsTheDefaultFolder) {
    auto* readInstallPath = library.get<BufferFunction>("ReadInstallPath");
    CallerBuffer buffer;
    // With no InstallPath recorded, the export fills the buffer with the default folder and also
    // writes it to the registry, so later readers see the same value.
    EXPECT_EQ(readInstallPath(0, buffer.data()), 0);
    EXPECT_EQ(buffer.text(), u"/opt/Korvella/"_s);
    EXPECT_EQ(installPathValue(), u"/opt/Korvella/"_s);

    // A recorded folder gains its separator, in the buffer and in the record.
    writeMachineValue(kProductKey, u"InstallPath"_s, u"/srv/Farmacia Ñ"_s);
    CallerBuffer again;
    EXPECT_EQ(readInstallPath(0, again.data()), 0);
    // The Ñ only reads back because the buffer is decoded as Windows-1252; the test expects the
    // export to write in that encoding.
    EXPECT_EQ(again.text(), u"/srv/Farmacia Ñ/"_s);
    EXPECT_EQ(installPathValue(), u"/srv/Farmacia Ñ/"_s);
}

TEST_F(Exports, ABufferIsNeverWrittenBeyondItsBound) {
    // 6001 characters, longer than the 4096-byte buffer.
    const QString longFolder = u"/"_s + QString(6000, u'a');
    writeMachineValue(kProductKey, u"InstallPath"_s, longFolder);
    CallerBuffer buffer;
    library.get<BufferFunction>("ReadInstallPath")(0, buffer.data());
    // Size - 1 = 4095 characters: the last byte inside the bound holds the terminating NUL.
    EXPECT_EQ(buffer.text().size(), CallerBuffer::Size - 1);
    EXPECT_TRUE(buffer.guardIntact());

    // A file name without its NUL is read up to the bound and no further.
    CallerBuffer unterminated;
    // All 4096 bytes are 'x', so there is no NUL anywhere inside the bound.
    std::fill_n(unterminated.data(), CallerBuffer::Size, 'x');
    library.get<BufferFunction>("ExistsFile")(0, unterminated.data());
    // Such a name matches no file. The answer replaces it in place, and the intact guard shows
    // nothing was written past the bound.
    EXPECT_EQ(unterminated.text(), u"NOT EXISTS"_s);
    EXPECT_TRUE(unterminated.guardIntact());
}

TEST_F(Exports, FilesAndModulesAreLookedForInTheProgramFolder) {
    auto* existsFile = library.get<BufferFunction>("ExistsFile");
    auto* existsIms = library.get<BufferFunction>("ExistsIMS");
    auto* existsNielsen = library.get<BufferFunction>("ExistsNIELSEN");

    // Without the product's key nothing is looked at: the file name stays, the module
    // functions answer their module's name.
    CallerBuffer file(u"Orvanta.exe"_s);
    // 0 is the call's own result; the answer to the question is in the buffer.
    EXPECT_EQ(existsFile(0, file.data()), 0);
    EXPECT_EQ(file.text(), u"Orvanta.exe"_s);
    CallerBuffer ims, nielsen;
    existsIms(0, ims.data());
    existsNielsen(0, nielsen.data());
    // Without the key, each module export writes its own module's file name, not an EXISTS or NOT
    // EXISTS answer.
    EXPECT_EQ(ims.text(), u"Tarvik.dll"_s);
    EXPECT_EQ(nielsen.text(), u"Moskaro.dll"_s);

    // One module file is present and the other absent, so the two module exports give opposite
    // answers. The name with ñ tests that a Windows-1252 name is matched against the file created
    // under its Qt name.
    installWith({u"Orvanta.exe"_s, u"Tarvik.dll"_s, u"Informes ñ.dll"_s});
    const struct {
        BufferFunction* function;
        QString in;
        QString out;
    } cases[] = {
        {existsFile, u"Orvanta.exe"_s, u"EXISTS"_s},
        {existsFile, u"Informes ñ.dll"_s, u"EXISTS"_s},
        {existsFile, u"Falta.exe"_s, u"NOT EXISTS"_s},
        {existsIms, QString(), u"EXISTS"_s},
        {existsNielsen, QString(), u"NOT EXISTS"_s},
    };
    for (const auto& c : cases) {
        CallerBuffer buffer(c.in);
        // The module exports get an empty buffer and still look for their own module.
        EXPECT_EQ(c.function(0, buffer.data()), 0);
        // The input name goes into the failure message, since the answer alone does not say which
        // case failed.
        EXPECT_EQ(buffer.text(), c.out) << qPrintable(c.in);
    }
}

TEST_F(Exports, UninstallEntriesGoOnlyWhenTheirNameEndsInTheInstallersMark) {
    // Both lists get the same six entries, and the export must treat them alike.
    const QStringList lists = {
        u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"_s,
        u"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache"_s};
    // An entry goes when its name ends in the given name followed by _is1. So the X-prefixed one
    // goes, while the one with a trailing x and the one with _is1 doubled do not end that way and
    // stay.
    const struct {
        QString entry;
        bool deleted;
    } cases[] = {
        {u"Korvella_is1"_s, true},   {u"XKorvella_is1"_s, true},     {u"Korvella"_s, false},
        {u"Korvella_is1x"_s, false}, {u"Korvella_is1_is1"_s, false}, {u"Otro_is1"_s, false},
    };
    for (const QString& list : lists)
        for (const auto& c : cases)
            createMachineKey(list + u'\\' + c.entry);

    auto* deleteUninstall = library.get<IntTextFunction>("DeleteHklmUninstall");
    // With an empty name, _is1 alone would be the mark; the export deletes nothing, and all twelve
    // keys are checked to remain.
    EXPECT_EQ(deleteUninstall(0, ""), 0);
    for (const QString& list : lists)
        for (const auto& c : cases)
            EXPECT_TRUE(machineKeyExists(list + u'\\' + c.entry)) << qPrintable(c.entry);

    EXPECT_EQ(deleteUninstall(0, "Korvella"), 0);
    for (const QString& list : lists)
        for (const auto& c : cases)
            EXPECT_EQ(machineKeyExists(list + u'\\' + c.entry), !c.deleted)
                << qPrintable(list + c.entry);
}

TEST_F(Exports, ForgettingTheProductDeletesItsKeysFromBothRoots) {
    // A nested key shows that the whole product tree is removed, not just an empty key.
    createMachineKey(kProductKey + u"\\1.0\\Modulos"_s);
    {
        Registry user(RootKey::CurrentUser);
        // The user root gets a product tree too, so both roots hold one before the call.
        ASSERT_TRUE(user.openKey(kProductKey + u"\\Settings"_s, true));
    }
    // A sibling under the same parent must survive: only the product's own key goes.
    createMachineKey(u"\\Software\\Delmaro\\Otro"_s);
    // Five int parameters match the export's C signature; the two calls pass different values and
    // expect the same answer.
    auto* forget = library.get<int(int, int, int, int, int)>("EliminarRegistroKorvella");
    EXPECT_EQ(forget(1, 2, 3, 4, 5), 0);
    EXPECT_FALSE(machineKeyExists(kProductKey));
    EXPECT_FALSE(Registry(RootKey::CurrentUser).keyExists(kProductKey));
    EXPECT_TRUE(machineKeyExists(u"\\Software\\Delmaro\\Otro"_s));
    // Nothing left to delete is no error.
    EXPECT_EQ(forget(0, 0, 0, 0, 0), 0);
}

TEST_F(Exports, TheNetScriptRunsOnlyWhenAskedWithUpperCaseTrue) {
    // With no files, installWith only creates the folder and records it.
    const QString folder = installWith({});
    const QString marker = m_folder.path() + u"/registrado"_s;
    QFile script(folder + u"/Bin/RegistraNET.BAT"_s);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script appends to a marker file outside the install folder, so the test can see
    // afterwards whether it ran.
    script.write("#!/bin/sh\necho registrado >> \"" + marker.toLocal8Bit() + "\"\n");
    script.close();
    // Without the owner's execute bit, the script could not be run as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    auto* registraNet = library.get<IntTextFunction>("RegistraNET");

    // Without the framework it needs, nothing runs.
    EXPECT_EQ(registraNet(0, "TRUE"), 0);
    createMachineKey(u"SOFTWARE\\Microsoft\\.NETFramework\\v2.0.50727"_s);
    // With the framework key present, the argument decides: lower-case true runs nothing.
    EXPECT_EQ(registraNet(0, "true"), 0);
    EXPECT_FALSE(QFile::exists(marker));
    // The return value is 0 whatever happens, so the marker file is the only sign that the script
    // ran.
    EXPECT_EQ(registraNet(0, "TRUE"), 0);
    // The script runs on its own; the library's wait is all the waiting there is.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(Exports, TheRuntimePackageSwapIsForThirtyTwoBitProcessesOnly) {
    // Both the package and its replacement exist in the program folder.
    const QString folder = installWith({u"vcl70.bpl"_s, u"vcl70_Vista.bpl"_s});
    CallerBuffer buffer(u"sin tocar"_s);
    // RenameFilesVista leaves the caller's buffer untouched and answers 0.
    EXPECT_EQ(library.get<BufferFunction>("RenameFilesVista")(0, buffer.data()), 0);
    EXPECT_EQ(buffer.text(), u"sin tocar"_s);
    const QByteArray folderBytes = folder.toLocal8Bit();
    // The install folder goes in as the fourth argument; the call answers 1 and the replacement
    // file is still in place afterwards.
    EXPECT_EQ(library.get<int(int, int, int, const char*, int)>("RenameFilesVistaDac")(
                  0, 0, 0, folderBytes.constData(), 0),
              1);
    EXPECT_TRUE(QFile::exists(folder + u"/Bin/vcl70_Vista.bpl"_s));
}

TEST_F(Exports, ThisMachineIsTheServerOfAnAliasThatNamesIt) {
    // Takes no arguments.
    auto* esServidor = library.get<int()>("EsServidor");
    // No alias file: the embedded database is this machine's.
    EXPECT_EQ(esServidor(), 1);
}

TEST_F(Exports, ALockHeldByAChildProcessIsSeen) {
    auto* isItLocked = library.get<TextFunction>("IsItLocked");
    const QString path = m_folder.path() + u"/idapi32.dll"_s;
    // A file that does not exist counts as not locked.
    EXPECT_EQ(isItLocked(path.toLocal8Bit().constData()), 0);  // missing
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Neither does a file that exists but that no process has open.
    EXPECT_EQ(isItLocked(path.toLocal8Bit().constData()), 0);

    // Each child shell opens the file as its case says, then execs sleep, so the same process
    // keeps the descriptor and any lock.
    const struct {
        const char* name;
        QString holder;
        int locked;
    } cases[] = {
        {"a lock", u"exec 3<\"$0\"; flock 3; exec sleep 30"_s, 1},
        {"open for writing", u"exec 3>>\"$0\"; exec sleep 30"_s, 1},
        {"open for reading", u"exec 3<\"$0\"; exec sleep 30"_s, 0},
    };
    for (const auto& c : cases) {
        QProcess child;
        // Inside the -c script, $0 is the next argument: the path.
        child.start(u"sh"_s, {u"-c"_s, c.holder, path});
        ASSERT_TRUE(child.waitForStarted());
        // The child has the file once its sleep runs.
        for (int i = 0; i < 100; ++i) {
            // The cmdline turns to sleep's once the shell has exec'd, and by then the descriptor
            // and any lock are in place; up to 100 polls of 20 ms.
            QFile cmdline(u"/proc/%1/cmdline"_s.arg(child.processId()));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith("sleep"))
                break;
            QThread::msleep(20);
        }
        EXPECT_EQ(isItLocked(path.toLocal8Bit().constData()), c.locked) << c.name;
        // Killing the child releases its descriptor and lock before the next case.
        child.kill();
        child.waitForFinished();
    }
}

TEST_F(Exports, AProcessIsFoundByItsExecutableOrFirstArgumentInAnyCase) {
    auto* isProcessRunning = library.get<TextFunction>("IsProcessRunning");
    // Nothing by that name runs yet.
    EXPECT_EQ(isProcessRunning("Orvanta.exe"), 0);

    // A copy of sleep named as the product's program, and a sleep that calls itself by a
    // Windows path, as a compatibility layer shows its programs.
    const QString program = m_folder.path() + u"/Orvanta.exe"_s;
    // The copy of sleep runs under the program's file name as its executable.
    ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, program));
    QFile(program).setPermissions(QFile(program).permissions() | QFileDevice::ExeOwner);
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"executable", program, {u"30"_s}},
        {"first argument",
         u"bash"_s,
         {u"-c"_s, u"exec -a 'C:\\Korvella\\Bin\\Orvanta.exe' sleep 30"_s}},
    };
    for (const auto& c : cases) {
        QProcess child;
        child.start(c.program, c.arguments);
        ASSERT_TRUE(child.waitForStarted());
        bool found = false;
        for (int i = 0; i < 100 && !found; ++i) {
            // The query's case differs from both the file name and the first argument, so the
            // match must ignore case; the polling covers the time until the child shows in the
            // process list.
            found = isProcessRunning("orvanta.EXE") == 1;
            if (!found)
                QThread::msleep(20);
        }
        EXPECT_TRUE(found) << c.name;
        child.kill();
        child.waitForFinished();
    }
    // An empty name answers 0.
    EXPECT_EQ(isProcessRunning(""), 0);
}

TEST_F(Exports, TheRunnerCallsAnExportAndPrintsItsAnswerAndBuffer) {
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The runner loads the library named by this variable.
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    runner.setProcessEnvironment(environment);
    installWith({u"Señal.dll"_s});

    // Arguments are the export's name and then the buffer's text. The runner prints the return
    // value and then the buffer, each on its own line.
    runner.start(QString::fromUtf8(PENDRAKO_RUNNER_PATH), {u"ExistsFile"_s, u"Señal.dll"_s});
    ASSERT_TRUE(runner.waitForFinished(30000));
    EXPECT_EQ(runner.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(runner.readAllStandardOutput()), u"0\nEXISTS\n"_s);

    // An unknown export name ends the runner with exit code 2.
    runner.start(QString::fromUtf8(PENDRAKO_RUNNER_PATH), {u"NoExiste"_s});
    ASSERT_TRUE(runner.waitForFinished(30000));
    EXPECT_EQ(runner.exitCode(), 2);
}

TEST_F(Exports, AQuestionWithoutADisplayIsAnsweredOnStandardErrorWithCancel) {
    // The product's program running: the library asks to close it, and without a display the
    // question is answered with its default button, Cancel, so the installer does not wait.
    const QString program = m_folder.path() + u"/Orvanta.exe"_s;
    ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, program));
    QFile(program).setPermissions(QFile(program).permissions() | QFileDevice::ExeOwner);
    QProcess orvanta;
    orvanta.start(program, {u"30"_s});
    ASSERT_TRUE(orvanta.waitForStarted());

    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    // Removing the X11, Wayland and Qt platform variables leaves the runner no display to open a
    // window on.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    runner.setProcessEnvironment(environment);
    runner.start(QString::fromUtf8(PENDRAKO_RUNNER_PATH), {u"CheckUseOrvanta"_s});
    ASSERT_TRUE(runner.waitForFinished(30000));
    // The program is killed only after the runner has finished, so it runs for the whole check.
    orvanta.kill();
    orvanta.waitForFinished();
    EXPECT_EQ(runner.exitCode(), 0);
    // 1 is the check's answer after the Cancel default, and stdout carries nothing else.
    EXPECT_EQ(QString::fromUtf8(runner.readAllStandardOutput()), u"1\n"_s);
    EXPECT_TRUE(QString::fromUtf8(runner.readAllStandardError())
                    .contains(u"Instalación: La instalación ha detectado que Korvella "
                              "Windows está en ejecución en esta máquina..."_s));
}
