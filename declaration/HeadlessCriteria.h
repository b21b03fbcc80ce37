#pragma once

#include <QList>

#include "declaration/CommandLine.h"

namespace quorvial {

class DeclarationSession;

// The column criteria of the command line, put on the declaration's query through the grid's
// own search: a search criterion is what typing its text into the column gives, a range what
// the column's range dialog gives with those ends.
class HeadlessCriteria {
public:
    explicit HeadlessCriteria(QList<ColumnCriterion> criteria) : m_criteria(std::move(criteria)) {}

    // Checks every criterion against the declaration's columns first and shows what cannot be
    // used; false then, and the query is left as it was.
    bool apply(DeclarationSession& session) const;

private:
    QList<ColumnCriterion> m_criteria;
};

}  // namespace quorvial
