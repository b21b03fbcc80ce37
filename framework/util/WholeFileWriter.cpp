#include "framework/util/WholeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "framework/util/FileNameCodec.h"

#include "framework/util/Errors.h"

namespace fw::util {

namespace {

QString reason(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("no queda espacio en el disco");
        case EDQUOT:
            return QStringLiteral("se ha superado la cuota de disco");
        case EROFS:
            return QStringLiteral("el disco es de solo lectura");
        case EACCES:
        case EPERM:
            return QStringLiteral("no hay permiso para escribir en él");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("la carpeta no existe");
        case EISDIR:
            return QStringLiteral("es una carpeta");
        case EIO:
            return QStringLiteral("error de entrada/salida del disco");
        case ENXIO:
            return QStringLiteral("no hay nadie que lo lea");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

[[noreturn]] void fail(const char* what, const QString& path, int error) {
    throw Error(QStringLiteral("No se puede %1 el fichero \"%2\": %3.")
                    .arg(QLatin1String(what), path, reason(error)));
}

// Every byte, through interruptions and short writes; the error number, or 0.
int writeAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

void writeInPlace(const QString& path, const QByteArray& content) {
    const int fd = ::open(FileNameCodec::encode(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail("abrir", path, errno);
    int error = writeAll(fd, content);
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
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(FileNameCodec::encode(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void replaceRegular(const QString& target, const QByteArray& content, const struct stat* existing) {
    QString temporary;
    // A new file gets the usual mode under the user's umask; a replaced one keeps its own.
    const int fd = createTemporary(target, existing ? existing->st_mode & 07777 : 0666, temporary);
    if (fd < 0)
        fail("crear", target, errno);
    const QByteArray temporaryName = FileNameCodec::encode(temporary);
    int error = writeAll(fd, content);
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
    if (error == 0 &&
        ::rename(temporaryName.constData(), FileNameCodec::encode(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporaryName.constData());
        fail("escribir", target, error);
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FileNameCodec::encode(QFileInfo(target).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace

void WholeFileWriter::write(const QString& path, const QByteArray& content) {
    // A link is followed, so the file it names is replaced and the link stays.
    const QString target = QFileInfo(path).isSymLink() && QFileInfo::exists(path)
                               ? QFileInfo(path).canonicalFilePath()
                               : path;
    struct stat info {};
    if (::stat(FileNameCodec::encode(target).constData(), &info) != 0) {
        if (errno != ENOENT)
            fail("crear", path, errno);
        replaceRegular(target, content, nullptr);
    } else if (S_ISDIR(info.st_mode)) {
        fail("crear", path, EISDIR);
    } else if (S_ISREG(info.st_mode)) {
        replaceRegular(target, content, &info);
    } else {
        writeInPlace(target, content);
    }
}

}  // namespace fw::util
