/*
 * Works out the value type of each result column of an SQLite statement without looking at its
 * rows. of() takes the type declared for the column; a column computed by the statement is typed
 * by its name: computed() finds, in the statement's text and in the texts of the views it reads,
 * each expression given that name with "as", and ofExpression() types it, calling itself,
 * ofColumn() and ofAggregate() on its parts. The helpers cut texts with SqlLexer, so parentheses,
 * commas and keywords inside literals or comments are not counted. View texts and table column
 * types are read from the catalog once and kept; m_resolving stops a name from being resolved
 * inside itself.
 */
#include "framework/db/SqliteColumnTypes.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "framework/db/SqlLexer.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Compiled once on first use. The keyword must be followed by white space, so "selection" or
// "all_items" is not stripped.
const QRegularExpression& leadingKeyword() {
    static const QRegularExpression keyword(u"^(select|distinct|all)\\s+"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return keyword;
}

// "select distinct X" is X.
QString withoutSelectKeywords(QString text) {
    // Strips repeatedly: "select distinct qty" loses "select", then "distinct", leaving "qty".
    for (;;) {
        const QRegularExpressionMatch found = leadingKeyword().match(text);
        if (!found.hasMatch())
            return text;
        text = text.mid(found.capturedLength());
    }
}

// Where a token stands in the text it was cut from.
qsizetype offsetOf(const QString& text, const SqlToken& token) {
    // Valid only for tokens cut from a view of this same string, as every caller here does.
    return token.text.data() - text.constData();
}

bool isSymbol(const SqlToken& token, QChar symbol) {
    return token.kind == SqlToken::Kind::Symbol && token.text.front() == symbol;
}

// Where the parenthesis at `open` closes; -1 when it does not. Literals are skipped.
qsizetype closingParenthesis(const QString& text, qsizetype open) {
    int depth = 0;
    // Lexing starts at `open`, so the first token is that parenthesis and sets depth 1; the offset
    // returned is in the whole text. In "(a(b))" the parenthesis at 0 closes at 5.
    for (const SqlToken& token : SqlLexer::tokens(QStringView(text).mid(open))) {
        if (isSymbol(token, u'('))
            ++depth;
        else if (isSymbol(token, u')') && --depth == 0)
            return offsetOf(text, token);
    }
    return -1;
}

// Where `word` (a keyword, or a sign such as ",") first stands at the top level of the text,
// outside parentheses and literals, letter case ignored; -1 when it does not.
qsizetype topLevelWord(const QString& text, const QString& word) {
    int depth = 0;
    // A word must equal a whole token, so "from" does not match inside "fromage", and a quoted or
    // commented "from" is skipped.
    for (const SqlToken& token : SqlLexer::tokens(text)) {
        if (isSymbol(token, u'('))
            ++depth;
        else if (isSymbol(token, u')'))
            --depth;
        else if (depth == 0 && !token.isQuoted() &&
                 token.text.compare(word, Qt::CaseInsensitive) == 0)
            return offsetOf(text, token);
    }
    return -1;
}

// The select item that ends just before `end`: from the comma or opening parenthesis that
// begins it.
QString itemEndingAt(const QString& text, qsizetype end) {
    // `start` is where the current item began; an opening parenthesis saves it and starts a new
    // item after itself, a closing one brings the saved start back. In "select a, sum(x, y) as t"
    // the inner comma moves start only until ")", so the item is "sum(x, y)"; a first item keeps
    // start 0 and loses its "select" below.
    qsizetype start = 0;
    QList<qsizetype> outerStarts;
    for (const SqlToken& token : SqlLexer::tokens(QStringView(text).left(end))) {
        const qsizetype after = offsetOf(text, token) + token.text.size();
        if (isSymbol(token, u'(')) {
            outerStarts << start;
            start = after;
        } else if (isSymbol(token, u')')) {
            start = outerStarts.isEmpty() ? start : outerStarts.takeLast();
        } else if (isSymbol(token, u',')) {
            start = after;
        }
    }
    return withoutSelectKeywords(text.mid(start, end - start).trimmed());
}

// The expressions the text names `name` with "as".
QStringList definitionsOf(const QString& text, const QString& name) {
    // The name is escaped for the pattern and may stand bare, in double quotes or in brackets;
    // "as" must be a whole word, so "alias" does not count. Every occurrence in the text gives one
    // candidate, in text order.
    const QString quoted = QRegularExpression::escape(name);
    const QRegularExpression alias(u"(?<![\\w])as\\s+(?:\"%1\"|\\[%1\\]|%1)(?![\\w])"_s.arg(quoted),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList expressions;
    for (const QRegularExpressionMatch& found : alias.globalMatch(text))
        expressions << itemEndingAt(text, found.capturedStart());
    return expressions;
}

}  // namespace

// Only keeps the pointers: it never finalizes the statement, which must stay valid while of()
// runs.
SqliteColumnTypes::SqliteColumnTypes(sqlite3* handle, sqlite3_stmt* statement, QString sql)
    : m_handle(handle), m_statement(statement), m_sql(std::move(sql)) {}

// The first rule that matches wins, in this order, so "FLOATING POINT" holds "int" and is whole,
// and "DATETIME" is text. A nonempty type that matches no rule, such as "uuid", is text too.
std::optional<QMetaType> SqliteColumnTypes::declared(const QString& declared) {
    const QString type = declared.toLower();
    if (type.isEmpty())
        return std::nullopt;
    if (type.contains(u"int"_s))
        return QMetaType::fromType<qlonglong>();
    if (type.contains(u"char"_s) || type.contains(u"clob"_s) || type.contains(u"text"_s) ||
        type.contains(u"date"_s) || type.contains(u"time"_s))
        return QMetaType::fromType<QString>();
    if (type.contains(u"blob"_s))
        return QMetaType::fromType<QByteArray>();
    if (type.contains(u"bool"_s) || type == u"bit"_s)
        return QMetaType::fromType<bool>();
    if (type.contains(u"real"_s) || type.contains(u"floa"_s) || type.contains(u"doub"_s) ||
        type.contains(u"numeric"_s) || type.contains(u"decimal"_s) || type.contains(u"money"_s))
        return QMetaType::fromType<double>();
    return QMetaType::fromType<QString>();
}

// A declared type that gives nothing falls through. Only a column with no table origin is then
// looked up by its name, double quotes removed.
std::optional<QMetaType> SqliteColumnTypes::of(int column) {
    if (const char* type = sqlite3_column_decltype(m_statement, column)) {
        if (const std::optional<QMetaType> known = declared(QString::fromUtf8(type)))
            return known;
    }
    // A table column declared without a type holds whatever was put in it.
    if (sqlite3_column_origin_name(m_statement, column) != nullptr)
        return std::nullopt;
    return computed(QString::fromUtf8(sqlite3_column_name(m_statement, column)).remove(u'"'));
}

// Names are compared in upper case. The name is marked before the search and unmarked after, so a
// cycle of views gives nothing instead of recursing; the statement's own text is searched first,
// and the first expression that gives a type wins.
std::optional<QMetaType> SqliteColumnTypes::computed(const QString& name) {
    // A view passing a column of its own query on under the same name must not loop.
    if (name.isEmpty() || m_resolving.contains(name.toUpper()))
        return std::nullopt;
    m_resolving.insert(name.toUpper());
    std::optional<QMetaType> type;
    for (const QString& text : sources()) {
        for (const QString& expression : definitionsOf(text, name)) {
            type = ofExpression(expression);
            if (type)
                break;
        }
        if (type)
            break;
    }
    m_resolving.remove(name.toUpper());
    return type;
}

std::optional<QMetaType> SqliteColumnTypes::ofColumn(const QString& name) {
    // A name computed anywhere in the sources wins over table columns.
    if (const std::optional<QMetaType> type = computed(name))
        return type;
    // A table column: the type every table that has a column of that name declares for it.
    const auto declaredTypes = tableColumns().constFind(name.toUpper());
    if (declaredTypes == tableColumns().constEnd())
        return std::nullopt;
    std::optional<QMetaType> type;
    // Every table in the database counts, not only those the statement reads: qty INTEGER in one
    // table and qty REAL in another give nothing, as does any table declaring qty without a type.
    for (const QString& declaredType : *declaredTypes) {
        const std::optional<QMetaType> one = declared(declaredType);
        if (!one || (type && *type != *one))
            return std::nullopt;
        type = one;
    }
    return type;
}

std::optional<QMetaType> SqliteColumnTypes::ofExpression(QString expression) {
    expression = expression.trimmed();
    // Only a pair that wraps the whole text is stripped: in "(a)+(b)" the first parenthesis closes
    // at 2, so nothing is removed.
    while (expression.startsWith(u'(') &&
           closingParenthesis(expression, 0) == expression.size() - 1)
        expression = expression.mid(1, expression.size() - 2).trimmed();
    if (leadingKeyword().match(expression).hasMatch()) {
        // A subquery gives its only column.
        expression = withoutSelectKeywords(expression);
        // Only what stands before the top-level FROM is typed; a subquery with no FROM keeps all
        // its text.
        const qsizetype from = topLevelWord(expression, u"from"_s);
        return ofExpression(from < 0 ? expression : expression.left(from));
    }
    if (expression.startsWith(u'\''))
        return QMetaType::fromType<QString>();
    // Signed whole or decimal numbers: "12" is whole, "1.5" and "3." are real; ".5" does not match
    // and falls through.
    static const QRegularExpression number(u"^[-+]?\\d+(\\.\\d*)?$"_s);
    if (const QRegularExpressionMatch found = number.match(expression); found.hasMatch())
        return found.hasCaptured(1) ? QMetaType::fromType<double>()
                                    : QMetaType::fromType<qlonglong>();
    // An optional qualifier is dropped: "t.qty" is typed as qty.
    static const QRegularExpression reference(u"^(?:\\w+\\s*\\.\\s*)?([A-Za-z_]\\w*)$"_s);
    if (const QRegularExpressionMatch found = reference.match(expression); found.hasMatch())
        return ofColumn(found.captured(1));
    // Offset 0 means the expression begins with CASE. The branch starts after THEN (four letters)
    // and is cut at each top-level WHEN, ELSE and END in turn: "case when x then 1 else 2.5 end"
    // gives " 1 ", so whole.
    if (topLevelWord(expression, u"case"_s) == 0) {
        // The type of what its first branch gives.
        const qsizetype then = topLevelWord(expression, u"then"_s);
        if (then < 0)
            return std::nullopt;
        QString branch = expression.mid(then + 4);
        for (const QString& next : {u"when"_s, u"else"_s, u"end"_s}) {
            const qsizetype end = topLevelWord(branch, next);
            if (end >= 0)
                branch = branch.left(end);
        }
        return ofExpression(branch);
    }
    static const QRegularExpression call(u"^(\\w+)\\s*\\("_s);
    const QRegularExpressionMatch found = call.match(expression);
    if (!found.hasMatch())
        return std::nullopt;
    // The "(" is the last character the pattern matched; the argument lies between it and its
    // matching ")".
    const qsizetype open = found.capturedEnd() - 1;
    const qsizetype close = closingParenthesis(expression, open);
    if (close < 0)
        return std::nullopt;
    const QString function = found.captured(1).toLower();
    const QString argument = expression.mid(open + 1, close - open - 1).trimmed();
    if (function == u"cast"_s) {
        // What follows the top-level AS (two letters) is read as a declared type: "cast(x as
        // real)" is real; a cast without AS gives nothing.
        const qsizetype as = topLevelWord(argument, u"as"_s);
        return as < 0 ? std::nullopt : declared(argument.mid(as + 2).trimmed());
    }
    if (function == u"ifnull"_s || function == u"isnull"_s || function == u"coalesce"_s) {
        // Only the first argument counts: "ifnull(price, 0)" takes the type of price.
        const qsizetype comma = topLevelWord(argument, u","_s);
        return ofExpression(comma < 0 ? argument : argument.left(comma));
    }
    return ofAggregate(function, argument);
}

// Every identifier in the argument is tried as a column, function names and keywords included;
// those that give no type are skipped. "sum(qty * price)" with qty INTEGER and price REAL is real;
// when no identifier has a type, sum, min and max are real. Any other function gives nothing.
std::optional<QMetaType> SqliteColumnTypes::ofAggregate(const QString& function,
                                                        const QString& argument) {
    if (function == u"count"_s)
        return QMetaType::fromType<qlonglong>();
    if (function == u"avg"_s || function == u"total"_s)
        return QMetaType::fromType<double>();
    if (function != u"sum"_s && function != u"min"_s && function != u"max"_s)
        return std::nullopt;
    // The columns the argument reads, qualified or not.
    static const QRegularExpression column(u"(?:\\w+\\s*\\.\\s*)?([A-Za-z_]\\w*)"_s);
    bool read = false;
    for (const QRegularExpressionMatch& found : column.globalMatch(argument)) {
        const std::optional<QMetaType> type = ofColumn(found.captured(1));
        if (!type)
            continue;
        read = true;
        if (*type != QMetaType::fromType<qlonglong>())
            return QMetaType::fromType<double>();
    }
    return read ? QMetaType::fromType<qlonglong>() : QMetaType::fromType<double>();
}

// Flattens every column of every row into one list, in order, so callers read it in fixed-size
// groups. A failed prepare gives an empty list; stepping stops at the first result that is not a
// row, an error included, keeping what was read.
QStringList SqliteColumnTypes::selectTexts(const char* sql) {
    QStringList texts;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return texts;
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            texts << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
    }
    sqlite3_finalize(statement);
    return texts;
}

