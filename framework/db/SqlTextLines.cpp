#include "framework/db/SqlTextLines.h"

#include "framework/db/SqlLexer.h"

namespace fw::db {

namespace {

// The position after the line break that starts at `at`, or -1 when none starts there.
qsizetype afterLineBreak(QStringView text, qsizetype at) {
    if (text[at] == u'\n')
        return at + 1;
    if (text[at] != u'\r')
        return -1;
    return at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
}

}  // namespace

QStringList SplitSqlLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    auto cut = [&](qsizetype breakAt, qsizetype next) {
        lines << text.mid(start, breakAt - start);
        start = next;
    };
    SqlLexer lexer(text);
    while (!lexer.atEnd()) {
        const SqlToken token = lexer.next();
        const qsizetype at = token.text.data() - text.constData();
        if (token.kind == SqlToken::Kind::LineBreak) {
            cut(at, at + token.text.size());
        } else if (token.kind == SqlToken::Kind::BlockComment) {
            // A comment is no value: the lines it spans stay lines.
            for (qsizetype i = 0; i < token.text.size(); ++i) {
                if (const qsizetype next = afterLineBreak(token.text, i); next >= 0) {
                    cut(at + i, at + next);
                    i = next - 1;
                }
            }
        }
    }
    lines << text.mid(start);
    return lines;
}

}  // namespace fw::db
