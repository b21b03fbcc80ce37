#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/db/Dataset.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw::db {

// The result sets of one embedded database connection, read straight from the engine. The
// driver layer makes a new text of every value of every row; here a value that repeats the one
// of the row before shares its text, so long lists with repeated names, units and laboratories
// open quickly and stay small. Values are those the driver layer gives; field types are the
// declared ones (SqliteColumnTypes), so they do not change with the rows a statement finds.
class SqliteQueries {
public:
    explicit SqliteQueries(sqlite3* handle) : m_handle(handle) {}
    ~SqliteQueries();
    SqliteQueries(const SqliteQueries&) = delete;
    SqliteQueries& operator=(const SqliteQueries&) = delete;

    // One statement; its text literals are bound as parameters so that statements of one shape
    // are compiled once. Parameters written as a colon and a name take their values from the
    // map. A failure raises fw::EngineError with the engine's text.
    Dataset select(const QString& sql, const QVariantMap& parameters = {});
    // Drops the compiled statements; needed before the connection closes.
    void clear();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    Statement compile(const QString& sql) const;
    // The statement with its values bound: a compiled one of the same shape, or one compiled
    // for this call alone and kept in `once`.
    sqlite3_stmt* bound(const QString& sql, const QVariantMap& parameters, Statement& once);
    // Every row, a text that repeats the row before's sharing its value.
    std::vector<Dataset::Row> readRows(sqlite3_stmt* statement, int count) const;
    [[noreturn]] void raise() const;

    static constexpr qsizetype kMaxCompiled = 64;

    sqlite3* m_handle;
    std::unordered_map<QString, Statement> m_compiled;
};

}  // namespace fw::db
