/*
 * Builds engine errors for failed statements of the embedded engine, reading the schema through
 * the shared SqliteQueries to name the violated constraint. errorOf chooses the path by extended
 * result code. For unique and primary key failures, the engine's text gives the table and columns,
 * which are matched against the primary key, named unique constraints and unique indexes. For
 * foreign key failures, the statement is rerun inside a savepoint with the check deferred,
 * foreign_key_check is compared before and after, and one text is written per violated constraint.
 * Unresolvable cases, or a schema read throwing fw::Error, fall back to plainError.
 */
#include "framework/db/EmbeddedEngineErrors.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>

#include "framework/db/EngineDiagnostics.h"
#include "framework/db/SqliteQueries.h"
#include "framework/db/TableConstraints.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), u"\"\""_s) + QLatin1Char('"');
}

// The verb and the table of a data statement.
struct Target {
    QString verb;
    QString table;
};

Target targetOf(const QString& sql) {
    // Accepts an OR conflict clause, FROM or INTO, a schema prefix, and a name in double quotes,
    // in brackets or bare. "INSERT OR IGNORE INTO main.[Items] ..." gives INSERT and Items. Any
    // other statement gives an empty Target.
    static const QRegularExpression statement(
        uR"re(^\s*(DELETE|UPDATE|INSERT|REPLACE)\s+(?:OR\s+\w+\s+)?(?:FROM\s+|INTO\s+)?)re"
        R"re((?:\w+\.)?(?:"([^"]+)"|\[([^\]]+)\]|(\w+)))re"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = statement.match(sql);
    if (!match.hasMatch())
        return {};
    QString table = match.captured(2);
    if (table.isEmpty())
        table = match.captured(3);
    if (table.isEmpty())
        table = match.captured(4);
    QString verb = match.captured(1).toUpper();
    // REPLACE inserts rows, so it is worded as INSERT.
    if (verb == u"REPLACE")
        verb = u"INSERT"_s;
    return {verb, table};
}

}  // namespace

fw::EngineError EmbeddedEngineErrors::plainError(int extendedCode, const QString& engineText) {
    fw::EngineErrorEntry diagnostic;
    diagnostic.nativeError = extendedCode;
    diagnostic.message = engineText;
    // The primary result code sits in the low byte of an extended code: 517 & 0xFF is 5, which is
    // SQLITE_BUSY, so every busy or locked variant is caught.
    const int primary = extendedCode & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        diagnostic.nativeError = ServerCode::LockTimeout;
        diagnostic.message = u"Se ha superado el tiempo de espera de la solicitud de bloqueo."_s;
    }
    return MakeEngineError({diagnostic});
}

fw::EngineError EmbeddedEngineErrors::errorOf(int extendedCode, const QString& engineText,
                                              const QString& sql, const QVariantMap& parameters) {
    QStringList texts;
    try {
        // Other extended codes leave texts empty and end in plainError.
        if (extendedCode == SQLITE_CONSTRAINT_FOREIGNKEY)
            texts = foreignKeyTexts(sql, parameters);
        else if (extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY ||
                 extendedCode == SQLITE_CONSTRAINT_UNIQUE)
            texts << keyText(engineText);
    } catch (const fw::Error&) {
        // The schema could not be read: the engine's own text is all there is.
        texts.clear();
    }
    // keyText answers an empty text when it cannot tell the constraint, and removing it here sends
    // that case to plainError.
    texts.removeAll(QString());
    if (texts.isEmpty())
        return plainError(extendedCode, engineText);
    QList<fw::EngineErrorEntry> diagnostics;
    // Each text becomes its own diagnostic, carrying the extended code as its native number.
    for (const QString& text : std::as_const(texts)) {
        fw::EngineErrorEntry diagnostic;
        diagnostic.nativeError = extendedCode;
        diagnostic.message = text;
        diagnostics << diagnostic;
    }
    return MakeEngineError(diagnostics);
}

QString EmbeddedEngineErrors::createText(const QString& table) {
    QVariantMap parameters{{u"name"_s, table}};
    // The name is matched case-insensitively, as the engine matches table names; a table that is
    // not found gives an empty CREATE text.
    const Dataset found = m_queries.select(
        u"select sql from sqlite_master where type = 'table' and name = :name "
        "collate nocase"_s,
        parameters);
    return found.isEmpty() ? QString() : found.valueAt(0, 0).toString();
}

