#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace fw::db {

// The SELECT statement taken apart into its five clauses, so that a filter can be merged into
// its WHERE clause. "/*PARSEOFF*/" ... "/*PARSEON*/" keeps keywords inside a clause (a
// subquery, say), and both markers stay in the text. A clause is rebuilt on one line, so a line
// comment in it hides the rest of the clause.
class SqlClauses {
public:
    enum Clause { Select, From, Where, GroupBy, OrderBy };
    static constexpr int kCount = 5;

    // The words of a statement held as lines: spaces and line breaks separate them, except
    // inside literals, quoted names and comments, which keep their spaces and keywords. What
    // follows a quote or comment that is never closed is cut at every space.
    static QStringList wordsOf(const QStringList& lines);

    // The parse-off state carries over from an earlier parse, as the text it read left it.
    void parse(const QStringList& lines);
    // One line per non-empty clause: keyword, a space, the clause's words each with a space
    // before it. Raises fw::Error while a "/*PARSEOFF*/" is not closed.
    QStringList rebuild() const;
    // The first word of the FROM clause, up to a space or comma.
    QString firstFromTable() const;
    // WHERE becomes "(" + WHERE + ") AND (" + filter + ")"; an empty filter changes nothing.
    void mergeFilter(const QString& filter);

    // Orders a statement held as lines by `expression` without taking it apart: the first line
    // holding the ORDER BY keyword (letter case ignored, also one of a sub-select) is cut after
    // it and the expression put there; later lines stay. Without one, a line "ORDER BY " +
    // expression is appended. " DESC " follows when descending.
    static void replaceOrderBy(QStringList& lines, const QString& expression, bool descending);

    QString& operator[](Clause clause) { return m_clauses[clause]; }
    const QString& operator[](Clause clause) const { return m_clauses[clause]; }
    bool parseOff() const { return m_parseOff; }

private:
    std::array<QString, kCount> m_clauses;
    bool m_parseOff = false;
};

}  // namespace fw::db
