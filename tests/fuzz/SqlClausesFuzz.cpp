#include <QStringList>

#include "framework/db/SqlClauses.h"
#include "framework/db/SqlLexer.h"
#include "framework/util/Errors.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;

using fw::db::SqlClauses;
using fw::db::SqlLexer;
using fw::db::SqlToken;

namespace {

constexpr SqlClauses::Clause kAll[] = {SqlClauses::Select, SqlClauses::From, SqlClauses::Where,
                                       SqlClauses::GroupBy, SqlClauses::OrderBy};

// The words that the parser does not keep as they are: clause keywords, "BY" and the markers.
bool isSpecialWord(const QString& word) {
    static const QStringList special = {u"SELECT"_s,       u"FROM"_s,       u"WHERE"_s,
                                        u"GROUP"_s,        u"ORDER"_s,      u"BY"_s,
                                        u"/*PARSEOFF*/"_s, u"/*PARSEON*/"_s};
    return special.contains(word, Qt::CaseInsensitive);
}

QStringList specialWords(const QString& text) {
    QStringList found;
    for (const QString& word : SqlClauses::wordsOf({text})) {
        if (isSpecialWord(word))
            found << word.toUpper();
    }
    return found;
}

// The words of a text, each after one space, as a clause holds them.
QString asClause(const QString& text) {
    QString clause;
    for (const QString& word : SqlClauses::wordsOf({text}))
        clause += QLatin1Char(' ') + word;
    return clause;
}

// A clause is rebuilt on one line, where a line comment hides what follows it, and a quote or
// comment that is never closed swallows the clauses placed after it: such texts cannot be read
// back as they were taken apart.
bool rebuildsFaithfully(const QStringList& lines) {
    for (const SqlToken& token : SqlLexer::tokens(lines.join(QChar(13)))) {
        if (!token.closed || token.kind == SqlToken::Kind::LineComment)
            return false;
    }
    return true;
}

SqlClauses parsed(const QStringList& lines) {
    SqlClauses clauses;
    clauses.parse(lines);
    return clauses;
}

bool rebuildRaises(const SqlClauses& clauses) {
    try {
        clauses.rebuild();
        return false;
    } catch (const fw::Error&) {
        return true;
    }
}

}  // namespace

// The first line of the input is a filter, the other lines the statement.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList lines = fuzz::textOf(data, size).split(QLatin1Char('\n'));
    const QString filter = lines.takeFirst();

    const SqlClauses original = parsed(lines);
    fuzz::require(rebuildRaises(original) == original.parseOff(),
                  "rebuilding raises exactly while a /*PARSEOFF*/ is open");
    if (original.parseOff())
        return 0;

    // The rebuilt statement reads back as the same clauses.
    const bool faithful = rebuildsFaithfully(lines);
    if (faithful) {
        const SqlClauses reread = parsed(original.rebuild());
        fuzz::require(!reread.parseOff(), "the rebuilt statement closes its markers");
        for (const SqlClauses::Clause clause : kAll)
            fuzz::require(reread[clause] == original[clause], "the rebuilt statement reads back");
    }

    // Merging a filter changes the WHERE clause only, and keeps the original condition in it.
    SqlClauses merged = original;
    merged.mergeFilter(filter);
    for (const SqlClauses::Clause clause : kAll) {
        if (clause != SqlClauses::Where)
            fuzz::require(merged[clause] == original[clause], "the other clauses are kept");
    }
    const QString& where = merged[SqlClauses::Where];
    if (filter.isEmpty()) {
        fuzz::require(where == original[SqlClauses::Where], "an empty filter changes nothing");
        return 0;
    }
    fuzz::require(where.endsWith(QLatin1Char('(') + filter + QLatin1Char(')')),
                  "the filter closes the WHERE clause in parentheses");
    if (!original[SqlClauses::Where].isEmpty())
        fuzz::require(
            where.startsWith(QLatin1Char('(') + original[SqlClauses::Where] + u") AND ("_s),
            "the original condition comes first in parentheses");

    // The merged statement reads back with the original clauses too, unless the filter holds a
    // keyword or marker (it has to wrap a keyword in markers) or the parenthesis glued to the
    // condition's last word hides one: a condition ending with "/*PARSEON*/" reads back as an
    // open "/*PARSEOFF*/".
    if (!faithful || !rebuildsFaithfully({filter}) || !specialWords(filter).isEmpty() ||
        specialWords(where) != specialWords(original[SqlClauses::Where]))
        return 0;
    const SqlClauses mergedReread = parsed(merged.rebuild());
    for (const SqlClauses::Clause clause : kAll) {
        if (clause != SqlClauses::Where)
            fuzz::require(mergedReread[clause] == original[clause],
                          "the filtered statement reads back with the original clauses");
    }
    fuzz::require(mergedReread[SqlClauses::Where] == asClause(where),
                  "the filtered statement reads back with the merged condition");
    return 0;
}
