#pragma once

#include <QString>

struct sqlite3;
class QSqlDatabase;

namespace fw::db {

// The LIKE of the pharmacy server's collation: letter case never counts, for every letter (the
// embedded engine's own LIKE folds only A to Z), while accents do. "%" stands for any run of
// characters, "_" for one, and the ESCAPE character makes the next one literal.
class UnicodeLike {
public:
    static bool matches(QStringView pattern, QStringView text, char32_t escape = 0);

    // Replaces the embedded engine's like() with two and three arguments on the connection; a
    // connection to another engine is left alone. Answers false when the handle could not be
    // reached.
    static bool install(const QSqlDatabase& database);
    static bool install(sqlite3* handle);
};

}  // namespace fw::db
