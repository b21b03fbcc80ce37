#include "framework/db/StatementShape.h"

#include "framework/db/SqlLexer.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

bool isDataStatement(const QString& sql) {
    const QString start = sql.trimmed().left(7).toUpper();
    return start.startsWith(u"SELECT"_s) || start.startsWith(u"INSERT"_s) ||
           start.startsWith(u"UPDATE"_s) || start.startsWith(u"DELETE"_s);
}

}  // namespace

std::optional<StatementShape> StatementShape::of(const QString& sql) {
    if (!isDataStatement(sql))
        return std::nullopt;
    StatementShape shape;
    shape.text.reserve(sql.size());
    // Everything but the literals is copied in runs.
    qsizetype runStart = 0;
    SqlLexer lexer(sql);
    while (!lexer.atEnd()) {
        const SqlToken token = lexer.next();
        if (!token.closed)
            return std::nullopt;  // left to the engine, which reports it
        if (token.kind == SqlToken::Kind::Symbol) {
            const QChar c = token.text.front();
            if (c == u';' || c == u'?' || c == u':' || c == u'@' || c == u'$')
                return std::nullopt;  // several statements, or parameters of its own
            continue;
        }
        if (token.kind != SqlToken::Kind::Literal)
            continue;
        const qsizetype at = token.text.data() - sql.constData();
        shape.text += QStringView(sql).mid(runStart, at - runStart);
        shape.text += u'?';
        runStart = at + token.text.size();
        // Not null: an empty literal is an empty text.
        QString value(u""_s);
        value.reserve(token.text.size() - 2);
        const QStringView inside = token.text.mid(1, token.text.size() - 2);
        for (qsizetype from = 0;;) {
            const qsizetype quote = inside.indexOf(u'\'', from);
            if (quote < 0) {
                value += inside.mid(from);
                break;
            }
            // The first of a doubled quote is kept, the second skipped.
            value += inside.mid(from, quote + 1 - from);
            from = quote + 2;
        }
        shape.values << value;
    }
    shape.text += QStringView(sql).mid(runStart);
    return shape;
}

}  // namespace fw::db
