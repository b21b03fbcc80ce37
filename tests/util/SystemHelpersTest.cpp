/*
 * Tests the system helpers: host and user names, remote-session detection from environment
 * variables, RunAndWait's exit codes and refusals, special folder lookups, and settings folders
 * that follow the scoped global settings. Each test calls a helper directly and compares the
 * result with a standard source such as gethostname or QStandardPaths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <array>

#include "framework/util/SettingsFolders.h"
#include "framework/util/SystemHelpers.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using namespace fw::util;

namespace {

TEST(SystemHelpers, TheHostNameIsWholeAndTheUserNameCutToFifteenCharacters) {
    std::array<char, 256> host{};
    // Passing size - 1 keeps the last zeroed byte as a terminator even if the name fills the
    // buffer.
    ASSERT_EQ(::gethostname(host.data(), host.size() - 1), 0);
    const QString name = LocalComputerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, QString::fromLocal8Bit(host.data()));
    const QString user = LocalUserName();
    EXPECT_FALSE(user.isEmpty());
    // The user name is cut to at most 15 characters.
    EXPECT_LE(user.size(), 15);
}

struct SessionCase {
    const char* variable;
    const char* value;
    bool remote;
};

// Every listed variable is cleared before each case, so only one is ever set. A DISPLAY with an
// empty host or unix, or a Wayland display, counts as local, while a host name or address before
// the colon, or any SSH or XRDP variable, means remote.
TEST(SystemHelpers, IsRemoteSessionFromTheEnvironment) {
    const std::array variables = {"SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION", "DISPLAY",
                                  "WAYLAND_DISPLAY"};
    const std::array cases = {
        SessionCase{nullptr, nullptr, false},
        SessionCase{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22", true},
        SessionCase{"SSH_CLIENT", "10.0.0.1 5000 22", true},
        SessionCase{"XRDP_SESSION", "1", true},
        SessionCase{"DISPLAY", ":0", false},
        SessionCase{"DISPLAY", ":1.0", false},
        SessionCase{"DISPLAY", "unix:0", false},
        SessionCase{"DISPLAY", "terminal7:0", true},
        SessionCase{"DISPLAY", "192.168.1.5:10.0", true},
        SessionCase{"WAYLAND_DISPLAY", "wayland-0", false},
    };
    for (const SessionCase& c : cases) {
        for (const char* variable : variables)
            qunsetenv(variable);
        if (c.variable)
            qputenv(c.variable, c.value);
        EXPECT_EQ(IsRemoteSession(), c.remote) << (c.variable ? c.value : "nothing set");
    }
}

TEST(SystemHelpers, RunAndWaitAnswersTheExitCode) {
    EXPECT_EQ(RunAndWait(u"true"_s, 1), 0);
    EXPECT_EQ(RunAndWait(u"sh -c \"exit 3\""_s, 1), 3);
    // A child killed by a signal answers 128 plus the signal number, here 137 for SIGKILL, as
    // shells report it.
    EXPECT_EQ(RunAndWait(u"sh -c \"kill -9 $$\""_s, 1), 128 + 9);
}

TEST(SystemHelpers, RunAndWaitAnswersMinusOneWhenNothingStarts) {
    EXPECT_EQ(RunAndWait(u"/no/existe/programa --x"_s, 1), -1);
    EXPECT_EQ(RunAndWait(QString(), 1), -1);
    // Empty and blank command lines count as nothing started.
    EXPECT_EQ(RunAndWait(u"   "_s, 1), -1);
    // Too long to pass whole: refused rather than cut into another command.
    EXPECT_EQ(RunAndWait(u"true "_s + QString(600, u'x'), 1), -1);
    // 5 + 507 = 512 characters still runs, while 5 + 600 = 605 is refused.
    EXPECT_EQ(RunAndWait(u"true "_s + QString(507, u'x'), 1), 0);
}

TEST(SystemHelpers, RunAndWaitStartsInTheCurrentFolder) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"trabajo"_s);
    ASSERT_TRUE(QDir::setCurrent(folder));
    // The command writes pwd to a relative file. Finding that file in folder, with the printed
    // path matching after canonicalPath resolves links, shows the child started in the current
    // folder.
    ASSERT_EQ(RunAndWait(u"sh -c \"pwd > salida.txt\""_s, 1), 0);
    QFile output(QDir(folder).filePath(u"salida.txt"_s));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(output.readAll()).trimmed()).canonicalPath(),
              QDir(folder).canonicalPath());
}

TEST(SystemHelpers, SpecialFolders) {
    EXPECT_EQ(PersonalFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(SpecialFolderPath(ShellFolder::Personal), PersonalFolder());
    EXPECT_EQ(SpecialFolderPath(ShellFolder::CommonAppData), MachineSettingsFolder());
    EXPECT_EQ(SpecialFolderPath(ShellFolder::AppData),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // An unknown folder code answers an empty string.
    EXPECT_EQ(SpecialFolderPath(0x99), QString());
}

// Setting the user folder makes UserSettingsFolder create it with mode 0700, while the machine
// folder is only reported and never created. Clearing the machine folder falls back to the fixed
// default path.
TEST(SettingsFolders, FollowTheEnvironmentOnEveryCall) {
    const QString user = test::TestEnvironment::instance().root() + u"/otro/usuario"_s;
    test::ScopedGlobalSettings settings;
    settings.setUserFolder(user);
    settings.setMachineFolder(u"/ninguna/maquina"_s);
    EXPECT_EQ(UserSettingsFolder(), user);
    EXPECT_TRUE(QDir(user).exists());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(user).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(MachineSettingsFolder(), u"/ninguna/maquina"_s);
    EXPECT_FALSE(QDir(u"/ninguna/maquina"_s).exists());
    settings.setMachineFolder(QString());
    EXPECT_EQ(MachineSettingsFolder(), u"/var/lib/korvella"_s);
}

}  // namespace
