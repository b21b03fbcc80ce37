/*
 * Checks two pieces. SqlLexer cuts SQL text into typed tokens: words, blanks, symbols, line
 * breaks, literals, quoted names, comments and the PARSEOFF/PARSEON markers. SqlClauses::wordsOf
 * groups lines into space-separated words while keeping quoted and commented text whole. Each
 * lexer case lists the expected kind, text and closed flag of every token, and the token texts
 * joined back must reproduce the input exactly.
 */
#include <gtest/gtest.h>

#include "framework/db/SqlClauses.h"
#include "framework/db/SqlLexer.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;
using fw::db::SqlLexer;
using fw::db::SqlToken;
using Kind = SqlToken::Kind;

namespace {

// closed defaults to true. In these cases it is false for a literal, name or comment that reaches
// the end of the text without its closing mark.
struct Expected {
    Kind kind;
    QString text;
    bool closed = true;
};

struct LexerCase {
    const char* label;
    QString sql;
    std::vector<Expected> tokens;
};

// Lets gtest print a case by its label instead of its raw bytes in failure messages.
void PrintTo(const LexerCase& row, std::ostream* os) {
    *os << row.label;
}

class Tokens : public ::testing::TestWithParam<LexerCase> {};

TEST_P(Tokens, CutTheTextIntoItsPieces) {
    const LexerCase& c = GetParam();
    const QList<SqlToken> tokens = SqlLexer::tokens(c.sql);
    // The count is checked with ASSERT first, so the loop cannot index past the expected list.
    ASSERT_EQ(size_t(tokens.size()), c.tokens.size());
    QString joined;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Expected& expected = c.tokens[size_t(i)];
        EXPECT_EQ(tokens[i].kind, expected.kind) << "token " << i;
        EXPECT_EQ(tokens[i].text.toString(), expected.text) << "token " << i;
        EXPECT_EQ(tokens[i].closed, expected.closed) << "token " << i;
        joined += tokens[i].text;
    }
    EXPECT_EQ(joined, c.sql);
}

