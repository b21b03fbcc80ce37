/*
 * Decides whether some other process has a file in use by comparing files by device and inode
 * rather than by path, so every name of the same file counts. It first scans the kernel's lock
 * table for a lock on that identity held by any process but this one. It then walks every other
 * process's open descriptors for one opened with write access. Both scans only read /proc, and
 * anything unreadable is skipped, so a failed read counts as not in use.
 */
#include "installer/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

// The identity of a file as the kernel sees it; two paths to the same file give equal values.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Follows symbolic links, as stat does; fails for a missing or unreachable path and leaves out
// unchanged.
bool identify(const QByteArray& path, FileIdentity& out) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    out = {status.st_dev, status.st_ino};
    return true;
}

// A line of /proc/locks: "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF", with "->" after
// the number for a waiting request. The device is hexadecimal major:minor, the inode decimal.
bool lockedInProcLocks(const FileIdentity& file, qint64 ownProcess) {
    QFile locks(u"/proc/locks"_s);
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = locks.readAll();
    for (const QByteArray& line : content.split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        // A waiting request is skipped: its arrow in field 1 would shift every later field by one.
        if (fields.size() > 1 && fields.at(1) == "->")
            continue;
        if (fields.size() < 6)
            continue;
        // Field 5 is major:minor:inode; for example, 08:01:5678 gives device 8,1 and inode 5678.
        const QList<QByteArray> where = fields.at(5).split(':');
        if (where.size() != 3)
            continue;
        bool majorOk = false, minorOk = false, inodeOk = false;
        const unsigned major = where.at(0).toUInt(&majorOk, 16);
        const unsigned minor = where.at(1).toUInt(&minorOk, 16);
        const qulonglong inode = where.at(2).toULongLong(&inodeOk);
        if (!majorOk || !minorOk || !inodeOk)
            continue;
        if (makedev(major, minor) != file.device || inode != file.inode)
            continue;
        // Locks tied to an open file rather than a process show -1: they may be anyone's.
        if (fields.at(4).toLongLong() != ownProcess)
            return true;
    }
    return false;
}

bool openForWritingElsewhere(const FileIdentity& file, qint64 ownProcess) {
    const QDir proc(u"/proc"_s);
    const QStringList processes = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool isProcess = false;
        const qint64 id = process.toLongLong(&isProcess);
        if (!isProcess || id == ownProcess)
            continue;
        const QDir descriptors(proc.filePath(process + u"/fd"_s));
        const QStringList numbers =
            descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& number : numbers) {
            FileIdentity open;
            // stat on a /proc/<pid>/fd entry follows the link to the open file itself, so its
            // identity compares directly with the target's.
            if (!identify(QFile::encodeName(descriptors.filePath(number)), open) || !(open == file))
                continue;
            QFile info(proc.filePath(process + u"/fdinfo/"_s + number));
            if (!info.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : info.readAll().split('\n')) {
                if (!line.startsWith("flags:"))
                    continue;
                bool ok = false;
                // fdinfo flags are octal. For example, 0100002 masked with O_ACCMODE gives O_RDWR
                // and counts as writing, while 0100000 gives O_RDONLY and does not.
                const int flags = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok && (flags & O_ACCMODE) != O_RDONLY)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

bool IsFileLocked(const QString& path) {
    FileIdentity file;
    // An empty path, or one that cannot be stat'ed, counts as not locked.
    if (path.isEmpty() || !identify(QFile::encodeName(path), file))
        return false;
    const qint64 ownProcess = ::getpid();
    return lockedInProcLocks(file, ownProcess) || openForWritingElsewhere(file, ownProcess);
}

}  // namespace pendrako
