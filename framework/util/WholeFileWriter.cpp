#include "framework/util/WholeFileWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "framework/util/DeferredWrites.h"
#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/TemporaryFiles.h"
#include "framework/util/Termination.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

QString reason(int error) {
    switch (error) {
        case ENOSPC:
            return u"no queda espacio en el disco"_s;
        case EDQUOT:
            return u"se ha superado la cuota de disco"_s;
        case EROFS:
            return u"el disco es de solo lectura"_s;
        case EACCES:
        case EPERM:
            return u"no hay permiso para escribir en él"_s;
        case ENOENT:
        case ENOTDIR:
            return u"la carpeta no existe"_s;
        case EISDIR:
            return u"es una carpeta"_s;
        case EIO:
            return u"error de entrada/salida del disco"_s;
        case ENXIO:
            return u"no hay nadie que lo lea"_s;
        case ELOOP:
            return u"hay demasiados enlaces simbólicos encadenados"_s;
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

[[noreturn]] void fail(const char* what, const QString& path, int error) {
    throw Error(
        u"No se puede %1 el fichero \"%2\": %3."_s.arg(QLatin1String(what), path, reason(error)));
}

// Pieces of this size let a termination signal end a long write between them.
constexpr qsizetype WriteChunk = 1 << 20;
// How often a wait for a pipe's reader looks for a termination signal.
constexpr int WaitSliceMs = 50;

// Every byte, through interruptions and short writes, waiting while a pipe is full; the error
// number, or 0. A termination signal ends it with fw::InterruptedError.
int writeAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        Termination::Check();
        const ssize_t written = ::write(fd, data, size_t(std::min(left, WriteChunk)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd ready{fd, POLLOUT, 0};
                ::poll(&ready, 1, WaitSliceMs);
                continue;
            }
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// A pipe opens once a reader has it open; the wait for one looks for a termination signal, and
// writes then wait for room the same way.
int openPipe(const QByteArray& name) {
    for (;;) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || (errno != ENXIO && errno != EINTR))
            return fd;
        Termination::Check();
        ::usleep(WaitSliceMs * 1000);
    }
}

void writeInPlace(const QString& path, const QString& target, const struct stat& existing,
                  const QByteArray& content) {
    const QByteArray name = FileNameCodec::encode(target);
    const int fd = S_ISFIFO(existing.st_mode)
                       ? openPipe(name)
                       : ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail("abrir", path, errno);
    int error = 0;
    try {
        error = writeAll(fd, content);
    } catch (const InterruptedError&) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        fail("escribir", path, error);
}

// A name beside the target that no other file has; the descriptor, or -1 with errno set.
int createTemporary(const QString& target, mode_t mode, QString& temporary) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = info.dir().filePath(
            u".%1.%2.tmp"_s.arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(FileNameCodec::encode(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            TemporaryFiles::Remember(temporary);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void replaceRegular(const QString& path, const QString& target, const QByteArray& content,
                    const struct stat* existing) {
    QString temporary;
    // A new file gets the usual mode under the user's umask; a replaced one keeps its own.
    const int fd = createTemporary(target, existing ? existing->st_mode & 07777 : 0666, temporary);
    if (fd < 0)
        fail("crear", path, errno);
    const QByteArray temporaryName = FileNameCodec::encode(temporary);
    const auto dropTemporary = [&] {
        ::unlink(temporaryName.constData());
        TemporaryFiles::Forget(temporary);
    };
    int error = 0;
    try {
        error = writeAll(fd, content);
    } catch (const InterruptedError&) {
        ::close(fd);
        dropTemporary();
        throw;
    }
    if (existing && error == 0) {
        // The owner too, as far as this user may give files away (root replacing a user's
        // file, say); the mode goes last, since a change of owner clears some of its bits.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0 && errno != EPERM)
            error = errno;
        else if (::fchmod(fd, existing->st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // After a signal nothing more is written: the old file stays as it was.
    if (Termination::Received() != 0) {
        dropTemporary();
        Termination::Check();
    }
    if (error == 0 &&
        ::rename(temporaryName.constData(), FileNameCodec::encode(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        dropTemporary();
        fail("escribir", path, error);
    }
    TemporaryFiles::Forget(temporary);
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FileNameCodec::encode(QFileInfo(target).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// The file a path names, its links followed one by one. A link in a sticky folder that everyone
// may write is followed only when the user or the folder's owner owns it, the kernel's own rule:
// another user may plant one there, and the rename that replaces the file would not meet the
// kernel's check.
QString followLinks(const QString& path) {
    constexpr int MaximumLinks = 40;
    QString current = path;
    for (int hop = 0; hop < MaximumLinks; ++hop) {
        const QByteArray name = FileNameCodec::encode(current);
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        const QString folder = QFileInfo(current).absolutePath();
        struct stat shared {};
        if (::stat(FileNameCodec::encode(folder).constData(), &shared) == 0 &&
            (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != shared.st_uid)
            throw Error(
                u"No se puede escribir el fichero \"%1\": es un enlace de otro "
                "usuario en una carpeta compartida, y no se sigue."_s.arg(path));
        QByteArray linked(size_t(link.st_size > 0 ? link.st_size : PATH_MAX) + 1,
                          Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), linked.data(), size_t(linked.size()));
        if (length < 0)
            fail("abrir", path, errno);
        linked.truncate(length);
        current = QDir::cleanPath(QDir(folder).filePath(FileNameCodec::decode(linked)));
    }
    fail("abrir", path, ELOOP);
}

}  // namespace

void WholeFileWriter::write(const QString& path, const QByteArray& content) {
    if (DeferredWrites::Keep(path, content))
        return;
    Termination::Check();
    // A link is followed, so the file it names is replaced and the link stays.
    const QString target = followLinks(path);
    const QByteArray name = FileNameCodec::encode(target);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            fail("crear", path, errno);
        replaceRegular(path, target, content, nullptr);
    } else if (S_ISDIR(info.st_mode)) {
        fail("crear", path, EISDIR);
    } else if (S_ISREG(info.st_mode)) {
        // A file the user may not write is not replaced either, though the folder allows it.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            fail("reemplazar", path, errno);
        replaceRegular(path, target, content, &info);
    } else {
        writeInPlace(path, target, info, content);
    }
}

}  // namespace fw::util