QStringList EmbeddedEngineErrors::tablesKeyedTo(const QString& table) {
    // The statement's table comes first. A table whose keys refer to itself is listed again by the
    // query, which removeDuplicates drops.
    QStringList tables{table};
    const Dataset referring = m_queries.select(
        u"select m.name from sqlite_master m, pragma_foreign_key_list(m.name) f "
        "where m.type = 'table' and f.\"table\" = :parent collate nocase "
        "group by m.name"_s,
        {{u"parent"_s, table}});
    for (qsizetype row = 0; row < referring.recordCount(); ++row)
        tables << referring.valueAt(row, 0).toString();
    tables.removeDuplicates();
    return tables;
}

QSet<QString> EmbeddedEngineErrors::violationsAddedBy(const QString& sql,
                                                      const QVariantMap& parameters,
                                                      const QStringList& tables) {
    auto violations = [&] {
        QSet<QString> found;
        for (const QString& child : tables) {
            const Dataset rows = m_queries.select(u"PRAGMA foreign_key_check("_s +
                                                  quotedName(child) + QLatin1Char(')'));
            // foreign_key_check rows hold table, rowid, parent and key id, so each violation is
            // keyed as "table\nkey id\nrowid".
            for (qsizetype row = 0; row < rows.recordCount(); ++row)
                found << rows.valueAt(row, 0).toString() + QLatin1Char('\n') +
                             rows.valueAt(row, 3).toString() + QLatin1Char('\n') +
                             rows.valueAt(row, 1).toString();
        }
        return found;
    };

    // Everything here is undone, whether the statement runs or not.
    m_queries.select(u"SAVEPOINT fw_constraint_probe"_s);
    QSet<QString> added;
    try {
        const QSet<QString> before = violations();
        // With the check deferred, the failing statement completes, so its violations become
        // visible to foreign_key_check.
        m_queries.select(u"PRAGMA defer_foreign_keys = ON"_s);
        m_queries.select(sql, parameters);
        // Subtracting the earlier set keeps violations that already existed from being blamed on
        // this statement.
        added = violations() - before;
    } catch (const fw::Error&) {
        added.clear();
    }
    // The rollback undoes the statement's rows, and the release ends the savepoint; then deferral
    // is turned off again.
    m_queries.select(u"ROLLBACK TO fw_constraint_probe"_s);
    m_queries.select(u"RELEASE fw_constraint_probe"_s);
    m_queries.select(u"PRAGMA defer_foreign_keys = OFF"_s);
    return added;
}

QString EmbeddedEngineErrors::foreignKeyText(const QString& verb, const QString& table,
                                             const QString& child, int id) {
    const Dataset list =
        m_queries.select(u"PRAGMA foreign_key_list("_s + quotedName(child) + QLatin1Char(')'));
    QString parent;
    QStringList columns;
    // A key over several columns has one row per column with the same id, so the columns collect
    // in sequence order.
    for (qsizetype row = 0; row < list.recordCount(); ++row) {
        if (list.valueAt(row, 0).toInt() != id)
            continue;
        parent = list.valueAt(row, 2).toString();
        columns << list.valueAt(row, 3).toString();
    }
    const QString name = TableConstraints(child, createText(child))
                             .nameOf(TableConstraints::Kind::ForeignKey, columns, parent);
    // An insert or update into the child breaks its own key and gets the FOREIGN KEY wording,
    // naming the parent table. A delete, or a change to a parent, gets the REFERENCE wording,
    // naming the child. A delete from a table whose key refers to itself takes the REFERENCE
    // branch.
    const bool childSide = child.compare(table, Qt::CaseInsensitive) == 0 && verb != u"DELETE";
    return childSide ? u"La instrucción %1 está en conflicto con la restricción "
                       "FOREIGN KEY \"%2\". El conflicto ha aparecido en la tabla "
                       "\"%3\", columna '%4'."_s.arg(verb, name, parent, columns.join(u", "_s))
                     : u"La instrucción %1 está en conflicto con la restricción "
                       "REFERENCE \"%2\". El conflicto ha aparecido en la tabla "
                       "\"%3\", columna '%4'."_s.arg(verb, name, child, columns.join(u", "_s));
}