const QStringList& SqliteColumnTypes::sources() {
    if (m_sources)
        return *m_sources;
    m_sources = QStringList{m_sql};
    // Name and text of every view; a view counts once a text read so far names it.
    QStringList views = selectTexts(
        "SELECT name, sql FROM sqlite_master WHERE type = 'view' "
        "UNION ALL SELECT name, sql FROM sqlite_temp_master WHERE type = 'view'");
    // Runs until a pass adds nothing. Each pass adds the first view whose name stands as a whole
    // word, in any case, in a text gathered so far, drops it from the list and starts over, so a
    // view read only through another view is found in a later pass. The list holds name and text
    // pairs, read two at a time.
    for (bool added = true; added;) {
        added = false;
        for (qsizetype i = 0; i + 1 < views.size(); i += 2) {
            const QRegularExpression named(
                u"(?<![\\w])%1(?![\\w])"_s.arg(QRegularExpression::escape(views[i])),
                QRegularExpression::CaseInsensitiveOption);
            const bool read =
                std::any_of(m_sources->cbegin(), m_sources->cend(),
                            [&named](const QString& text) { return named.match(text).hasMatch(); });
            if (!read)
                continue;
            *m_sources << views[i + 1];
            views.remove(i, 2);
            added = true;
            break;
        }
    }
    return *m_sources;
}

const QHash<QString, QStringList>& SqliteColumnTypes::tableColumns() {
    if (m_tableColumns)
        return *m_tableColumns;
    m_tableColumns.emplace();
    // Only the main catalog's tables are read. Each column adds its declared type under its
    // upper-case name, so a name used in three tables holds three types; a column with no type
    // adds an empty one, which declared() turns into nothing.
    const QStringList columns = selectTexts(
        "SELECT p.name, p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
        "WHERE m.type = 'table'");
    for (qsizetype i = 0; i + 1 < columns.size(); i += 2)
        (*m_tableColumns)[columns[i].toUpper()] << columns[i + 1];
    return *m_tableColumns;
}

}  // namespace fw::db
