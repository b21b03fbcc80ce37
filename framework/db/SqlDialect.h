#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace fw::db {

// A column of a table the system creates itself.
struct ColumnDefinition {
    enum class Type { Identity, Varchar };

    QString name;
    Type type = Type::Varchar;
    int width = 0;
};

// The statements whose wording depends on the engine. The server's dialect gives them exactly as
// the pharmacy server expects them; the embedded engine's dialect gives statements that behave
// the same there. Callers ask the connection's dialect and never branch on the engine.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The driver name of the alias file: "MSSQL" or "SQLITE".
    virtual QString driverName() const = 0;

    // Session preparation; an empty text means the engine needs nothing for it.
    virtual QString isolationStatement() const = 0;
    virtual QStringList sessionSettingStatements() const = 0;
    // The login's default language; an empty text means the engine has no logins.
    virtual QString loginLanguageQuery(const QString& login) const = 0;
    virtual QString setDefaultLanguageStatement(const QString& login,
                                                const QString& language) const = 0;

    // "select name from ..." answering a row when the object exists. The name may be qualified
    // by a database name and two dots.
    virtual QString objectExistsQuery(const QString& name) const = 0;
    virtual QString dropViewIfExists(const QString& view) const = 0;
    virtual QString dropTableIfExists(const QString& table) const = 0;
    // May hold several batches separated by "GO" lines.
    virtual QString createTable(const QString& table,
                                const QList<ColumnDefinition>& columns) const = 0;

    // "Delete T" on the server, which needs no FROM.
    virtual QString deleteFrom(const QString& table) const = 0;
    // "IsNull" on the server.
    virtual QString isNullFunction() const = 0;
    virtual QString dateTimeLiteral(const QDateTime& value) const = 0;
    // The first moment of a day, written so that "column >= literal" and "column < literal"
    // compare as date-times however the column's values are written.
    virtual QString dayStartLiteral(const QDate& day) const = 0;

    // Minutes since midnight of a date-time expression, for criteria on times of day.
    virtual QString minutesOfDay(const QString& expression) const = 0;
    // The first (dayEnd false) or last second of a day as the date-time text a range criterion
    // compares a column with, unquoted.
    virtual QString searchDayBound(const QDate& day, bool dayEnd) const = 0;

    // The server pads the shorter text with blanks when it compares two texts. A text
    // expression whose trailing blanks no longer count in "=" and "<>".
    virtual QString trailingBlanksIgnored(const QString& expression) const = 0;
    // The condition that a column of codes equals a code as the server compares them, trailing
    // blanks aside, written so that an index on the column still serves it. Letter case counts
    // on the embedded engine: codes are digits.
    virtual QString codeEquals(const QString& column, const QString& code) const = 0;

    // Whether the engine's planner turns a sub-query that refers to the outer row into a join by
    // itself. An engine that does not runs it again for every row, so statements give it their
    // sums pre-aggregated by key instead.
    virtual bool decorrelatesSubqueries() const = 0;

    // Written after the table name of a SELECT that reads a row to change it: the server then
    // keeps the row locked until the transaction ends.
    virtual QString lockForUpdateHint() const = 0;
    // An engine without row locks has no such hint; inside a transaction it takes its write
    // lock with this statement, which changes nothing, before the row is read. Empty where the
    // hint does the locking.
    virtual QString writeLockStatement(const QString& table, const QString& column) const = 0;

    // Run on the server's master database: the machines whose connections, opened by the
    // product's programs, use one of the product's databases, leaving out the server's own
    // service sessions. Empty where the engine keeps no list of connections; the sessions that
    // the programs record answer instead.
    virtual QString productConnectionsQuery() const = 0;

    static std::unique_ptr<SqlDialect> forDriver(const QString& driverName);
};

class MssqlDialect final : public SqlDialect {
public:
    QString driverName() const override;
    QString isolationStatement() const override;
    QStringList sessionSettingStatements() const override;
    QString loginLanguageQuery(const QString& login) const override;
    QString setDefaultLanguageStatement(const QString& login,
                                        const QString& language) const override;
    QString objectExistsQuery(const QString& name) const override;
    QString dropViewIfExists(const QString& view) const override;
    QString dropTableIfExists(const QString& table) const override;
    QString createTable(const QString& table,
                        const QList<ColumnDefinition>& columns) const override;
    QString deleteFrom(const QString& table) const override;
    QString isNullFunction() const override;
    QString dateTimeLiteral(const QDateTime& value) const override;
    QString dayStartLiteral(const QDate& day) const override;
    QString minutesOfDay(const QString& expression) const override;
    QString searchDayBound(const QDate& day, bool dayEnd) const override;
    QString trailingBlanksIgnored(const QString& expression) const override;
    QString codeEquals(const QString& column, const QString& code) const override;
    bool decorrelatesSubqueries() const override;
    QString lockForUpdateHint() const override;
    QString writeLockStatement(const QString& table, const QString& column) const override;
    QString productConnectionsQuery() const override;
};

class SqliteDialect final : public SqlDialect {
public:
    QString driverName() const override;
    QString isolationStatement() const override;
    QStringList sessionSettingStatements() const override;
    QString loginLanguageQuery(const QString& login) const override;
    QString setDefaultLanguageStatement(const QString& login,
                                        const QString& language) const override;
    QString objectExistsQuery(const QString& name) const override;
    QString dropViewIfExists(const QString& view) const override;
    QString dropTableIfExists(const QString& table) const override;
    QString createTable(const QString& table,
                        const QList<ColumnDefinition>& columns) const override;
    QString deleteFrom(const QString& table) const override;
    QString isNullFunction() const override;
    QString dateTimeLiteral(const QDateTime& value) const override;
    QString dayStartLiteral(const QDate& day) const override;
    QString minutesOfDay(const QString& expression) const override;
    QString searchDayBound(const QDate& day, bool dayEnd) const override;
    QString trailingBlanksIgnored(const QString& expression) const override;
    QString codeEquals(const QString& column, const QString& code) const override;
    bool decorrelatesSubqueries() const override;
    QString lockForUpdateHint() const override;
    QString writeLockStatement(const QString& table, const QString& column) const override;
    QString productConnectionsQuery() const override;
};

}  // namespace fw::db
