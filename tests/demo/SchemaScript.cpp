/*
 * Parses a SQL schema script just far enough to list each CREATE TABLE's column names and each
 * CREATE INDEX's name, table and columns. Comments are stripped first. Each table body is then
 * found by counting parentheses and split at top-level commas. An optional dbo. prefix is dropped,
 * so scripts for the two database kinds give comparable names.
 */
#include "tests/demo/SchemaScript.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace test {

namespace {

// Drops each -- comment up to its line end, so commented-out text is not read as a column.
QString withoutComments(const QString& script) {
    static const QRegularExpression comment(u"--[^\n]*"_s);
    return QString(script).remove(comment);
}

// The pieces of a parenthesised list, cut at commas outside inner parentheses.
QStringList topLevelItems(QStringView body) {
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    // For example, "a INT, b DECIMAL(10,2), PRIMARY KEY (a)" gives three items, because the comma
    // inside DECIMAL's parentheses is at depth 1.
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == u'(')
            ++depth;
        else if (body[i] == u')')
            --depth;
        else if (body[i] == u',' && depth == 0) {
            items << body.mid(start, i - start).trimmed().toString();
            start = i + 1;
        }
    }
    // The text after the last comma is the final item, so an empty body yields a single empty
    // item.
    items << body.mid(start).trimmed().toString();
    return items;
}

}  // namespace

SchemaScript::SchemaScript(const QString& script) {
    const QString text = withoutComments(script);
    static const QRegularExpression table(uR"(CREATE\s+TABLE\s+(?:dbo\.)?(\w+)\s*\()"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    static const QStringList constraintWords = {u"CONSTRAINT"_s, u"PRIMARY"_s, u"FOREIGN"_s,
                                                u"UNIQUE"_s, u"CHECK"_s};
    for (const QRegularExpressionMatch& match : table.globalMatch(text)) {
        qsizetype end = match.capturedEnd();
        // Starts at depth 1, just past the opening parenthesis the pattern consumed. It stops one
        // past the matching closing parenthesis, or at the end of the text if none closes it.
        for (int depth = 1; end < text.size() && depth > 0; ++end) {
            if (text[end] == u'(')
                ++depth;
            else if (text[end] == u')')
                --depth;
        }
        // end - 1 keeps the closing parenthesis out of the body.
        const QStringView body =
            QStringView(text).mid(match.capturedEnd(), end - 1 - match.capturedEnd());
        // operator[] creates the entry the first time a name is seen, so a second CREATE TABLE
        // with the same name appends to its columns.
        QStringList& columns = m_tables[match.captured(1)];
        for (const QString& item : topLevelItems(body)) {
            // The column name is the first space-separated word. Items led by a constraint
            // keyword, in any case, are not columns.
            const QString word = item.section(QLatin1Char(' '), 0, 0);
            if (!constraintWords.contains(word.toUpper()))
                columns << word;
        }
    }

    static const QRegularExpression index(
        uR"(CREATE\s+(?:UNIQUE\s+)?INDEX\s+(\w+)\s+ON\s+(?:dbo\.)?(\w+)\s*\(([^)]*)\))"_s,
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : index.globalMatch(text)) {
        QStringList columns;
        for (const QString& column : match.captured(3).split(QLatin1Char(',')))
            columns << column.trimmed();
        // Indexes are kept in script order, which the comparison test relies on.
        m_indexes.push_back({match.captured(1), match.captured(2), columns});
    }
}

}  // namespace test
