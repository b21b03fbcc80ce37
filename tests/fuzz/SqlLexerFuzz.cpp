/*
 * Feeds any text to SqlLexer and checks the token stream: the tokens must lie end to end over the
 * input and join back to it exactly. Runs of words or blanks must be taken whole, and a line
 * comment must be followed by its line break. Nothing may come after a token that is not closed.
 * checkShape then checks each token's text against its kind: quotes, comments, markers, line
 * breaks and single-character symbols.
 */
#include "framework/db/SqlLexer.h"
#include "tests/fuzz/FuzzSupport.h"

using fw::db::SqlLexer;
using fw::db::SqlToken;
using Kind = SqlToken::Kind;

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Returns true for empty text; here it is only reached with tokens that the caller has already
// required to be non-empty.
bool all(QStringView text, bool (*test)(QChar)) {
    for (const QChar c : text) {
        if (!test(c))
            return false;
    }
    return true;
}

// A quoted token whose closing character `closing` is doubled wherever it stands inside.
bool doubledInside(QStringView inside, QChar closing) {
    // Walks the inside in steps, skipping over the second of each pair. For inside a''b with
    // closing ', index 1 and 2 form a pair and the scan goes on at 3, so the result is true. A
    // single ' anywhere, including at the very end, gives false.
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside[i] != closing)
            continue;
        if (i + 1 >= inside.size() || inside[i + 1] != closing)
            return false;
        ++i;
    }
    return true;
}

void checkShape(const SqlToken& token) {
    const QStringView text = token.text;
    // front() is read before any check in this function, so it depends on the caller having
    // required a non-empty token first.
    const QChar first = text.front();
    switch (token.kind) {
        case Kind::Word:
            fuzz::require(all(text, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; }),
                          "a word holds letters, digits and _ only");
            break;
        case Kind::Blank:
            fuzz::require(all(text, [](QChar c) { return c.isSpace() && !isLineBreak(c); }),
                          "a blank holds white space without line breaks");
            break;
        case Kind::LineBreak:
            fuzz::require(text == u"\r\n" || text == u"\r" || text == u"\n",
                          "a line break is CR LF, CR or LF");
            break;
        case Kind::Literal:
        case Kind::QuotedName: {
            // A [ name closes with ], while the other quotes close with the same character they
            // open with.
            const QChar closing = first == u'[' ? QChar(u']') : first;
            fuzz::require(
                token.kind == Kind::Literal ? first == u'\'' : QStringView(u"\"`[").contains(first),
                "a quoted token starts with its quote");
            // Drops the opening character and, only for a closed token, the closing one: the
            // closed 'ab' leaves ab, and the unclosed 'ab also leaves ab.
            const QStringView inside = token.closed ? text.mid(1, text.size() - 2) : text.mid(1);
            fuzz::require(!token.closed || (text.size() >= 2 && text.back() == closing),
                          "a closed quote ends with its closing character");
            // Bracketed names get the stricter rule: a ] may not stand inside them at all, even
            // doubled.
            fuzz::require(
                first == u'[' ? !inside.contains(closing) : doubledInside(inside, closing),
                "inside a quote its closing character only stands doubled");
            break;
        }
        case Kind::LineComment:
            fuzz::require(text.startsWith(u"--") && !text.contains(u'\r') && !text.contains(u'\n'),
                          "a line comment ends before its line break");
            break;
        case Kind::BlockComment:
        case Kind::ParseOff:
        case Kind::ParseOn:
            fuzz::require(text.startsWith(u"/*"), "a block comment starts with /*");
            fuzz::require(!token.closed || (text.size() >= 4 && text.endsWith(u"*/") &&
                                            text.indexOf(u"*/", 2) == text.size() - 2),
                          "a closed block comment ends at the first */");
            fuzz::require(token.closed || !text.mid(2).contains(u"*/"),
                          "an open block comment holds no */");
            break;
        case Kind::Symbol:
            fuzz::require(text.size() == 1, "a symbol is one character");
            break;
    }
    // Markers first pass the block-comment checks above, and must then match their exact marker
    // text, ignoring case.
    if (token.kind == Kind::ParseOff || token.kind == Kind::ParseOn)
        fuzz::require(text.compare(token.kind == Kind::ParseOff ? u"/*PARSEOFF*/" : u"/*PARSEON*/",
                                   Qt::CaseInsensitive) == 0,
                      "a marker is exactly its comment");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::textOf(data, size);
    QString joined;
    SqlLexer lexer(input);
    // The starting value is never tested, because firstToken guards every check that reads
    // previous.
    Kind previous = Kind::Symbol;
    // Set once a token comes back unclosed; any token the lexer returns after that fails the check
    // at the top of the loop.
    bool afterOpen = false;
    for (bool firstToken = true; !lexer.atEnd(); firstToken = false) {
        const SqlToken token = lexer.next();
        fuzz::require(!afterOpen, "nothing follows a quote or comment that is never closed");
        fuzz::require(!token.text.isEmpty(), "every token holds a character");
        // Compares pointers, so each token's text must be a view into input itself. The length
        // joined so far is the offset where the next token has to begin.
        fuzz::require(token.text.data() == input.constData() + joined.size(),
                      "each token starts where the one before ended");
        // Two Words or two Blanks in a row would mean that one run was split in two.
        fuzz::require(firstToken || token.kind != previous ||
                          (token.kind != Kind::Word && token.kind != Kind::Blank),
                      "words and blanks are taken whole");
        fuzz::require(firstToken || previous != Kind::LineComment || token.kind == Kind::LineBreak,
                      "a line comment runs to its line break");
        checkShape(token);
        joined += token.text;
        previous = token.kind;
        afterOpen = !token.closed;
    }
    fuzz::require(joined == input, "the tokens joined give back the text");
    return 0;
}
