/*
 * Opens a SQLite database file read-only for tests, with the Spanish collation installed so that
 * queries on collated columns run. `column` runs a query and returns its first column as variants,
 * and `value`, `columns` and `indexes` are built on it. `collation` asks SQLite for a column's
 * declared collation.
 */
#include "tests/demo/DemoDatabaseFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "framework/db/SpanishCollation.h"

using namespace Qt::StringLiterals;

namespace test {

DemoDatabaseFile::DemoDatabaseFile(const QString& path) {
    // Either a failed open or a failed collation install leaves the handle null. SQLite can return
    // a handle even when opening fails, so it is closed in both cases.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        !fw::db::SpanishCollation::install(m_handle)) {
        sqlite3_close(m_handle);
        m_handle = nullptr;
    }
}

DemoDatabaseFile::~DemoDatabaseFile() {
    // `sqlite3_close` does nothing on a null handle, so a failed open needs no check here.
    sqlite3_close(m_handle);
}

QVariantList DemoDatabaseFile::column(const QString& sql) const {
    QVariantList values;
    sqlite3_stmt* statement = nullptr;
    // A statement that does not prepare adds a test failure without stopping the test, and gives
    // an empty list.
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(m_handle) << " in " << sql.toStdString();
        sqlite3_finalize(statement);
        return values;
    }
    // Only the first column of each row is read. Stepping stops at the first result that is not a
    // row, whether the end or an error.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Integers become qlonglong, reals double and NULL an invalid QVariant. Text and blobs are
        // read as UTF-8 text.
        switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                values << QVariant(qlonglong(sqlite3_column_int64(statement, 0)));
                break;
            case SQLITE_FLOAT:
                values << QVariant(sqlite3_column_double(statement, 0));
                break;
            case SQLITE_NULL:
                values << QVariant();
                break;
            default:
                values << QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
    }
    sqlite3_finalize(statement);
    return values;
}

QVariant DemoDatabaseFile::value(const QString& sql) const {
    const QVariantList values = column(sql);
    // No rows give a null QVariant, which `toLongLong` turns into 0.
    return values.isEmpty() ? QVariant() : values.first();
}

QStringList DemoDatabaseFile::columns(const QString& table) const {
    QStringList names;
    for (const QVariant& name : column(u"SELECT name FROM pragma_table_info('%1')"_s.arg(table)))
        names << name.toString();
    return names;
}

// Gives one list of column names per index, each in the index's own column order (`seqno`).
QList<QStringList> DemoDatabaseFile::indexes(const QString& table) const {
    QList<QStringList> result;
    for (const QVariant& index : column(u"SELECT name FROM pragma_index_list('%1')"_s.arg(table))) {
        QStringList columns;
        for (const QVariant& name :
             column(u"SELECT name FROM pragma_index_info('%1') ORDER BY seqno"_s.arg(
                 index.toString())))
            columns << name.toString();
        result << columns;
    }
    return result;
}

QString DemoDatabaseFile::collation(const QString& table, const QString& column) const {
    const char* collation = nullptr;
    // A null database name searches every attached database. An unknown table or column gives an
    // empty string.
    if (sqlite3_table_column_metadata(m_handle, nullptr, table.toUtf8().constData(),
                                      column.toUtf8().constData(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK)
        return {};
    return QString::fromUtf8(collation);
}

}  // namespace test
