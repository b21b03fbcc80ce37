#include "framework/db/WorkObjectRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "framework/db/Connections.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"
#include "framework/util/SystemHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::db {

using fw::util::Registry;
using fw::util::RootKey;

namespace {

const QString kTablePrefix = u"Quorvial_Tmp"_s;
const QString kViewPrefix = u"vQuorvial"_s;
const QString kView = u"View"_s;
const QString kDatabase = u"Database"_s;
const QString kHost = u"Host"_s;
const QString kProcessId = u"ProcessId"_s;
const QString kProcessStart = u"ProcessStart"_s;

QString recordsKey() {
    return SettingsKeyPath(u"Quorvial\\WorkObjects"_s);
}

// Where records may be written: the machine's root first, so that any user's session on this
// machine finds them, then the user's.
QList<RootKey> writableRoots() {
    QList<RootKey> roots;
    if (Registry::canWriteRoot(RootKey::LocalMachine))
        roots << RootKey::LocalMachine;
    if (Registry::canWriteRoot(RootKey::CurrentUser))
        roots << RootKey::CurrentUser;
    return roots;
}

bool isWorkObjectName(const QString& name, const QString& prefix) {
    static const QRegularExpression number(u"^[0-9]+$"_s);
    return name.startsWith(prefix) && number.match(QStringView(name).mid(prefix.size())).hasMatch();
}

QByteArray readProcFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

WorkObjectRegistry::WorkObjectRegistry(QString database) : m_database(std::move(database)) {}

WorkObjectRegistry WorkObjectRegistry::forAlias(const QString& alias) {
    return WorkObjectRegistry(GetAliasParam(alias, u"SERVER NAME"_s) + QLatin1Char('|') +
                              GetAliasParam(alias, u"DATABASE NAME"_s));
}

QString WorkObjectRegistry::tableName(qint64 handle) {
    return kTablePrefix + QString::number(handle);
}

QString WorkObjectRegistry::viewName(qint64 handle) {
    return kViewPrefix + QString::number(handle);
}

void WorkObjectRegistry::add(const Record& record) {
    const QList<RootKey> roots = writableRoots();
    if (roots.isEmpty())
        throw fw::RegistryError(u"No se pueden guardar los objetos de trabajo."_s);
    Registry registry(roots.first());
    if (!registry.openKey(recordsKey() + QLatin1Char('\\') + record.table, true))
        throw fw::RegistryError(u"No se pueden guardar los objetos de trabajo."_s);
    // One transaction: a start waits for the disk once, and no half record is ever read.
    registry.writeStrings({{kView, record.view},
                           {kDatabase, m_database},
                           {kHost, record.host},
                           {kProcessId, QString::number(record.processId)},
                           {kProcessStart, record.processStart}});
}

void WorkObjectRegistry::remove(const QString& table) {
    for (const RootKey root : writableRoots())
        Registry(root).deleteKey(recordsKey() + QLatin1Char('\\') + table);
}

QList<WorkObjectRegistry::Record> WorkObjectRegistry::records() const {
    QList<Record> records;
    // Every root that can be read: a user who may not write the machine's settings still sees
    // the sessions recorded there.
    for (const RootKey root : {RootKey::LocalMachine, RootKey::CurrentUser}) {
        Registry registry(root);
        if (!registry.openKeyReadOnly(recordsKey()))
            continue;
        const QStringList tables = registry.subKeyNames();
        for (const QString& table : tables) {
            if (!registry.openKeyReadOnly(recordsKey() + QLatin1Char('\\') + table) ||
                registry.readString(kDatabase) != m_database)
                continue;
            const Record record{table, registry.readString(kView), registry.readString(kHost),
                                registry.readString(kProcessId).toLongLong(),
                                registry.readString(kProcessStart)};
            if (isWorkObjectName(record.table, kTablePrefix) &&
                isWorkObjectName(record.view, kViewPrefix))
                records << record;
        }
    }
    return records;
}

QList<WorkObjectRegistry::Record> WorkObjectRegistry::orphaned() const {
    const QString host = fw::util::LocalComputerName();
    QList<Record> orphans;
    for (const Record& record : records()) {
        // A process id is used again once its process has ended, by a process that began
        // later: only the same id with the same start is the recording process.
        if (record.host == host && processStart(record.processId) != record.processStart)
            orphans << record;
    }
    return orphans;
}

QStringList WorkObjectRegistry::liveHosts() const {
    const QString host = fw::util::LocalComputerName();
    QStringList hosts;
    for (const Record& record : records()) {
        const bool running =
            record.host != host || processStart(record.processId) == record.processStart;
        if (running && !hosts.contains(record.host, Qt::CaseInsensitive))
            hosts << record.host;
    }
    hosts.sort(Qt::CaseInsensitive);
    return hosts;
}

WorkObjectRegistry::Record WorkObjectRegistry::ofThisProcess(const QString& table,
                                                             const QString& view) {
    const qint64 id = QCoreApplication::applicationPid();
    return Record{table, view, fw::util::LocalComputerName(), id, processStart(id)};
}

// Field 22 of /proc/<pid>/stat counts clock ticks from the boot, which the boot id names; the
// name in field 2 is in parentheses and may hold blanks and parentheses itself.
QString WorkObjectRegistry::processStart(qint64 processId) {
    if (processId <= 0)
        return {};
    const QByteArray stat = readProcFile(u"/proc/%1/stat"_s.arg(processId));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    constexpr qsizetype kStartTime = 22 - 3;  // fields counted from the state, field 3
    if (fields.size() <= kStartTime)
        return {};
    const QByteArray boot = readProcFile(u"/proc/sys/kernel/random/boot_id"_s).trimmed();
    return QString::fromLatin1(boot + ':' + fields[kStartTime]);
}

}  // namespace fw::db
