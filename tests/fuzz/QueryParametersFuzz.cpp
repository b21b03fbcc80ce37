#include <QStringList>

#include "framework/db/TCQuery.h"
#include "tests/fuzz/FuzzSupport.h"

using fw::db::TCQuery;

namespace {

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A parameter name of ASCII letters, digits and "_", starting with a letter or "_"; empty when
// the piece holds none of those.
QString asciiName(const QString& piece) {
    QString name;
    for (const QChar c : piece) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            name += c;
    }
    if (!name.isEmpty() && name[0].isDigit())
        name.prepend(QLatin1Char('_'));
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::textOf(data, size);

    // Any text: each name is a whole name written after a colon, found once whatever its case.
    const QStringList lines = input.split(QLatin1Char('\n'));
    const QString text = lines.join(QChar(13));
    const QStringList names = TCQuery::parameterNames(lines);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        fuzz::require(!name.isEmpty() && !name[0].isDigit() &&
                          std::all_of(name.begin(), name.end(), isNameCharacter),
                      "a name is letters, digits and _, not starting with a digit");
        fuzz::require(text.contains(QLatin1Char(':') + name), "a name follows a colon");
        for (qsizetype j = 0; j < i; ++j)
            fuzz::require(names[j].compare(name, Qt::CaseInsensitive) != 0, "names are unique");
    }

    // Built from pieces, tab-separated, in turn: code, a literal's value, a parameter name.
    // Exactly the names written as parameters are found, never a colon inside a literal.
    const QStringList pieces = fuzz::piecesOf(input);
    QString sql;
    QStringList expected;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 3 == 0) {
            QString code = pieces[i];
            code.remove(QLatin1Char('\''));
            code.remove(QLatin1Char(':'));
            sql += code;
        } else if (i % 3 == 1) {
            sql += fuzz::quoted(pieces[i]);
        } else if (const QString name = asciiName(pieces[i]); !name.isEmpty()) {
            sql += QLatin1Char(':') + name + QLatin1Char(' ');
            if (!expected.contains(name, Qt::CaseInsensitive))
                expected << name;
        }
    }
    fuzz::require(TCQuery::parameterNames(sql.split(QLatin1Char('\n'))) == expected,
                  "the parameters written are the names found");
    return 0;
}
