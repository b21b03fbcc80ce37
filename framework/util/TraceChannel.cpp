#include "framework/util/TraceChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

#include "framework/util/Windows1252.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

const char* const kSocketName = "korvella-trace.sock";

// Owned by this user and writable by nobody else: then only this user can have put the socket
// there, or can swap it once checked.
bool privateTo(const struct stat& info, uid_t user) {
    return info.st_uid == user && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The viewer's socket in folder, connected; -1 when there is none that can be trusted.
int connectViewer(const QString& folder) {
    const uid_t user = ::geteuid();
    // The folder is held open from the check to the connect, so that no link or renamed
    // folder along its path can change which folder is used in between.
    const int directory = ::open(QFile::encodeName(folder).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return -1;
    struct stat info {};
    const bool trusted = ::fstat(directory, &info) == 0 && privateTo(info, user) &&
                         ::fstatat(directory, kSocketName, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISSOCK(info.st_mode) && info.st_uid == user;
    int fd = -1;
    if (trusted) {
        const QByteArray path =
            "/proc/self/fd/" + QByteArray::number(directory) + '/' + kSocketName;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::close(directory);
    return fd;
}

}  // namespace

TraceChannel::TraceChannel(QString folder) : m_folder(std::move(folder)) {}

TraceChannel::~TraceChannel() {
    if (m_socket && *m_socket >= 0)
        ::close(*m_socket);
}

// Without a runtime folder the viewer keeps its socket in a folder of its own in /tmp rather
// than in /tmp itself, where any user could bind the name first.
QString TraceChannel::viewerFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime);
    return u"/tmp/korvella-trace-%1"_s.arg(::geteuid());
}

QString TraceChannel::socketPath() {
    return viewerFolder() + QLatin1Char('/') + QLatin1String(kSocketName);
}

TraceChannel& TraceChannel::process() {
    static TraceChannel channel(viewerFolder());
    return channel;
}

bool TraceChannel::send(const QString& text) {
    if (!m_socket)
        m_socket = connectViewer(m_folder);
    if (*m_socket < 0)
        return false;
    // The viewer reads single-byte text ending with a NUL.
    const QByteArray datagram = Windows1252::encode(text) + '\0';
    if (::send(*m_socket, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL) < 0) {
        ::close(*m_socket);
        m_socket = -1;
        return false;
    }
    return true;
}

}  // namespace fw::util
