/*
 * Takes a SELECT statement held as lines apart into five clause texts and puts it back together.
 * wordsOf splits the joined lines into words with SqlLexer. parse files each word under the last
 * clause keyword seen, mergeFilter edits the WHERE text, and rebuild writes one line per clause.
 * The parse-off flag is the state parse and rebuild share, and rebuild refuses to run while it is
 * set. replaceOrderBy works on raw lines and needs no parse.
 */
#include "framework/db/SqlClauses.h"

#include "framework/db/SqlLexer.h"

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

const std::array<QString, SqlClauses::kCount> kKeywords = {u"SELECT"_s, u"FROM"_s, u"WHERE"_s,
                                                           u"GROUP BY"_s, u"ORDER BY"_s};

// Maps a word to its clause index, or -1 for any other word; GROUP and ORDER alone mark their
// clause, since the BY after them comes as a separate word.
int clauseOfWord(const QString& word) {
    static const std::array<QString, SqlClauses::kCount> starts = {
        u"SELECT"_s, u"FROM"_s, u"WHERE"_s, u"GROUP"_s, u"ORDER"_s};
    for (int i = 0; i < SqlClauses::kCount; ++i) {
        if (word.compare(starts[size_t(i)], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace

QStringList SqlClauses::wordsOf(const QStringList& lines) {
    QStringList words;
    QString word;
    auto endWord = [&] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    // Spaces and line breaks end a word; other blanks belong to it.
    auto addPlain = [&](QStringView text) {
        for (const QChar c : text) {
            if (c == u' ' || c == u'\r' || c == u'\n')
                endWord();
            else
                word += c;
        }
    };
    // The lines run as one text, as the statement does.
    const QString text = lines.join(QChar(13));
    SqlLexer lexer(text);
    while (!lexer.atEnd()) {
        const SqlToken token = lexer.next();
        // A closed literal, quoted name or comment is added to the current word whole, blanks
        // included, and does not end it.
        if (token.kind == SqlToken::Kind::LineBreak)
            endWord();
        else if (token.kind == SqlToken::Kind::Blank || !token.closed)
            addPlain(token.text);
        else
            word += token.text;
    }
    endWord();
    return words;
}

void SqlClauses::parse(const QStringList& lines) {
    for (QString& clause : m_clauses)
        clause.clear();
    int current = -1;
    for (const QString& word : wordsOf(lines)) {
        const bool offMarker = word.compare(u"/*PARSEOFF*/"_s, Qt::CaseInsensitive) == 0;
        const bool onMarker = word.compare(u"/*PARSEON*/"_s, Qt::CaseInsensitive) == 0;
        if (offMarker)
            m_parseOff = true;
        // The off marker sets the flag before this test and the on marker clears it only after, so
        // both markers count as ordinary words and stay in the clause text.
        const bool ordinary = m_parseOff;
        if (onMarker)
            m_parseOff = false;
        if (!ordinary) {
            // Any bare BY outside a parse-off stretch is dropped, because rebuild writes GROUP BY
            // and ORDER BY in full.
            if (word.compare(u"BY"_s, Qt::CaseInsensitive) == 0)
                continue;
            if (const int clause = clauseOfWord(word); clause >= 0) {
                current = clause;
                continue;
            }
        }
        // Words before the first keyword are dropped. Each kept word gets a leading space: "SELECT
        // a, b FROM t" gives Select " a, b" and From " t".
        if (current >= 0)
            m_clauses[size_t(current)] += QLatin1Char(' ') + word;
    }
}

QStringList SqlClauses::rebuild() const {
    if (m_parseOff)
        throw fw::Error(u"Falta comentarios de análisis /*PARSEOFF*/ terminador"_s);
    QStringList lines;
    for (int i = 0; i < kCount; ++i) {
        if (!m_clauses[size_t(i)].isEmpty())
            lines << kKeywords[size_t(i)] + QLatin1Char(' ') + m_clauses[size_t(i)];
    }
    return lines;
}

QString SqlClauses::firstFromTable() const {
    const QString from = m_clauses[From].trimmed();
    qsizetype end = 0;
    // From " t1, t2" the trimmed text is "t1, t2", and the scan stops at the comma, giving "t1";
    // an empty FROM gives an empty text.
    while (end < from.size() && from[end] != QLatin1Char(' ') && from[end] != QLatin1Char(','))
        ++end;
    return from.left(end);
}

void SqlClauses::mergeFilter(const QString& filter) {
    QString& where = m_clauses[Where];
    // Example: WHERE " a=1" with filter "b=2" becomes "( a=1) AND (b=2)"; with no WHERE the result
    // is just "(b=2)".
    if (!where.isEmpty() && !filter.isEmpty())
        where = QLatin1Char('(') + where + u") AND "_s;
    if (!filter.isEmpty())
        where += QLatin1Char('(') + filter + QLatin1Char(')');
}

void SqlClauses::replaceOrderBy(QStringList& lines, const QString& expression, bool descending) {
    const QString& orderBy = kKeywords[OrderBy];
    qsizetype remembered = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The search is for the exact text "ORDER BY" with a single space, case ignored; whatever
        // follows it on that line is replaced.
        const qsizetype at = lines[i].indexOf(orderBy, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        lines[i] = lines[i].left(at + orderBy.size()) + QLatin1Char(' ') + expression;
        remembered = i;
        break;
    }
    if (remembered < 0) {
        lines.append(orderBy + QLatin1Char(' ') + expression);
        remembered = lines.size() - 1;
    }
    if (descending)
        lines[remembered] += u" DESC "_s;
}

}  // namespace fw::db