QStringList EmbeddedEngineErrors::foreignKeyTexts(const QString& sql,
                                                  const QVariantMap& parameters) {
    const Target target = targetOf(sql);
    // A statement whose target cannot be read yields no texts, so errorOf falls back to the plain
    // error.
    if (target.table.isEmpty())
        return {};
    // The statement's table breaks its own keys on an insert or update; the tables that refer
    // to it lose their parent rows on a delete or update.
    const QSet<QString> added = violationsAddedBy(sql, parameters, tablesKeyedTo(target.table));

    // One text per constraint, in a stable order.
    QSet<QString> keys;
    for (const QString& violation : added)
        keys << violation.section(QLatin1Char('\n'), 0, 1);
    QStringList sortedKeys(keys.cbegin(), keys.cend());
    sortedKeys.sort(Qt::CaseInsensitive);

    QStringList texts;
    for (const QString& key : std::as_const(sortedKeys))
        texts << foreignKeyText(target.verb, target.table, key.section(QLatin1Char('\n'), 0, 0),
                                key.section(QLatin1Char('\n'), 1, 1).toInt());
    return texts;
}

QStringList EmbeddedEngineErrors::columnsOf(const QString& sql) {
    QStringList columns;
    const Dataset rows = m_queries.select(sql);
    for (qsizetype row = 0; row < rows.recordCount(); ++row)
        columns << rows.valueAt(row, 0).toString();
    return columns;
}

QString EmbeddedEngineErrors::keyText(const QString& engineText) {
    // "UNIQUE constraint failed: Table.Column, Table.Column"
    const QString failed = engineText.section(u": "_s, 1).trimmed();
    const QString table = failed.section(QLatin1Char('.'), 0, 0);
    // An expression index is reported by the engine as "index 'name'" with no table or column, so
    // that case returns empty.
    if (table.isEmpty() || failed.startsWith(u"index "))
        return {};
    QStringList columns;
    for (const QString& qualified : failed.split(u", "_s))
        columns << qualified.section(QLatin1Char('.'), 1);

    const QString quotedTable = quotedName(table);
    // pk holds each column's 1-based place in the primary key, so ordering by it matches the order
    // in the engine's text. The table name goes in as a string literal with its quotes doubled.
    const QStringList key = columnsOf(u"select name from pragma_table_info("_s + QLatin1Char('\'') +
                                      QString(table).replace(QLatin1Char('\''), u"''"_s) +
                                      u"') where pk > 0 order by pk"_s);
    const TableConstraints constraints(table, createText(table));
    const QString object = u"'dbo."_s + table + QLatin1Char('\'');
    // The lists are compared joined, so column order counts, while letter case does not.
    if (key.join(u',').compare(columns.join(u','), Qt::CaseInsensitive) == 0)
        return u"Infracción de la restricción PRIMARY KEY '%1'. No se puede "
               "insertar una clave duplicada en el objeto %2."_s.arg(
                   constraints.nameOf(TableConstraints::Kind::PrimaryKey, columns), object);

    // A unique constraint of the table, else the unique index over those columns.
    QString name;
    // There is no break, so the last matching named unique constraint wins.
    for (const TableConstraints::Constraint& constraint : constraints.constraints()) {
        if (constraint.kind == TableConstraints::Kind::Unique && !constraint.name.isEmpty() &&
            constraint.columns.join(u',').compare(columns.join(u','), Qt::CaseInsensitive) == 0)
            name = constraint.name;
    }
    if (name.isEmpty()) {
        const Dataset indexes =
            m_queries.select(u"PRAGMA index_list("_s + quotedTable + QLatin1Char(')'));
        for (qsizetype row = 0; row < indexes.recordCount() && name.isEmpty(); ++row) {
            const QString index = indexes.valueAt(row, 1).toString();
            // index_list column 2 is the unique flag. Autoindexes belong to unnamed inline
            // constraints and are left to nameOf below.
            if (indexes.valueAt(row, 2).toInt() == 0 || index.startsWith(u"sqlite_autoindex_"))
                continue;
            const QStringList indexed = columnsOf(
                u"select name from pragma_index_info('"_s +
                QString(index).replace(QLatin1Char('\''), u"''"_s) + u"') order by seqno"_s);
            if (indexed.join(u',').compare(columns.join(u','), Qt::CaseInsensitive) == 0)
                name = index;
        }
    }
    // No named constraint or index covers these columns, so TableConstraints supplies the name.
    if (name.isEmpty())
        name = constraints.nameOf(TableConstraints::Kind::Unique, columns);
    return u"No se puede insertar una fila de clave duplicada en el objeto %1 con "
           "índice único '%2'."_s.arg(object, name);
}

}  // namespace fw::db
