#pragma once

#include <QString>
#include <QStringList>

namespace fw::grid {

// Rewrites the ORDER BY of a statement held as lines, the way the grid orders by a column.
class OrderClause {
public:
    // The first line containing "ORDER BY" (letter case ignored; also one in a sub-select) is
    // cut after those words and the expression is put after them; later lines stay. Without
    // such a line, "ORDER BY " + expression is appended. " DESC " is added when descending.
    static void apply(QStringList& lines, const QString& expression, bool descending);
};

}  // namespace fw::grid