INSTANTIATE_TEST_SUITE_P(
    SqlLexer, Tokens,
    ::testing::Values(LexerCase{"words, blanks and symbols",
                                u"Select  a_1,\tAño=2"_s,
                                {{Kind::Word, u"Select"_s},
                                 {Kind::Blank, u"  "_s},
                                 {Kind::Word, u"a_1"_s},
                                 {Kind::Symbol, u","_s},
                                 {Kind::Blank, u"\t"_s},
                                 {Kind::Word, u"Año"_s},
                                 {Kind::Symbol, u"="_s},
                                 {Kind::Word, u"2"_s}}},
                      LexerCase{"every kind of line break",
                                u"a\r\r\n\nb"_s,
                                {{Kind::Word, u"a"_s},
                                 {Kind::LineBreak, u"\r"_s},
                                 {Kind::LineBreak, u"\r\n"_s},
                                 {Kind::LineBreak, u"\n"_s},
                                 {Kind::Word, u"b"_s}}},
                      LexerCase{"doubled quotes stay inside a literal",
                                u"'it''s'x''''"_s,
                                {{Kind::Literal, u"'it''s'"_s},
                                 {Kind::Word, u"x"_s},
                                 {Kind::Literal, u"''''"_s}}},
                      LexerCase{"comment marks and breaks inside a literal are its characters",
                                u"'-- /* a\r\nb'"_s,
                                {{Kind::Literal, u"'-- /* a\r\nb'"_s}}},
                      LexerCase{"quoted names of three kinds",
                                u"\"a\"\"b\"[c'd]`e f`"_s,
                                {{Kind::QuotedName, u"\"a\"\"b\""_s},
                                 {Kind::QuotedName, u"[c'd]"_s},
                                 {Kind::QuotedName, u"`e f`"_s}}},
                      LexerCase{"a bracketed name ends at its first bracket",
                                u"[a]]"_s,
                                {{Kind::QuotedName, u"[a]"_s}, {Kind::Symbol, u"]"_s}}},
                      LexerCase{"a line comment ends before its line break",
                                u"-- it's\r\nx-y"_s,
                                {{Kind::LineComment, u"-- it's"_s},
                                 {Kind::LineBreak, u"\r\n"_s},
                                 {Kind::Word, u"x"_s},
                                 {Kind::Symbol, u"-"_s},
                                 {Kind::Word, u"y"_s}}},
                      LexerCase{"a block comment spans lines and quotes",
                                u"/* it's\n*/a/b"_s,
                                {{Kind::BlockComment, u"/* it's\n*/"_s},
                                 {Kind::Word, u"a"_s},
                                 {Kind::Symbol, u"/"_s},
                                 {Kind::Word, u"b"_s}}},
                      LexerCase{"the parse-off markers, letter case ignored, and only whole",
                                u"/*parseoff*/ /*PARSEON*/ /* PARSEON */"_s,
                                {{Kind::ParseOff, u"/*parseoff*/"_s},
                                 {Kind::Blank, u" "_s},
                                 {Kind::ParseOn, u"/*PARSEON*/"_s},
                                 {Kind::Blank, u" "_s},
                                 {Kind::BlockComment, u"/* PARSEON */"_s}}},
                      LexerCase{"a comment's closing mark does not share its opening star",
                                u"/*/ x"_s,
                                {{Kind::BlockComment, u"/*/ x"_s, false}}},
                      LexerCase{"an unterminated literal runs to the end",
                                u"a = 'b\nc"_s,
                                {{Kind::Word, u"a"_s},
                                 {Kind::Blank, u" "_s},
                                 {Kind::Symbol, u"="_s},
                                 {Kind::Blank, u" "_s},
                                 {Kind::Literal, u"'b\nc"_s, false}}},
                      LexerCase{"an unterminated name runs to the end",
                                u"[a 'b'"_s,
                                {{Kind::QuotedName, u"[a 'b'"_s, false}}},
                      LexerCase{"a quote doubled at the very end is no closing",
                                u"'a''"_s,
                                {{Kind::Literal, u"'a''"_s, false}}}));

// wordsOf splits on spaces alone, so a tab stays inside 'a,\tb', and each line starts a new word.
// A literal closed on a later line is one word, with its lines joined by a carriage return
// ('a\rb'). A literal that never closes falls back to splitting at every space and line.
TEST(SqlClausesWords, LiteralsNamesAndCommentsKeepTheirSpacesAndKeywords) {
    struct Case {
        const char* label;
        QStringList lines;
        QStringList words;
    };
    const Case cases[] = {
        {"spaces separate; other blanks belong to the word",
         {u"select  a,\tb"_s},
         {u"select"_s, u"a,\tb"_s}},
        {"lines are separate words", {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}},
        {"a literal is part of its word",
         {u"where x='a from  b' and y"_s},
         {u"where"_s, u"x='a from  b'"_s, u"and"_s, u"y"_s}},
        {"a literal keeps the line break between its lines",
         {u"x = 'a"_s, u"b'"_s},
         {u"x"_s, u"="_s, u"'a\rb'"_s}},
        {"quoted names and comments",
         {u"[a b] \"c d\" /* e f */ -- g h"_s, u"i"_s},
         {u"[a b]"_s, u"\"c d\""_s, u"/* e f */"_s, u"-- g h"_s, u"i"_s}},
        {"after an open quote every space cuts",
         {u"a 'b c"_s, u"d"_s},
         {u"a"_s, u"'b"_s, u"c"_s, u"d"_s}},
    };
    // The label names the failing case, since the loop shares one test.
    for (const Case& c : cases)
        EXPECT_EQ(fw::db::SqlClauses::wordsOf(c.lines), c.words) << c.label;
}

}  // namespace
