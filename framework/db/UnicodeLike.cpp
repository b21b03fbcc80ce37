/*
 * Registers a like() for the embedded engine that compares case-folded text. Pattern, text and
 * escape character are folded the same way and turned into code points, then walked together with
 * backtracking to the last "%". The engine calls likeFunction with two or three arguments, the
 * pattern first; a NULL in any of them gives NULL, and an escape that is not exactly one character
 * gives an error.
 */
#include "framework/db/UnicodeLike.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace fw::db {

namespace {

constexpr char32_t kAny = U'%';
constexpr char32_t kOne = U'_';

QList<uint> folded(QStringView text) {
    return text.toString().toCaseFolded().toUcs4();
}

char32_t foldedChar(char32_t c) {
    // The escape is folded like the pattern, so it still compares equal to its folded occurrences.
    return QChar::toCaseFolded(c);
}

// Walks pattern and text together; on a mismatch after a "%" the text position that "%" took
// grows by one and the walk starts again from just after the "%". Only the last "%" needs
// revisiting, so the walk stays linear in practice.
bool walk(const QList<uint>& pattern, const QList<uint>& text, char32_t escape) {
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            // An escape followed by a character matches that character only literally; an escape
            // as the last pattern character is compared as an ordinary one.
            if (escape != 0 && c == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == kAny) {
                // Records where the text stood when this "%" began, matching nothing so far.
                starPattern = ++p;
                starText = t;
                continue;
            } else if (c == kOne || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        // With "a%c" and "abbc": after "a", the "%" records text position 1; "c" fails against
        // each "b", moving that position to 2 and then 3, where "c" matches and the walk succeeds.
        if (starPattern < 0)
            return false;
        p = starPattern;
        t = ++starText;
    }
    // Once the text is used up only trailing "%" may remain: "ab%%" matches "ab", "ab_" does not.
    while (p < pattern.size() && pattern[p] == kAny)
        ++p;
    return p == pattern.size();
}

// Decodes exactly the value's byte count; holder owns the characters the returned view points
// into, so it must outlive the view.
QStringView utf8Argument(sqlite3_value* value, QString& holder) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    holder = QString::fromUtf8(text, sqlite3_value_bytes(value));
    return holder;
}

void likeFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    QString patternText;
    QString valueText;
    const QStringView pattern = utf8Argument(values[0], patternText);
    const QStringView text = utf8Argument(values[1], valueText);
    char32_t escape = 0;
    // The escape is measured in code points after decoding, so one multi-byte character is
    // accepted.
    if (count == 3) {
        QString escapeText;
        const QList<uint> escapeChars = utf8Argument(values[2], escapeText).toString().toUcs4();
        if (escapeChars.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeChars.front();
    }
    sqlite3_result_int(context, UnicodeLike::matches(pattern, text, escape) ? 1 : 0);
}

}  // namespace

bool UnicodeLike::matches(QStringView pattern, QStringView text, char32_t escape) {
    return walk(folded(pattern), folded(text), escape ? foldedChar(escape) : 0);
}

bool UnicodeLike::install(sqlite3* handle) {
    if (!handle)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Both arities are registered; true only when both calls succeed.
    return sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, &likeFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, &likeFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
}

bool UnicodeLike::install(const QSqlDatabase& database) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // Only a driver handle typed "sqlite3*" is used; any other driver is left alone and false is
    // answered.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return install(*static_cast<sqlite3* const*>(handle.constData()));
}

}  // namespace fw::db
