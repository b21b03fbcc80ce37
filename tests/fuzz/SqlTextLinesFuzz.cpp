#include <QStringList>

#include "framework/db/SqlTextLines.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;

using fw::db::SplitSqlLines;

namespace {

// Code kept free of every character that starts a literal, a quoted name or a comment.
QString plainCode(QString code) {
    for (const char c : {'\'', '"', '[', '`', '-', '/'})
        code.replace(QLatin1Char(c), QLatin1Char(' '));
    return code;
}

// Where a plain split cuts: at CR LF, LF and CR.
QStringList plainLines(const QString& text) {
    QString unified = text;
    unified.replace(u"\r\n"_s, u"\n"_s);
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

}  // namespace

// The pieces of the input (tab-separated) are code and values in turn: each value goes into the
// statement as a literal, line breaks and "GO" lines included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::textOf(data, size);
    (void)SplitSqlLines(input);

    const QStringList pieces = fuzz::piecesOf(input);
    QString statement;
    QStringList literals;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            statement += plainCode(pieces[i]);
        } else {
            literals << fuzz::quoted(pieces[i]);
            statement += QLatin1Char(' ') + literals.last() + QLatin1Char(' ');
        }
    }
    const QStringList lines = SplitSqlLines(statement);
    fuzz::require(lines.join(QString()).size() <= statement.size(), "lines only lose breaks");
    // Every literal is found whole in one line, in order.
    qsizetype line = 0;
    qsizetype from = 0;
    for (const QString& literal : literals) {
        while (line < lines.size() && lines[line].indexOf(literal, from) < 0) {
            ++line;
            from = 0;
        }
        fuzz::require(line < lines.size(), "a literal is never cut between lines");
        from = lines[line].indexOf(literal, from) + literal.size();
    }
    // Without literals the cuts are those of a plain split.
    if (literals.isEmpty())
        fuzz::require(lines == plainLines(statement), "plain code is cut at every line break");
    return 0;
}
