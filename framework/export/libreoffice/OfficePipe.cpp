/*
 * Computes LibreOffice's socket path for a pipe name, makes private pipe folders, and connects
 * only to a socket owned and served by the current user. SocketPath and MakePrivate share the
 * temporary folder and the user prefix. Connect looks at the path with lstat, checks the file type
 * and owner, connects, then checks the listener's credentials. It hands back a non-blocking
 * descriptor and the listener's pid.
 */
#include "framework/export/libreoffice/OfficePipe.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// The office makes its sockets in the first of these it may write.
QString socketFolder() {
    // /tmp is taken when writable; /var/tmp only when it is not, and fw::Error when neither is.
    for (const char* folder : {"/tmp", "/var/tmp"}) {
        if (::access(folder, W_OK) == 0)
            return QString::fromLatin1(folder);
    }
    throw fw::Error(u"No hay ninguna carpeta temporal donde LibreOffice pueda escuchar."_s);
}

// An account without a passwd entry gets sockets without the user id, and mode 0777.
QString userPrefix() {
    const passwd* entry = ::getpwuid(::getuid());
    // With an entry the prefix carries the numeric uid; uid 1000 gives OSL_PIPE_1000_.
    return entry ? u"OSL_PIPE_%1_"_s.arg(::getuid()) : u"OSL_PIPE_"_s;
}

}  // namespace

QString OfficePipe::SocketPath(const QString& pipeName) {
    return socketFolder() + u'/' + userPrefix() + pipeName;
}

OfficePipe::Private OfficePipe::MakePrivate() {
    const QString base = socketFolder() + u'/' + userPrefix();
    // Up to 100 random names are tried; only a name collision (EEXIST) retries, and any other
    // mkdir failure stops at once and is reported with errno.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString folderName =
            u"quorvial-%1"_s.arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
        const QString folder = base + folderName;
        // S_IRWXU keeps other users out of the folder; the pipe name is the folder name plus a
        // socket name inside it, so SocketPath of that name lands in this folder.
        if (::mkdir(util::FileNameCodec::encode(folder).constData(), S_IRWXU) == 0)
            return {folderName + u"/oficina"_s, folder};
        if (errno != EEXIST)
            break;
    }
    throw fw::Error(u"No se puede crear una carpeta privada para hablar con LibreOffice: %1."_s.arg(
        QString::fromLocal8Bit(std::strerror(errno))));
}

OfficePipe::State OfficePipe::Connect(const QString& pipeName, int& fd, pid_t& peer) {
    const QByteArray path = util::FileNameCodec::encode(SocketPath(pipeName));
    struct stat info {};
    // lstat does not follow links, so a symbolic link at the path is Foreign rather than taken for
    // the socket it points at.
    if (::lstat(path.constData(), &info) != 0)
        return State::Missing;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return State::Foreign;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that leaves no room in sun_path for the terminating zero cannot be connected to and
    // counts as Missing.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return State::Missing;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // SOCK_CLOEXEC keeps the descriptor out of child processes that run another program.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return State::Missing;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return State::Missing;
    }
    // The file may have been replaced since it was looked at; the listener cannot be.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // SO_PEERCRED reports the uid and pid of the listening process, which the file check alone
    // cannot vouch for.
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.uid != ::getuid()) {
        ::close(socket);
        return State::Foreign;
    }
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    fd = socket;
    peer = credentials.pid;
    return State::Connected;
}

}  // namespace fw::office
