#include "framework/util/TemporaryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <mutex>

#include "framework/util/FileNameCodec.h"
#include "framework/util/SettingsFolders.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

std::mutex recordLock;
QStringList recorded;

QString recordFolder() {
    return UserSettingsFolder() + u"/temporales"_s;
}

// The start time of a process in clock ticks since boot: with the id it names one process
// however ids are reused. Empty when the process is gone.
QByteArray startTime(qint64 pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name may hold spaces and parentheses; the fields after it are plain.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // The state is field 3 and the start time field 22.
    constexpr int StartField = 22 - 3;
    return fields.size() > StartField ? fields[StartField] : QByteArray();
}

QString ownRecord() {
    const qint64 pid = QCoreApplication::applicationPid();
    return recordFolder() + u"/%1-%2"_s.arg(pid).arg(QString::fromLatin1(startTime(pid)));
}

// Rewritten whole: it holds a handful of lines.
void saveRecord() {
    const QString path = ownRecord();
    if (recorded.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(recordFolder());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(recorded.join(u'\n').toUtf8() + '\n');
}

void removeOwned(const QString& path) {
    const QByteArray name = FileNameCodec::encode(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || info.st_uid != ::getuid())
        return;
    if (S_ISDIR(info.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(name.constData());
}

}  // namespace

void TemporaryFiles::Remember(const QString& path) {
    const std::lock_guard lock(recordLock);
    recorded << path;
    saveRecord();
}

void TemporaryFiles::Forget(const QString& path) {
    const std::lock_guard lock(recordLock);
    if (recorded.removeOne(path))
        saveRecord();
}

void TemporaryFiles::RemoveStray() {
    const QDir folder(recordFolder());
    const QStringList records = folder.entryList(QDir::Files);
    for (const QString& record : records) {
        const qsizetype dash = record.indexOf(u'-');
        bool isId = false;
        const qint64 pid = record.left(dash).toLongLong(&isId);
        if (dash < 0 || !isId)
            continue;
        const QByteArray started = startTime(pid);
        if (!started.isEmpty() && record.mid(dash + 1) == QString::fromLatin1(started))
            continue;
        QFile file(folder.filePath(record));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList paths =
            QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.close();
        for (const QString& path : paths)
            removeOwned(path);
        file.remove();
    }
}

}  // namespace fw::util
