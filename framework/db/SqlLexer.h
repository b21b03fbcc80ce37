#pragma once

#include <QList>
#include <QStringView>

namespace fw::db {

// One piece of an SQL text. The pieces of a text, joined, give back the text.
struct SqlToken {
    enum class Kind {
        Word,          // letters, digits and "_"
        Blank,         // spaces, tabs and other white space that is no line break
        LineBreak,     // CR LF, LF or CR
        Literal,       // '...', a doubled quote inside
        QuotedName,    // "...", `...` (a doubled quote inside) or [...]
        LineComment,   // "--" up to the line break
        BlockComment,  // "/*" ... "*/"
        ParseOff,      // the comment "/*PARSEOFF*/", letter case ignored
        ParseOn,       // the comment "/*PARSEON*/", letter case ignored
        Symbol,        // any other single character
    };

    Kind kind = Kind::Symbol;
    QStringView text;
    // False for a literal, quoted name or block comment that the text ends inside: it runs to
    // the end.
    bool closed = true;

    // Literals, quoted names and comments: what lies inside them is no SQL.
    bool isQuoted() const;
};

// Cuts an SQL text into tokens, one at a time, without copying it: the text must outlive the
// tokens. Quotes inside comments and comment marks inside quotes are plain characters.
class SqlLexer {
public:
    explicit SqlLexer(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    // The token at the current position; only while not atEnd().
    SqlToken next();

    static QList<SqlToken> tokens(QStringView text);

private:
    SqlToken take(SqlToken::Kind kind, qsizetype end, bool closed = true);
    // The end of a quoted text opened at the current position and closed by `closing`; a
    // doubled closing character stays inside when `doubling` allows it.
    SqlToken quoted(SqlToken::Kind kind, QChar closing, bool doubling);

    QStringView m_text;
    qsizetype m_position = 0;
};

}  // namespace fw::db
