/*
 * Holds a grid's current ORDER BY choice and builds the statement for the next one. nextAscending
 * picks the direction and ordered rewrites a copy of the lines. applied or restored then record
 * what the query was reopened with.
 */
#include "framework/db/QueryOrdering.h"

#include "framework/db/SqlClauses.h"

namespace fw::db {

bool QueryOrdering::nextAscending(const QString& expression, std::optional<bool> forced,
                                  bool firstAscending) const {
    if (forced)
        return *forced;
    if (expression != m_expression)
        return firstAscending;
    return !m_ascending;
}

QStringList QueryOrdering::ordered(QStringList lines, const QString& expression, bool ascending) {
    // replaceOrderBy takes a descending flag, hence the negation.
    SqlClauses::replaceOrderBy(lines, expression, !ascending);
    return lines;
}

void QueryOrdering::applied(const QString& expression, bool ascending) {
    m_expression = expression;
    m_ascending = ascending;
    m_applied = true;
}

void QueryOrdering::restored() {
    // With the expression cleared, the next nextAscending call returns firstAscending.
    m_expression.clear();
    m_applied = false;
}

}  // namespace fw::db
