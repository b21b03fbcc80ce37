#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fw::db {

// The work objects that declaration sessions of this machine make in a database, kept in the
// settings store from just before they are made until they are dropped. A process killed
// outright leaves its record behind, and the next session drops what it names. A record names
// its process by host, process id and start time, so that a running session, and any session
// of another workstation sharing the store, keeps its objects.
class WorkObjectRegistry {
public:
    struct Record {
        QString table;
        QString view;
        QString host;
        qint64 processId = 0;
        QString processStart;
    };

    // The records of one database, named by its server and database.
    explicit WorkObjectRegistry(QString database);
    // The records of the database an alias names.
    static WorkObjectRegistry forAlias(const QString& alias);

    // In the machine's settings where this user may write them, else in the user's. Raises
    // fw::RegistryError when neither takes the record.
    void add(const Record& record);
    void remove(const QString& table);
    // A record naming anything but a session's work table and view is skipped: what it names
    // goes into drop statements.
    QList<Record> records() const;
    // The records of processes of this host that have ended.
    QList<Record> orphaned() const;
    // The hosts whose sessions still use the database, each once, in alphabetical order: a
    // record of this host counts while its process runs, one of another host while it stands.
    // The embedded engine keeps no list of connections; these records take its place.
    QStringList liveHosts() const;

    // "Quorvial_Tmp" and "vQuorvial" followed by the session's number.
    static QString tableName(qint64 handle);
    static QString viewName(qint64 handle);

    // The record of the running process for these objects.
    static Record ofThisProcess(const QString& table, const QString& view);
    // When the process began, as boot and start time; empty when it does not run.
    static QString processStart(qint64 processId);

private:
    QString m_database;
};

}  // namespace fw::db
