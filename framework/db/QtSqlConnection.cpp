/*
 * Implements Connection over Qt's SQL module with two paths chosen from the dialect's driver: a
 * database file opened with QSQLITE, and a server reached through QODBC with a FreeTDS connection
 * string. Statement calls throw until open has succeeded. On the embedded path, statements lose
 * their owner prefix and parameterless ones are cached by shape as compiled queries. Reads go
 * through SqliteQueries on the raw handle, and the file's device and inode are checked against
 * those recorded at open. Every failure goes through raise, which builds server errors from
 * diagnostics and embedded ones from the extended result code.
 */
#include "framework/db/QtSqlConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "framework/db/EmbeddedEngineErrors.h"
#include "framework/db/EngineDiagnostics.h"
#include "framework/db/OwnerPrefix.h"
#include "framework/db/SpanishCollation.h"
#include "framework/db/StatementShape.h"
#include "framework/db/UnicodeLike.h"
#include "framework/util/ApplicationProvider.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Prefers the database's own text, then the combined text, then the driver's.
QString engineText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (text.isEmpty())
        text = error.driverText();
    return text.trimmed();
}

// Every database file of the engine begins with these 16 bytes.
bool hasDatabaseHeader(const QString& path) {
    QFile file(path);
    // The 16 compared bytes include the string's terminating zero. A file shorter than 16 bytes,
    // an empty one included, fails the comparison.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

}  // namespace

std::unique_ptr<Connection> CreateConnection(const QString& connectionName,
                                             const ConnectionParameters& parameters) {
    return std::make_unique<QtSqlConnection>(connectionName, parameters);
}

QtSqlConnection::QtSqlConnection(const QString& connectionName,
                                 const ConnectionParameters& parameters)
    : m_connectionName(u"fw.db."_s + connectionName),
      m_parameters(parameters),
      m_dialect(SqlDialect::forDriver(parameters.driver)) {
    // An unknown driver throws before anything is registered with Qt.
    if (!m_dialect)
        throw DatabaseError(
            u"El controlador de base de datos \"%1\" no existe."_s.arg(parameters.driver));
    m_embedded = m_dialect->driverName() == u"SQLITE"_s;
}

QtSqlConnection::~QtSqlConnection() {
    // close drops every query first, because removeDatabase expects nothing to still use the
    // connection.
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase QtSqlConnection::database() const {
    // false fetches the registered connection without opening it.
    return QSqlDatabase::database(m_connectionName, false);
}

QString QtSqlConnection::odbcConnectionString(const ConnectionParameters& p) {
    // Each value is braced and any "}" in it is doubled, so "a}b" becomes "{a}}b}". A ";" inside a
    // password therefore cannot end the value.
    auto braced = [](const QString& value) {
        return QLatin1Char('{') + QString(value).replace(QLatin1Char('}'), u"}}"_s) +
               QLatin1Char('}');
    };
    // "host,port" names a port as SQL Server clients write it; FreeTDS wants it apart.
    QString server = p.serverName;
    QString port;
    // For example, "srv, 1433" gives server "srv" and port "1433". Without a comma, no PORT is
    // written.
    if (const qsizetype comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    QString text = u"DRIVER={FreeTDS};SERVER="_s + braced(server);
    if (!port.isEmpty())
        text += u";PORT="_s + braced(port);
    return text + u";DATABASE="_s + braced(p.databaseName) + u";UID="_s + braced(p.userName) +
           u";PWD="_s + braced(p.password) + u";APP="_s + braced(p.applicationName) + u";WSID="_s +
           braced(p.hostName) + u";TDS_Version=7.4;ClientCharset=UTF-8"_s;
}

void QtSqlConnection::open() {
    if (isOpen())
        return;
    // Qt loads its database drivers as plugins, and only inside an application.
    fw::util::RequireApplication();
    // A name still registered after close is reused rather than added again.
    QSqlDatabase db =
        QSqlDatabase::contains(m_connectionName)
            ? database()
            : QSqlDatabase::addDatabase(m_embedded ? u"QSQLITE"_s : u"QODBC"_s, m_connectionName);
    if (!db.isValid())
        throw DatabaseError(
            u"No está instalado el controlador de Qt para \"%1\"."_s.arg(m_parameters.driver));
    if (m_embedded)
        openEmbedded(db);
    else
        openServer(db);
}

void QtSqlConnection::openEmbedded(QSqlDatabase& db) {
    const QString path = m_parameters.databaseName;
    // Opening a missing file would create an empty database and every lookup would then fail
    // with a confusing message; refuse it instead.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw DatabaseError(u"No existe el fichero de base de datos \"%1\"."_s.arg(path));
    // The engine would take an empty file for a new database and write into it at the first
    // statement, and another file it reports only when first read: look before opening.
    if (!hasDatabaseHeader(path))
        throw DatabaseError(u"El fichero \"%1\" no es una base de datos."_s.arg(path));
    db.setDatabaseName(path);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(m_parameters.busyTimeoutMs));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // No handle exists yet, so the plain error is built without looking up statements.
        throw EmbeddedEngineErrors::plainError(error.nativeErrorCode().toInt(), engineText(error));
    }
    const QVariant handle = db.driver()->handle();
    // The collation and the LIKE function are installed on the raw handle. If the handle is not a
    // sqlite3*, or either install fails, the database is closed and the open fails.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !SpanishCollation::install(db) ||
        !UnicodeLike::install(db)) {
        db.close();
        throw DatabaseError(u"No se ha podido preparar la base de datos \"%1\"."_s.arg(path));
    }
    // The handle is owned by Qt's driver; close clears it before the database closes.
    m_handle = *static_cast<sqlite3* const*>(handle.constData());
    m_queries = std::make_unique<SqliteQueries>(m_handle);
    struct stat info {};
    // Recorded so that ensureFileStillPresent can tell the opened file from another one at the
    // same path.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
    QSqlQuery pragma(db);
    // SQLite starts each connection with foreign key enforcement off, so it is switched on here.
    pragma.exec(u"PRAGMA foreign_keys = ON"_s);
}

