#pragma once

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace fw::db {

// The type of each result column of a statement on the embedded engine, as the server declares
// it whatever rows come back: a report of no rows still sums its quantities. The engine declares
// a type only for a column read from a table, directly or through views. A computed column takes
// the type of the expression that computes it, found in the statement's text or in the text of
// the views it reads: a count is whole, an average or total is real, a sum, minimum or maximum
// is whole when every column it reads is declared whole and real otherwise; a column passed on,
// a literal, the first branch of a case, the first argument of IsNull or a cast give theirs.
class SqliteColumnTypes {
public:
    SqliteColumnTypes(sqlite3* handle, sqlite3_stmt* statement, QString sql);

    // Nothing when neither the engine nor an aggregate tells; the values then decide.
    std::optional<QMetaType> of(int column);

    // The type a column declared as `declared` holds, by the engine's affinity rules; dates are
    // text on this engine. Nothing for a column declared without a type.
    static std::optional<QMetaType> declared(const QString& declared);

private:
    // What the texts compute under that name.
    std::optional<QMetaType> computed(const QString& name);
    // A column an expression reads: computed, or else declared by the tables.
    std::optional<QMetaType> ofColumn(const QString& name);
    std::optional<QMetaType> ofExpression(QString expression);
    std::optional<QMetaType> ofAggregate(const QString& function, const QString& argument);
    // The statement's text and the texts of the views it reads, read once.
    const QStringList& sources();
    // Declared types of every table column, by column name in upper case.
    const QHash<QString, QStringList>& tableColumns();
    QStringList selectTexts(const char* sql);

    sqlite3* m_handle;
    sqlite3_stmt* m_statement;
    QString m_sql;
    std::optional<QStringList> m_sources;
    std::optional<QHash<QString, QStringList>> m_tableColumns;
    QSet<QString> m_resolving;
};

}  // namespace fw::db
