#include <QStringList>

#include "framework/db/SqlClauses.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;

using fw::db::SqlClauses;

namespace {

QStringList ordered(QStringList lines, const QString& expression, bool descending) {
    SqlClauses::replaceOrderBy(lines, expression, descending);
    return lines;
}

qsizetype orderByLine(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(u"ORDER BY"_s, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

}  // namespace

// The first line of the input is the ordering expression, the other lines the statement.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList statement = fuzz::textOf(data, size).split(QLatin1Char('\n'));
    const QString expression = statement.takeFirst();
    const qsizetype at = orderByLine(statement);

    for (const bool descending : {false, true}) {
        const QStringList once = ordered(statement, expression, descending);
        const QString direction = descending ? u" DESC "_s : QString();

        // One line changes, or one is appended; it ends with the expression and the direction,
        // and keeps what stood before its ORDER BY.
        const qsizetype changed = at < 0 ? statement.size() : at;
        fuzz::require(once.size() == statement.size() + (at < 0 ? 1 : 0),
                      "a line is appended only when no line has ORDER BY");
        for (qsizetype i = 0; i < statement.size(); ++i) {
            if (i != changed)
                fuzz::require(once[i] == statement[i], "the other lines are kept");
        }
        fuzz::require(
            once[changed].endsWith(u"ORDER BY "_s + expression + direction, Qt::CaseInsensitive),
            "the changed line ends with ORDER BY, the expression and the direction");
        if (at >= 0) {
            const qsizetype keyword = statement[at].indexOf(u"ORDER BY"_s, 0, Qt::CaseInsensitive);
            fuzz::require(once[at].startsWith(statement[at].left(keyword + 8)),
                          "the text up to the ORDER BY is kept");
        }

        // Ordering again by the same column changes nothing; ordering the other way gives what
        // ordering the original that way gives, so the direction never piles up.
        fuzz::require(ordered(once, expression, descending) == once, "ordering is idempotent");
        fuzz::require(
            ordered(once, expression, !descending) == ordered(statement, expression, !descending),
            "a new direction replaces the old one");
    }
    return 0;
}