void QtSqlConnection::openServer(QSqlDatabase& db) {
    db.setDatabaseName(odbcConnectionString(m_parameters));
    // Long descriptions must not be cut at the driver's default text size.
    db.setConnectOptions(u"SQL_ATTR_LOGIN_TIMEOUT=10"_s);
    // A failed login becomes a server engine error built from its diagnostics.
    if (!db.open())
        raise(db.lastError());
    QSqlQuery textSize(db);
    if (!textSize.exec(u"SET TEXTSIZE 2147483647"_s))
        raise(textSize.lastError());
}

void QtSqlConnection::close() {
    // The cached queries, SqliteQueries and the handle go before the database closes. The Qt
    // connection stays registered, so a later open reuses it.
    m_statements.clear();
    m_plain.reset();
    // Compiled statements would keep the engine from closing the file.
    m_queries.reset();
    m_handle = nullptr;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase db = database();
    if (db.isOpen()) {
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
}

void QtSqlConnection::raise(const QSqlError& error, const QString& sql,
                            const QVariantMap& parameters) {
    // Server errors ignore the statement and its parameters.
    if (!m_embedded)
        throw ServerEngineError(error);
    int code = error.nativeErrorCode().toInt();
    // The driver may give the primary result code only; the engine keeps the extended one.
    if (m_handle) {
        const int extended = sqlite3_extended_errcode(m_handle);
        // The extended code replaces the driver's only when its low byte matches the driver's
        // code. For example, driver code 19 with extended 2067 (2067 & 0xFF = 19) gives 2067.
        if ((extended & 0xFF) == (code & 0xFF))
            code = extended;
    }
    // Without SqliteQueries, for example after a failed open, the plain error is raised.
    if (!m_queries)
        throw EmbeddedEngineErrors::plainError(code, engineText(error));
    throw EmbeddedEngineErrors(*m_queries).errorOf(code, engineText(error), sql, parameters);
}

bool QtSqlConnection::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

void QtSqlConnection::ensureFileStillPresent() const {
    if (!m_embedded)
        return;
    struct stat info {};
    const QByteArray path = QFile::encodeName(m_parameters.databaseName);
    // A path that no longer stats, or that now names another file with a different device or
    // inode, counts as gone. This covers a file moved onto the path after open.
    if (::stat(path.constData(), &info) != 0 || info.st_dev != m_device || info.st_ino != m_inode)
        throw DatabaseError(u"El fichero de base de datos \"%1\" ya no está disponible."_s.arg(
            m_parameters.databaseName));
}

QSqlQuery& QtSqlConnection::run(const QString& text, const QVariantMap& parameters) {
    if (!isOpen())
        throw DatabaseError(u"La conexión con la base de datos no está abierta."_s);
    ensureFileStillPresent();
    const QString sql = m_embedded ? WithoutOwnerPrefix(text) : text;
    // Only parameterless embedded statements are cached. Statements whose shapes share one text
    // reuse one compiled query, with the shape's values bound by position.
    if (m_embedded && parameters.isEmpty()) {
        if (const std::optional<StatementShape> shape = StatementShape::of(sql)) {
            std::shared_ptr<QSqlQuery>& statement = m_statements[shape->text];
            if (!statement) {
                // The lookup above has already inserted an empty entry, so the size counts the new
                // shape. Once the cache exceeds the limit, it is emptied and the statement runs
                // again into the empty cache.
                if (m_statements.size() > kMaxCachedStatements) {
                    m_statements.clear();
                    return run(sql, parameters);
                }
                statement = std::make_shared<QSqlQuery>(database());
                statement->setForwardOnly(true);
                if (!statement->prepare(shape->text)) {
                    const QSqlError error = statement->lastError();
                    // Removes the failed entry so that no empty pointer stays cached.
                    m_statements.remove(shape->text);
                    raise(error, sql, parameters);
                }
            }
            for (qsizetype i = 0; i < shape->values.size(); ++i)
                statement->bindValue(int(i), shape->values[i]);
            if (!statement->exec()) {
                const QSqlError error = statement->lastError();
                // Resets the cached query so it can run again later.
                statement->finish();
                raise(error, sql, parameters);
            }
            return *statement;
        }
    }
    // Every other statement replaces the previous plain query.
    m_plain = std::make_unique<QSqlQuery>(database());
    m_plain->setForwardOnly(true);
    if (parameters.isEmpty()) {
        if (!m_plain->exec(sql))
            raise(m_plain->lastError(), sql, parameters);
        return *m_plain;
    }
    if (!m_plain->prepare(sql))
        raise(m_plain->lastError(), sql, parameters);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        m_plain->bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!m_plain->exec())
        raise(m_plain->lastError(), sql, parameters);
    return *m_plain;
}

