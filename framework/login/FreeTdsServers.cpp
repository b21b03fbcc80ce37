/*
 * Lists the server names FreeTDS is configured with. configFiles picks the files, configured reads
 * each readable one, and parse takes the bracketed section names out of its text. Names are merged
 * across files without repeating any.
 */
#include "framework/login/FreeTdsServers.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace fw::login {

namespace {

// Empty names are dropped, and a name already present in any letter case keeps its first spelling.
void addOnce(QStringList& names, const QString& name) {
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
        names << name;
}

}  // namespace

QStringList FreeTdsServers::parse(const QString& text) {
    QStringList names;
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        // Only a whole trimmed line in brackets counts, so comment lines fail this test; "[ srv ]"
        // gives "srv".
        if (!line.startsWith(u'[') || !line.endsWith(u']'))
            continue;
        const QString name = line.sliced(1, line.size() - 2).trimmed().toString();
        if (name.compare(u"global"_s, Qt::CaseInsensitive) != 0)
            addOnce(names, name);
    }
    return names;
}

QStringList FreeTdsServers::configFiles() {
    const QString named = qEnvironmentVariable("FREETDSCONF");
    if (!named.isEmpty())
        return {named};
    return {QDir::home().filePath(u".freetds.conf"_s), u"/etc/freetds/freetds.conf"_s};
}

QStringList FreeTdsServers::configured() {
    QStringList names;
    for (const QString& path : configFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& name : parse(QString::fromUtf8(file.readAll())))
            addOnce(names, name);
    }
    return names;
}

}  // namespace fw::login
