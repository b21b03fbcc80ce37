#include "framework/db/DatabaseSession.h"

#include <QCoreApplication>
#include <QDir>

#include "framework/db/GlobalDataBase.h"
#include "framework/util/SettingsFolders.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Whether the running application closes the connections when it ends. It stays set until that
// application is gone: a routine added while Qt runs them waits for ever on Qt's own lock.
bool closingWithTheApplication = false;
QMetaObject::Connection applicationGone;

void CloseWithTheApplication() {
    DatabaseSession::instance().closeAll();
}

}  // namespace

DatabaseSession& DatabaseSession::instance() {
    static DatabaseSession session;
    // Qt's driver registry is gone by the time statics are destroyed: connections still open
    // when the application ends are closed while it still exists.
    if (!closingWithTheApplication && QCoreApplication::instance() != nullptr) {
        closingWithTheApplication = true;
        qAddPostRoutine(CloseWithTheApplication);
        applicationGone = QObject::connect(QCoreApplication::instance(), &QObject::destroyed,
                                           [] { closingWithTheApplication = false; });
    }
    return session;
}

void DatabaseSession::LeaveApplication() {
    if (!closingWithTheApplication)
        return;
    closingWithTheApplication = false;
    qRemovePostRoutine(CloseWithTheApplication);
    // The caller's application may outlive this code.
    QObject::disconnect(applicationGone);
}

AliasStore& DatabaseSession::aliases() {
    if (!m_aliases)
        m_aliases = AliasStore::load();
    return *m_aliases;
}

void DatabaseSession::reloadAliases() {
    m_aliases = AliasStore::load();
}

std::optional<Alias> DatabaseSession::findAlias(const QString& name) {
    if (auto alias = aliases().find(name))
        return alias;
    if (name.compare(GlobalDataBase().MainAlias, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString file = QDir(fw::util::MachineSettingsFolder()).filePath(u"Korvella.db"_s);
    return Alias{name, {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + file}};
}

Database* DatabaseSession::findDatabase(const QString& name) {
    const auto it = m_databases.find(name);
    return it == m_databases.end() ? nullptr : it->second.get();
}

Database& DatabaseSession::addDatabase(const QString& name,
                                       std::unique_ptr<Connection> connection) {
    auto database = std::make_unique<Database>(name, std::move(connection));
    Database& added = *database;
    m_databases[name] = std::move(database);
    return added;
}

void DatabaseSession::releaseDatabase(const QString& name) {
    const auto it = m_databases.find(name);
    if (it == m_databases.end())
        return;
    // Taken out first, so a failing close still leaves the session without it.
    std::unique_ptr<Database> database = std::move(it->second);
    m_databases.erase(it);
    database->connection().close();
}

void DatabaseSession::closeAll() {
    while (!m_databases.empty())
        releaseDatabase(m_databases.begin()->first);
}

QStringList DatabaseSession::databaseNames() const {
    QStringList names;
    for (const auto& [name, database] : m_databases)
        names << name;
    return names;
}

}  // namespace fw::db