void QtSqlConnection::execute(const QString& sql, const QVariantMap& parameters) {
    // Finishing the query and dropping it means no statement stays active after execute.
    run(sql, parameters).finish();
    m_plain.reset();
}

Dataset QtSqlConnection::select(const QString& sql, const QVariantMap& parameters) {
    // Embedded reads skip run and go through SqliteQueries, with the owner prefix removed and the
    // parameters passed as given.
    if (m_embedded) {
        if (!isOpen() || !m_queries)
            throw DatabaseError(u"La conexión con la base de datos no está abierta."_s);
        ensureFileStillPresent();
        return m_queries->select(WithoutOwnerPrefix(sql), parameters);
    }
    QSqlQuery& query = run(sql, parameters);
    // Statements are reset when the rows are read, so none keeps a table locked.
    struct Finish {
        QSqlQuery& query;
        QtSqlConnection& connection;
        // Runs on every exit, including the throw from raise below, so the statement is always
        // reset and the plain query released.
        ~Finish() {
            query.finish();
            connection.m_plain.reset();
        }
    } finish{query, *this};
    const QSqlRecord record = query.record();
    QList<Field> fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        Field field;
        field.name = column.name();
        field.type = column.metaType();
        // The driver names only the table, which is no expression to order by: the origin
        // stays empty and grids order by the field name.
        fields << field;
    }
    std::vector<Dataset::Row> rows;
    const int count = record.count();
    while (query.next()) {
        Dataset::Row row(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row[size_t(i)] = query.value(i);
        rows.push_back(std::move(row));
    }
    // An error met while stepping through the rows is raised after the loop.
    if (query.lastError().isValid())
        raise(query.lastError());
    return Dataset(std::move(fields), std::move(rows));
}

std::unique_ptr<BoundStatement> QtSqlConnection::prepare(const QString& sql) {
    // Server connections give no bound statement, so callers get nullptr.
    if (!m_embedded)
        return nullptr;
    if (!isOpen() || !m_handle)
        throw DatabaseError(u"La conexión con la base de datos no está abierta."_s);
    // Checked here and at the commit rather than at every run: rows written into a removed
    // file are lost with the transaction, which the commit then reports.
    ensureFileStillPresent();
    return std::make_unique<BoundStatement>(m_handle, WithoutOwnerPrefix(sql));
}

void QtSqlConnection::beginTransaction() {
    if (!isOpen())
        throw DatabaseError(u"La conexión con la base de datos no está abierta."_s);
    ensureFileStillPresent();
    QSqlDatabase db = database();
    if (!db.transaction())
        raise(db.lastError());
    // The flag is set only after the transaction has started.
    m_inTransaction = true;
}

void QtSqlConnection::commit() {
    // Checks the file first so that a commit into a removed file fails. After a failed commit,
    // m_inTransaction stays true.
    ensureFileStillPresent();
    QSqlDatabase db = database();
    if (!db.commit())
        raise(db.lastError());
    m_inTransaction = false;
}

void QtSqlConnection::rollback() {
    QSqlDatabase db = database();
    const bool rolledBack = db.rollback();
    // The flag clears even when the rollback fails, before raise throws.
    m_inTransaction = false;
    if (!rolledBack)
        raise(db.lastError());
}

}  // namespace fw::db
