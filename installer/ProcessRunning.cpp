/*
 * Searches every numeric /proc entry for a process whose executable link target or first
 * command-line argument matches the name, stopping at the first match. Matching ignores letter
 * case and compares either the whole text or its last path component, taking either kind of slash
 * as a separator.
 */
#include "installer/ProcessRunning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

bool matches(const QString& field, const QString& name) {
    if (field.isEmpty())
        return false;
    if (field.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    // A compatibility layer shows Windows paths, with backslashes.
    const qsizetype separator = std::max(field.lastIndexOf(u'/'), field.lastIndexOf(u'\\'));
    // With no separator, both searches give -1, so the slice starts at 0 and compares the whole
    // field again.
    return field.sliced(separator + 1).compare(name, Qt::CaseInsensitive) == 0;
}

QString firstArgument(const QString& processFolder) {
    QFile file(processFolder + u"/cmdline"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    // cmdline separates arguments with NUL bytes; the text up to the first one is the program as
    // it was started.
    const qsizetype end = content.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? content : content.left(end));
}

}  // namespace

bool ProcessRunning(const QString& name) {
    if (name.isEmpty())
        return false;
    const QDir proc(u"/proc"_s);
    if (!proc.exists())
        return false;
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        entry.toInt(&isProcess);
        if (!isProcess)
            continue;
        const QString folder = proc.filePath(entry);
        if (matches(QFileInfo(folder + u"/exe"_s).symLinkTarget(), name) ||
            matches(firstArgument(folder), name))
            return true;
    }
    return false;
}

}  // namespace pendrako
