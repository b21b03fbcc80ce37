#include "framework/util/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

// A folder this user owns, that is no link and that nobody else may enter; its mode is put
// right when only the mode was wrong.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

QString RuntimeFolder::Prepare() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = QDir::tempPath() + u"/quorvial-runtime-"_s + QString::number(::geteuid());
    QByteArray path = QFile::encodeName(base);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!isPrivateFolder(path)) {
        // Someone else holds the name: a folder of our own with a name nobody can foresee.
        path = QFile::encodeName(base + u"-XXXXXX"_s);
        if (::mkdtemp(path.data()) == nullptr)
            return {};
    }
    ::setenv("XDG_RUNTIME_DIR", path.constData(), 1);
    return QFile::decodeName(path);
}

}  // namespace fw::util
