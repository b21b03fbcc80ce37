#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "framework/util/Errors.h"

namespace fw::db {

class SqliteQueries;

// Turns a failure of the embedded engine into an engine error shaped as the pharmacy server's:
// the extended result code is the native number, except that a timeout on a lock carries the
// server's lock timeout number, and a violated primary key, unique or foreign key names its
// constraint in the server's words, so that the pharmacy's texts for its constraints apply on
// both engines. The engine does not name the constraint: it is looked up in the schema.
class EmbeddedEngineErrors {
public:
    explicit EmbeddedEngineErrors(SqliteQueries& queries) : m_queries(queries) {}

    // The error of a statement that failed with that extended result code and text. For a
    // foreign key, the statement is run once more with the check put off to the end of the
    // transaction to see which rows it would leave without their parent, and undone.
    fw::EngineError errorOf(int extendedCode, const QString& engineText, const QString& sql,
                            const QVariantMap& parameters);
    // The error of a failure that names no constraint, or of one not worth looking up.
    static fw::EngineError plainError(int extendedCode, const QString& engineText);

private:
    // The constraint texts of a violated foreign key; empty when they cannot be told.
    QStringList foreignKeyTexts(const QString& sql, const QVariantMap& parameters);
    // The table and the tables whose foreign keys refer to it.
    QStringList tablesKeyedTo(const QString& table);
    // The rows of those tables that the statement leaves without their parent, each as
    // "table\nkey id\nrow id"; the statement is undone.
    QSet<QString> violationsAddedBy(const QString& sql, const QVariantMap& parameters,
                                    const QStringList& tables);
    // The text of one violated foreign key of the child table, in the server's words.
    QString foreignKeyText(const QString& verb, const QString& table, const QString& child, int id);
    QString keyText(const QString& engineText);
    QString createText(const QString& table);
    QStringList columnsOf(const QString& sql);

    SqliteQueries& m_queries;
};

}  // namespace fw::db
