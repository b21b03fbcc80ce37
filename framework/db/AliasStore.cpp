/*
 * Keeps database aliases as named lists of "KEY=value" lines in a sectioned text file. parse
 * builds a store line by line, and put and indexOf keep one alias per name, ignoring case.
 * serialize writes the aliases back in their order, and save writes the file through QSaveFile.
 * Alias::parameter reads values back by key.
 */
#include "framework/db/AliasStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "framework/util/SettingsFolders.h"

using namespace Qt::StringLiterals;

namespace fw::db {

QString Alias::driver() const {
    return parameter(u"TYPE"_s);
}

// The prefix includes the '=', so "TYPE" does not match a "TYPEX=..." line. The loop does not stop
// at a match, so a repeated key answers its last value. A missing key answers an empty string. The
// match is case-sensitive.
QString Alias::parameter(const QString& parameterName) const {
    const QString prefix = parameterName + QLatin1Char('=');
    QString value;
    for (const QString& line : parameters) {
        if (line.startsWith(prefix))
            value = line.mid(prefix.size());
    }
    return value;
}

QString AliasStore::defaultFilePath() {
    return QDir(fw::util::MachineSettingsFolder()).filePath(u"aliases.conf"_s);
}

// A missing or unreadable file gives an empty store, not an error.
AliasStore AliasStore::load(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

// Example: "[A]\nTYPE=MSSQL\n[a]\nX=1" yields one alias. It is named "a" and holds only "X=1",
// because put finds "A" without regard to case and replaces it.
AliasStore AliasStore::parse(const QString& text) {
    AliasStore store;
    // Stays -1 until the first section, so lines before any section are dropped.
    qsizetype current = -1;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Splitting on '\n' and then dropping a trailing '\r' reads both LF and CRLF files.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A repeated section starts the alias afresh: the later one wins.
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            store.put(Alias{name, {}});
            current = store.indexOf(name);
            continue;
        }
        // Lines without '=' are dropped; kept lines are stored trimmed.
        if (current >= 0 && trimmed.contains(QLatin1Char('=')))
            store.m_aliases[current].parameters << trimmed;
    }
    return store;
}

// Sections are separated by a blank line, which parse skips, so reading the text back gives the
// same aliases.
QString AliasStore::serialize() const {
    QString text;
    for (const Alias& alias : m_aliases) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + alias.name + u"]\n"_s;
        for (const QString& line : alias.parameters)
            text += line + QLatin1Char('\n');
    }
    return text;
}

// Creates the folder first. QSaveFile replaces the target only on a successful commit. The answer
// is false when opening or committing fails.
bool AliasStore::save(const QString& filePath) const {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(serialize().toUtf8());
    return file.commit();
}

qsizetype AliasStore::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < m_aliases.size(); ++i) {
        if (m_aliases[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<Alias> AliasStore::find(const QString& name) const {
    const qsizetype index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    return m_aliases[index];
}

// A replaced alias keeps its position in the list; a new one goes to the end.
void AliasStore::put(const Alias& alias) {
    const qsizetype index = indexOf(alias.name);
    if (index < 0)
        m_aliases << alias;
    else
        m_aliases[index] = alias;
}

bool AliasStore::remove(const QString& name) {
    const qsizetype index = indexOf(name);
    if (index < 0)
        return false;
    m_aliases.removeAt(index);
    return true;
}

}  // namespace fw::db
