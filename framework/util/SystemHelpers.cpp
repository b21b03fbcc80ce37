/*
 * Answers system questions on Linux: the host name, the user name, whether the session is remote,
 * running a command and waiting for it, the folder for a shell folder number, and font metrics.
 * Each function stands alone; they share only the "UNKNOW" fallback, the 15-character cut of
 * shortName and the command-line limit.
 */
#include "framework/util/SystemHelpers.h"

#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <array>

#include "framework/util/SettingsFolders.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

// The Windows user names were read into 16-byte buffers.
constexpr qsizetype kNameLength = 15;
// RunAndWait answers -1 for any command line longer than this many characters.
constexpr qsizetype kMaxCommandLine = 512;

// An empty name reads as "UNKNOW"; a 20-character name keeps its first 15.
QString shortName(const QString& name) {
    return name.isEmpty() ? u"UNKNOW"_s : name.left(kNameLength);
}

}  // namespace

QString LocalComputerName() {
    std::array<char, 256> buffer{};
    // The size passed is one less than the buffer, so the last byte of the zeroed array stays NUL
    // even when the name is cut. An empty name counts as unreadable.
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0')
        return u"UNKNOW"_s;
    // Whole: a Linux host name has no 15-character limit, and two machines named alike
    // beyond it are still two machines.
    return QString::fromLocal8Bit(buffer.data());
}

QString LocalUserName() {
    // Looked up by the real user id; the entry is read at once.
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_name)
        return u"UNKNOW"_s;
    return shortName(QString::fromLocal8Bit(entry->pw_name));
}

bool IsRemoteSession() {
    // Any one of these set to a non-empty value makes the session remote.
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.lastIndexOf(u':');
    // No colon, or a colon first as in ":0", means a local display.
    if (colon <= 0)
        return false;
    const QString host = display.left(colon);
    // "localhost:10.0" gives host "localhost" and so counts as remote; "unix" and a path starting
    // with '/' count as local sockets.
    return host != u"unix"_s && !host.startsWith(u'/');
}

int RunAndWait(const QString& commandLine, int /*show*/) {
    if (commandLine.size() > kMaxCommandLine)
        return -1;
    QStringList arguments = QProcess::splitCommand(commandLine);
    // A line that splits into no words, such as one of blanks only, answers -1.
    if (arguments.isEmpty())
        return -1;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // Waits without a time limit; a program that cannot start answers -1.
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return 128 + process.exitCode();
    return process.exitCode();
}

QString SpecialFolderPath(int id) {
    switch (id) {
        case ShellFolder::Personal:
            return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        case ShellFolder::Desktop:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case ShellFolder::AppData:
        // Both numbers map to the same generic data folder.
        case ShellFolder::LocalAppData:
            return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        case ShellFolder::CommonAppData:
            return MachineSettingsFolder();
        default:
            return {};
    }
}

QString PersonalFolder() {
    return SpecialFolderPath(ShellFolder::Personal);
}

QFontMetrics FontMetrics(const QFont& font) {
    return QFontMetrics(font);
}

}  // namespace fw::util
