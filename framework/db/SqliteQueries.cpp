/*
 * Runs a select on the SQLite engine and returns its columns and rows as a Dataset. bound()
 * compiles the statement and binds its values: a text with no parameters that StatementShape::of
 * gives a shape for is compiled as the shape's text, kept in m_compiled for reuse and given the
 * shape's values as text, while any other text is compiled for this one run and bound from the
 * parameter map. select() then names the fields and marks key columns, readRows() steps through
 * the rows, and field types come from SqliteColumnTypes or else from the values. Engine errors are
 * thrown from the handle's extended code and message.
 */
#include "framework/db/SqliteQueries.h"

#include <sqlite3.h>

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/db/EmbeddedEngineErrors.h"
#include "framework/db/SqliteColumnTypes.h"
#include "framework/db/StatementShape.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Whether the column comes straight from a column of a table's primary key.
bool isKeyColumn(sqlite3* handle, sqlite3_stmt* statement, int column) {
    // Both are null for a computed column, which is never a key.
    const char* table = sqlite3_column_table_name(statement, column);
    const char* origin = sqlite3_column_origin_name(statement, column);
    if (!table || !origin)
        return false;
    int primaryKey = 0;
    // A failed metadata lookup counts as no key.
    return sqlite3_table_column_metadata(handle, sqlite3_column_database_name(statement, column),
                                         table, origin, nullptr, nullptr, nullptr, &primaryKey,
                                         nullptr) == SQLITE_OK &&
           primaryKey != 0;
}

// Returns the engine's result code. SQLITE_TRANSIENT makes the engine copy the bytes, since each
// buffer here dies once the call returns. Bool and every integer kind go in as 64-bit integers;
// date-times and times as text with milliseconds; any other type as its string form.
int bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(statement, index, value.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(statement, index, value.toDouble());
        case QMetaType::QDateTime:
            return sqlite3_bind_text(
                statement, index,
                value.toDateTime().toString(Qt::ISODateWithMs).toUtf8().constData(), -1,
                SQLITE_TRANSIENT);
        case QMetaType::QTime:
            return sqlite3_bind_text(
                statement, index, value.toTime().toString(u"hh:mm:ss.zzz"_s).toUtf8().constData(),
                -1, SQLITE_TRANSIENT);
        default: {
            const QByteArray text = value.toString().toUtf8();
            return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                     SQLITE_TRANSIENT);
        }
    }
}

// The declared type, whatever the rows hold; a column nothing declares takes the type of its
// values, real when any is.
void typeFields(QList<Field>& fields, SqliteColumnTypes& types,
                const std::vector<Dataset::Row>& rows) {
    // A declared type wins. Otherwise the first non-null value sets the type, and a real value
    // replaces it and ends the scan: values 3, null, 2.5 give real. A column with only nulls keeps
    // the type it had.
    for (int i = 0; i < int(fields.size()); ++i) {
        if (const std::optional<QMetaType> type = types.of(i)) {
            fields[i].type = *type;
            continue;
        }
        for (const Dataset::Row& row : rows) {
            const QVariant& value = row[size_t(i)];
            if (value.isNull())
                continue;
            if (!fields[i].type.isValid() || value.typeId() == QMetaType::Double)
                fields[i].type = value.metaType();
            if (value.typeId() == QMetaType::Double)
                break;
        }
    }
}

}  // namespace

// The deleter of Statement; finalizing a null statement does nothing.
void SqliteQueries::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteQueries::~SqliteQueries() = default;

// Dropping the entries finalizes each compiled statement through Finalizer.
void SqliteQueries::clear() {
    m_compiled.clear();
}

// Reads the handle's latest error, so it must come straight after the failing call, before another
// engine call replaces it.
void SqliteQueries::raise() const {
    throw EmbeddedEngineErrors::plainError(sqlite3_extended_errcode(m_handle),
                                           QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

SqliteQueries::Statement SqliteQueries::compile(const QString& sql) const {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, &tail) !=
        SQLITE_OK)
        raise();
    // Wrapped before the checks below, so a throw still finalizes it.
    Statement compiled(statement);
    // Anything but blanks after the first statement is a second statement and is refused.
    if (tail && !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty())
        throw DatabaseError(u"No se pueden ejecutar varias sentencias a la vez."_s);
    // A text of only blanks or comments compiles to no statement.
    if (!compiled)
        throw DatabaseError(u"La sentencia está vacía."_s);
    return compiled;
}

