#include "framework/db/SqlLexer.h"

namespace fw::db {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool isBlank(QChar c) {
    return c.isSpace() && !isLineBreak(c);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

}  // namespace

bool SqlToken::isQuoted() const {
    switch (kind) {
        case Kind::Literal:
        case Kind::QuotedName:
        case Kind::LineComment:
        case Kind::BlockComment:
        case Kind::ParseOff:
        case Kind::ParseOn:
            return true;
        default:
            return false;
    }
}

SqlToken SqlLexer::next() {
    using Kind = SqlToken::Kind;
    const qsizetype size = m_text.size();
    const qsizetype start = m_position;
    const QChar c = m_text[start];
    const QChar following = start + 1 < size ? m_text[start + 1] : QChar();
    qsizetype end = start + 1;
    if (isWordCharacter(c)) {
        while (end < size && isWordCharacter(m_text[end]))
            ++end;
        return take(Kind::Word, end);
    }
    if (isBlank(c)) {
        while (end < size && isBlank(m_text[end]))
            ++end;
        return take(Kind::Blank, end);
    }
    if (isLineBreak(c))
        return take(Kind::LineBreak, c == u'\r' && following == u'\n' ? end + 1 : end);
    switch (c.unicode()) {
        case u'\'':
            return quoted(Kind::Literal, c, true);
        case u'"':
        case u'`':
            return quoted(Kind::QuotedName, c, true);
        case u'[':
            return quoted(Kind::QuotedName, u']', false);
        case u'-':
            if (following != u'-')
                break;
            while (end < size && !isLineBreak(m_text[end]))
                ++end;
            return take(Kind::LineComment, end);
        case u'/': {
            if (following != u'*')
                break;
            const qsizetype close = m_text.indexOf(u"*/", start + 2);
            if (close < 0)
                return take(Kind::BlockComment, size, false);
            const QStringView comment = m_text.mid(start, close + 2 - start);
            const Kind kind =
                comment.compare(u"/*PARSEOFF*/", Qt::CaseInsensitive) == 0  ? Kind::ParseOff
                : comment.compare(u"/*PARSEON*/", Qt::CaseInsensitive) == 0 ? Kind::ParseOn
                                                                            : Kind::BlockComment;
            return take(kind, close + 2);
        }
        default:
            break;
    }
    return take(Kind::Symbol, end);
}

QList<SqlToken> SqlLexer::tokens(QStringView text) {
    QList<SqlToken> tokens;
    SqlLexer lexer(text);
    while (!lexer.atEnd())
        tokens << lexer.next();
    return tokens;
}

SqlToken SqlLexer::take(SqlToken::Kind kind, qsizetype end, bool closed) {
    SqlToken token{kind, m_text.mid(m_position, end - m_position), closed};
    m_position = end;
    return token;
}

SqlToken SqlLexer::quoted(SqlToken::Kind kind, QChar closing, bool doubling) {
    const qsizetype size = m_text.size();
    qsizetype from = m_position + 1;
    for (;;) {
        const qsizetype close = m_text.indexOf(closing, from);
        if (close < 0)
            return take(kind, size, false);
        if (doubling && close + 1 < size && m_text[close + 1] == closing) {
            from = close + 2;
            continue;
        }
        return take(kind, close + 1);
    }
}

}  // namespace fw::db
