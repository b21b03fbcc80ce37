/*
 * Replaces or appends the ORDER BY clause of a statement kept as a list of lines.
 */
#include "framework/grid/OrderClause.h"

namespace fw::grid {

void OrderClause::apply(QStringList& lines, const QString& expression, bool descending) {
    static const QString orderBy = QStringLiteral("ORDER BY");
    qsizetype remembered = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = lines[i].indexOf(orderBy, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // The rest of that line after the keyword is dropped, and the keyword keeps its own letter
        // case. For example, "order by a, b" with expression "c" becomes "order by c".
        lines[i] = lines[i].left(at + orderBy.size()) + QLatin1Char(' ') + expression;
        remembered = i;
        break;
    }
    if (remembered < 0) {
        lines.append(orderBy + QLatin1Char(' ') + expression);
        remembered = lines.size() - 1;
    }
    // DESC goes on whichever line holds the clause, whether it was found or appended.
    if (descending)
        lines[remembered] += QStringLiteral(" DESC ");
}

}  // namespace fw::grid