sqlite3_stmt* SqliteQueries::bound(const QString& sql, const QVariantMap& parameters,
                                   Statement& once) {
    const std::optional<StatementShape> shape =
        parameters.isEmpty() ? StatementShape::of(sql) : std::nullopt;
    if (shape) {
        auto found = m_compiled.find(shape->text);
        if (found == m_compiled.end()) {
            // When full, the whole cache is dropped rather than one entry, and then the new shape
            // is compiled.
            if (qsizetype(m_compiled.size()) >= kMaxCompiled)
                m_compiled.clear();
            found = m_compiled.emplace(shape->text, compile(shape->text)).first;
        }
        // The cached statement stays owned by m_compiled; its values are bound again on every use,
        // and select() clears them afterwards.
        sqlite3_stmt* statement = found->second.get();
        for (qsizetype i = 0; i < shape->values.size(); ++i) {
            const QByteArray value = shape->values[i].toUtf8();
            if (sqlite3_bind_text(statement, int(i + 1), value.constData(), int(value.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                raise();
        }
        return statement;
    }
    // Owned by `once`, which the caller must keep alive while it uses the returned pointer.
    once = compile(sql);
    sqlite3_stmt* statement = once.get();
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const char* placeholder = sqlite3_bind_parameter_name(statement, i);
        // The placeholder's first character, its sign, is skipped, so ":id" looks for "id"; a
        // nameless "?" looks for an empty key. With keys that differ only in case, the last in map
        // order wins.
        const QString name = placeholder ? QString::fromUtf8(placeholder + 1) : QString();
        auto value = parameters.cend();
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = it;
        }
        if (value == parameters.cend())
            throw DatabaseError(u"Falta el valor del parámetro %1."_s.arg(
                name.isEmpty() ? QString::number(i) : name));
        if (bind(statement, i, *value) != SQLITE_OK)
            raise();
    }
    return statement;
}

std::vector<Dataset::Row> SqliteQueries::readRows(sqlite3_stmt* statement, int count) const {
    std::vector<Dataset::Row> rows;
    // The text of each column in the row before, to find the values that repeat it.
    std::vector<QByteArray> before(static_cast<size_t>(count));
    std::vector<bool> beforeIsText(static_cast<size_t>(count), false);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Dataset::Row row(static_cast<size_t>(count));
        const Dataset::Row* previous = rows.empty() ? nullptr : &rows.back();
        for (int i = 0; i < count; ++i) {
            const size_t at = size_t(i);
            const int type = sqlite3_column_type(statement, i);
            if (type == SQLITE_INTEGER) {
                row[at] = qint64(sqlite3_column_int64(statement, i));
            } else if (type == SQLITE_FLOAT) {
                row[at] = sqlite3_column_double(statement, i);
            } else if (type == SQLITE_NULL) {
                // A null QVariant typed as string, so isNull() holds, as typeFields() relies on.
                row[at] = QVariant(QMetaType::fromType<QString>());
            } else if (type == SQLITE_BLOB) {
                row[at] = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                                     sqlite3_column_bytes(statement, i));
            } else {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                // Taken after the text, so the count is of the UTF-8 form just fetched.
                const int bytes = sqlite3_column_bytes(statement, i);
                if (previous && beforeIsText[at] && before[at].size() == bytes &&
                    std::memcmp(before[at].constData(), text, size_t(bytes)) == 0) {
                    // A text equal byte for byte to the same column's value in the row just above
                    // reuses that value instead of decoding again.
                    row[at] = (*previous)[at];
                } else {
                    row[at] = QString::fromUtf8(text, bytes);
                    before[at].resize(bytes);
                    std::memcpy(before[at].data(), text, size_t(bytes));
                }
                beforeIsText[at] = true;
                continue;
            }
            // Any value that is not text clears the mark, so a text is only compared with a text
            // directly above it.
            beforeIsText[at] = false;
        }
        rows.push_back(std::move(row));
    }
    // Any end but SQLITE_DONE is an error; the rows read so far are dropped.
    if (result != SQLITE_DONE)
        raise();
    return rows;
}

Dataset SqliteQueries::select(const QString& sql, const QVariantMap& parameters) {
    Statement once;
    sqlite3_stmt* statement = bound(sql, parameters, once);
    // Reset at once, so that no statement keeps a table locked.
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{statement};

    const int count = sqlite3_column_count(statement);
    QList<Field> fields(count);
    for (int i = 0; i < count; ++i) {
        // Double quotes are removed, as SqliteColumnTypes does when it looks a name up.
        fields[i].name =
            QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"'));
        fields[i].key = isKeyColumn(m_handle, statement, i);
    }
    std::vector<Dataset::Row> rows = readRows(statement, count);
    // Types are worked out after the rows are read, so columns nothing declares can take theirs
    // from the values.
    SqliteColumnTypes types(m_handle, statement, sql);
    typeFields(fields, types, rows);
    return Dataset(std::move(fields), std::move(rows));
}

}  // namespace fw::db
