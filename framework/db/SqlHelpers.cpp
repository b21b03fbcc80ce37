/*
 * Reaches the session's databases by alias name. SessionDatabase finds a database and connects it
 * on first use, and the dialect, statement and query helpers all go through it, defaulting to the
 * main alias. ConfigureSession prepares a connection in a fixed order: isolation, the login's
 * language, the dialect's session settings, then day-month-year date order. The transaction
 * helpers act on the main database only when it is an SQL database.
 */
#include "framework/db/SqlHelpers.h"

#include "framework/db/BoundStatement.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/TraceChannel.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Null when the main alias is not an SQL database, which makes the three transaction helpers do
// nothing. IsSQLDatabase may connect it first, so the lookup after it finds the connection.
Database* mainDatabaseForTransactions() {
    const QString& main = GlobalDataBase().MainAlias;
    return IsSQLDatabase(main) ? DatabaseSession::instance().findDatabase(main) : nullptr;
}

}  // namespace

const SqlDialect& DialectOf(const QString& databaseName) {
    // Throws rather than return null, so callers can hold the dialect by reference.
    Database* database = SessionDatabase(databaseName);
    if (!database)
        throw DatabaseError(u"No hay conexión con la base de datos \"%1\"."_s.arg(databaseName));
    return database->dialect();
}

const SqlDialect& MainDialect() {
    return DialectOf(GlobalDataBase().MainAlias);
}

Database* SessionDatabase(const QString& databaseName) {
    DatabaseSession& session = DatabaseSession::instance();
    if (Database* database = session.findDatabase(databaseName))
        return database;
    // Looked up again because connecting registers the database with the session; still null if
    // that did not happen.
    ConnectNamedDatabase(databaseName);
    return session.findDatabase(databaseName);
}

void ExecSQLText(const QString& sql) {
    ExecSQLOn(GlobalDataBase().MainAlias, sql);
}

void ExecSQLOn(const QString& databaseName, const QString& sql) {
    TCQuery query(databaseName);
    query.setSQL(sql);
    query.ExecScript();
}

std::unique_ptr<TCQuery> OpenSQLText(const QString& sql) {
    return OpenSQLOn(GlobalDataBase().MainAlias, sql);
}

std::unique_ptr<TCQuery> OpenSQLOn(const QString& databaseName, const QString& sql) {
    // The query comes back already open, owned by the caller.
    auto query = std::make_unique<TCQuery>(databaseName);
    query->setSQL(sql);
    query->open();
    return query;
}

std::unique_ptr<BoundStatement> PrepareMainStatement(const QString& sql) {
    const QString& main = GlobalDataBase().MainAlias;
    Database* database = SessionDatabase(main);
    if (!database)
        throw DatabaseError(u"No hay conexión con la base de datos \"%1\"."_s.arg(main));
    std::unique_ptr<BoundStatement> statement = database->connection().prepare(sql);
    // Only a prepared statement is traced; a null one is returned as it is.
    if (statement) {
        fw::util::TraceText(u"Prepare: "_s + main);
        fw::util::TraceText(sql);
    }
    return statement;
}

void RefreshKeepingPosition(TCQuery& query) {
    // Rows before the record may have come or gone meanwhile: it is found by its values.
    const Dataset::RecordKey key = query.dataset().recordKey();
    query.close();
    query.open();
    if (!query.dataset().gotoRecordKey(key))
        query.dataset().first();
}

bool SQLObjectExists(const QString& name) {
    const QString& main = GlobalDataBase().MainAlias;
    const auto query = OpenSQLOn(main, DialectOf(main).objectExistsQuery(name));
    // The dialect's query answers a row only when the object exists, so any row means true.
    return !query->dataset().isEmpty();
}

void CheckLoginLanguage(const QString& databaseName) {
    const SqlDialect& dialect = DialectOf(databaseName);
    QString login = GlobalDataBase().UserName;
    // An empty user name falls back to the "sa" login.
    if (login.isEmpty())
        login = u"sa"_s;
    const QString languageQuery = dialect.loginLanguageQuery(login);
    // An empty query means the engine has no logins, so there is nothing to check.
    if (languageQuery.isEmpty())
        return;
    QString language;
    {
        const auto query = OpenSQLOn(databaseName, languageQuery);
        if (!query->dataset().isEmpty())
            language = query->dataset().value(u"OstravelLang"_s).toString();
    }
    // Upper-casing lets either name match in any letter case, such as "español".
    const QString upper = language.toUpper();
    if (upper == u"SPANISH"_s || upper == u"ESPAÑOL"_s)
        return;
    // A failure of both attempts is swallowed, and the session goes on in the login's current
    // language.
    try {
        ExecSQLOn(databaseName, dialect.setDefaultLanguageStatement(login, u"Spanish"_s));
    } catch (const fw::Error&) {
        // Servers installed in Spanish know the language only by its own name.
        try {
            ExecSQLOn(databaseName, dialect.setDefaultLanguageStatement(login, u"Español"_s));
        } catch (const fw::Error&) {
        }
    }
}

void ConfigureSession(const QString& databaseName) {
    const SqlDialect& dialect = DialectOf(databaseName);
    if (const QString isolation = dialect.isolationStatement(); !isolation.isEmpty())
        ExecSQLOn(databaseName, isolation);
    CheckLoginLanguage(databaseName);
    for (const QString& statement : dialect.sessionSettingStatements())
        ExecSQLOn(databaseName, statement);
    // The date order is set for every engine, after all the statements have run.
    fw::util::SetDateOrderDMY(true);
}

bool IsSQLDatabase(const QString& databaseName) {
    const Database* database = SessionDatabase(databaseName);
    return database && database->isSQLDatabase();
}

void BeginMainTransaction() {
    if (Database* database = mainDatabaseForTransactions())
        database->connection().beginTransaction();
}

void CommitMainTransaction() {
    if (Database* database = mainDatabaseForTransactions())
        database->connection().commit();
}

void RollbackMainTransaction() {
    if (Database* database = mainDatabaseForTransactions())
        database->connection().rollback();
}

}  // namespace fw::db
