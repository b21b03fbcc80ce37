/*
 * Reads the constraints of a table out of its CREATE TABLE text. The part between the first "("
 * and the last ")" is cut into top-level items; each is matched either as a table constraint,
 * optionally named, with its column list and referenced table, or as a column definition whose
 * inline PRIMARY KEY, UNIQUE and REFERENCES clauses cover that column alone. nameOf then looks a
 * constraint up by kind, columns and parent, and builds a name from the table when none is
 * recorded.
 */
#include "framework/db/TableConstraints.h"

#include <QRegularExpression>

#include "framework/db/SqlLexer.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// The pieces of a parenthesised list, cut at commas outside inner parentheses, quotes and
// comments.
QStringList topLevelItems(QStringView body) {
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    SqlLexer lexer(body);
    while (!lexer.atEnd()) {
        const SqlToken token = lexer.next();
        if (token.kind != SqlToken::Kind::Symbol)
            continue;
        const QChar c = token.text.front();
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            // The offset comes from the token's view into body, so each item is the text between
            // commas as written, trimmed.
            const qsizetype at = token.text.data() - body.data();
            items << body.mid(start, at - start).trimmed().toString();
            start = at + 1;
        }
    }
    // The last item is whatever follows the last top-level comma; an empty body gives one empty
    // item.
    items << body.mid(start).trimmed().toString();
    return items;
}

QString unquoted(QString name) {
    name = name.trimmed();
    // Only the opening character is checked; the last one is dropped whatever it is: "[Id]" gives
    // "Id".
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'[' || name.front() == u'`'))
        name = name.mid(1, name.size() - 2);
    return name;
}

QStringList columnList(const QString& text) {
    QStringList columns;
    for (const QString& column : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        columns << unquoted(column.trimmed().section(QLatin1Char(' '), 0, 0));
    return columns;
}

bool sameColumns(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}  // namespace

TableConstraints::TableConstraints(const QString& table, const QString& createText)
    : m_table(table) {
    const qsizetype open = createText.indexOf(QLatin1Char('('));
    const qsizetype close = createText.lastIndexOf(QLatin1Char(')'));
    // Without a parenthesised body nothing is recorded, and nameOf always answers with a built
    // name.
    if (open < 0 || close <= open)
        return;
    // Anchored at the item's start: captures 1 to 4 are the optional name, the kind, the optional
    // column list and the referenced table, with a schema prefix before it skipped.
    static const QRegularExpression named(
        uR"(^(?:CONSTRAINT\s+("[^"]+"|\[[^\]]+\]|\w+)\s+)?)"
        R"((PRIMARY\s+KEY|UNIQUE|FOREIGN\s+KEY)\s*(?:\(([^)]*)\))?)"
        R"((?:\s*REFERENCES\s+(?:\w+\.)?("[^"]+"|\[[^\]]+\]|\w+))?)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Unanchored, so one column definition can yield several matches; capture 3 is the referenced
    // table of a REFERENCES clause.
    static const QRegularExpression inColumn(
        uR"(\b(?:CONSTRAINT\s+("[^"]+"|\[[^\]]+\]|\w+)\s+)?)"
        R"((PRIMARY\s+KEY|UNIQUE|REFERENCES\s+(?:\w+\.)?("[^"]+"|\[[^\]]+\]|\w+)))"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Any word not starting with PRIMARY or UNIQUE counts as a foreign key, which covers
    // "REFERENCES ...".
    auto kindOf = [](const QString& word) {
        const QString upper = word.toUpper();
        return upper.startsWith(u"PRIMARY")  ? Kind::PrimaryKey
               : upper.startsWith(u"UNIQUE") ? Kind::Unique
                                             : Kind::ForeignKey;
    };
    for (const QString& item :
         topLevelItems(QStringView(createText).mid(open + 1, close - open - 1))) {
        if (const QRegularExpressionMatch match = named.match(item); match.hasMatch()) {
            m_constraints << Constraint{unquoted(match.captured(1)), kindOf(match.captured(2)),
                                        columnList(match.captured(3)), unquoted(match.captured(4))};
            continue;
        }
        // A column definition: its constraints cover that column alone.
        const QString column = unquoted(item.section(QLatin1Char(' '), 0, 0));
        for (const QRegularExpressionMatch& match : inColumn.globalMatch(item)) {
            m_constraints << Constraint{unquoted(match.captured(1)),
                                        kindOf(match.captured(2)),
                                        {column},
                                        unquoted(match.captured(3))};
        }
    }
}

QString TableConstraints::nameOf(Kind kind, const QStringList& columns,
                                 const QString& parentTable) const {
    // The first constraint matching kind, columns in order and, for a foreign key, parent decides:
    // its name if it has one; otherwise the loop stops and a built name follows. For table
    // "Lines", a foreign key to "Orders" gives "FK_LINES_ORDERS", and UNIQUE over a and b gives
    // "UQ_LINES_A_B".
    for (const Constraint& constraint : m_constraints) {
        if (constraint.kind != kind || !sameColumns(constraint.columns, columns))
            continue;
        if (kind == Kind::ForeignKey &&
            constraint.parentTable.compare(parentTable, Qt::CaseInsensitive) != 0)
            continue;
        if (!constraint.name.isEmpty())
            return constraint.name;
        break;
    }
    if (kind == Kind::ForeignKey)
        return (u"FK_"_s + m_table + QLatin1Char('_') + parentTable).toUpper();
    if (kind == Kind::PrimaryKey)
        return (u"PK_"_s + m_table).toUpper();
    return (u"UQ_"_s + m_table + QLatin1Char('_') + columns.join(QLatin1Char('_'))).toUpper();
}

}  // namespace fw::db
