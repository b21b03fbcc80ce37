/*
 * Cuts an SQL text into tokens that, joined, give the text back. Each character is classed by a
 * constant table when it is ASCII and by its Unicode category otherwise. next() reads the class at
 * the current position and either runs on over characters of that class or, for a quote or comment
 * opener, scans to the closing mark, for quotes through quoted(). take() makes every token a view
 * into the text and moves the position to the token's end, so tokens follow one another with no
 * gap or overlap.
 */
#include "framework/db/SqlLexer.h"

#include <array>

namespace fw::db {

namespace {

// Statements are mostly ASCII: their characters are told apart by a table, the others by
// their Unicode category.
enum class Class : unsigned char { Other, Word, Blank, LineBreak };

// Built at compile time; every entry not set below stays Other, the first enumerator. Upper case
// letters are filled through their lower case ones, so 'b' also sets 'B'.
constexpr std::array<Class, 128> kAsciiClasses = [] {
    std::array<Class, 128> classes{};
    for (char16_t c = u'0'; c <= u'9'; ++c)
        classes[c] = Class::Word;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        classes[c] = classes[c - u'a' + u'A'] = Class::Word;
    classes[u'_'] = Class::Word;
    for (const char16_t c : {u' ', u'\t', u'\v', u'\f'})
        classes[c] = Class::Blank;
    // CR and LF are not Blank, so a run of blanks stops before a line break.
    classes[u'\r'] = classes[u'\n'] = Class::LineBreak;
    return classes;
}();

// Outside ASCII only letters, digits and spaces are told apart; a Unicode line separator counts as
// Blank here, not LineBreak.
inline Class classOf(QChar c) {
    if (c.unicode() < kAsciiClasses.size())
        return kAsciiClasses[c.unicode()];
    if (c.isLetterOrNumber())
        return Class::Word;
    return c.isSpace() ? Class::Blank : Class::Other;
}

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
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

// Reads text[start] without a check, so it must only be called while not atEnd(). A run takes
// every following character of the same class: "ab_1 x" gives Word "ab_1", then Blank " ".
SqlToken SqlLexer::next() {
    using Kind = SqlToken::Kind;
    const qsizetype size = m_text.size();
    const qsizetype start = m_position;
    const QChar* text = m_text.data();
    const QChar c = text[start];
    qsizetype end = start + 1;
    switch (const Class first = classOf(c)) {
        case Class::Word:
        case Class::Blank:
            while (end < size && classOf(text[end]) == first)
                ++end;
            return take(first == Class::Word ? Kind::Word : Kind::Blank, end);
        case Class::LineBreak:
            // CR directly followed by LF makes one two-character token; a lone CR or LF makes a
            // one-character token.
            return take(Kind::LineBreak,
                        c == u'\r' && end < size && text[end] == u'\n' ? end + 1 : end);
        case Class::Other:
            break;
    }
    // A null character past the end, so a "-" or "/" that ends the text falls through to Symbol.
    const QChar following = end < size ? text[end] : QChar();
    switch (c.unicode()) {
        case u'\'':
            return quoted(Kind::Literal, c, true);
        case u'"':
        case u'`':
            return quoted(Kind::QuotedName, c, true);
        // Brackets allow no doubling: "[a]]" closes at the first "]", and the second becomes a
        // Symbol.
        case u'[':
            return quoted(Kind::QuotedName, u']', false);
        case u'-':
            if (following != u'-')
                break;
            // The line break is left out of the comment, so it becomes its own LineBreak token.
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
    SqlToken token{kind, QStringView(m_text.data() + m_position, end - m_position), closed};
    m_position = end;
    return token;
}

// Example: 'a''b' has its first closing quote at 2, doubled, so the search goes on from 4 and
// closes at 5, giving a six-character Literal. A text that ends inside, such as 'a'', runs to the
// end with closed false.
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
