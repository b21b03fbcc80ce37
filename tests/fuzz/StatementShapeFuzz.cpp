#include <QStringList>

#include "framework/db/StatementShape.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;

using fw::db::StatementShape;

namespace {

// Code between literals, kept free of every character that starts a literal, an identifier, a
// comment or a parameter, so that the literals placed around it are the only ones.
QString plainCode(QString code) {
    for (const char c : {'\'', '"', '[', '`', '-', '/', ';', '?', ':', '@', '$'})
        code.replace(QLatin1Char(c), QLatin1Char(' '));
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::textOf(data, size);

    // Any text: each literal becomes one "?", and its value quoted again is found in the
    // statement in the order of the values.
    if (const std::optional<StatementShape> shape = StatementShape::of(input)) {
        qsizetype quotedLength = 0;
        qsizetype from = 0;
        for (const QString& value : shape->values) {
            const QString literal = fuzz::quoted(value);
            quotedLength += literal.size();
            const qsizetype at = input.indexOf(literal, from);
            fuzz::require(at >= 0, "each value is a literal of the statement, in order");
            from = at + literal.size();
        }
        fuzz::require(shape->text.size() - shape->values.size() + quotedLength == input.size(),
                      "each literal is replaced by one ?");
    }

    // Built from pieces, tab-separated: code, then a literal's value, then code, and so on.
    // Every value comes back whole, whatever it holds, and the text has "?" in its place.
    const QStringList pieces = fuzz::piecesOf(input);
    QString sql = u"SELECT "_s;
    QString expected = sql;
    QStringList values;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            // Never empty: two quoted values side by side are one value with a quote in it.
            sql += plainCode(pieces[i]) + QLatin1Char(' ');
            expected += plainCode(pieces[i]) + QLatin1Char(' ');
        } else {
            sql += fuzz::quoted(pieces[i]);
            expected += QLatin1Char('?');
            values << pieces[i];
        }
    }
    const std::optional<StatementShape> shape = StatementShape::of(sql);
    fuzz::require(shape.has_value(), "a statement with literals only has a shape");
    fuzz::require(shape->values == values, "every value comes back whole");
    fuzz::require(shape->text == expected, "each literal is a ? in the text");
    return 0;
}
