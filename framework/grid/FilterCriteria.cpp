/*
 * Holds a "from" and a "to" criterion for each column position and composes all of them into one
 * condition text. Criteria are created lazily by prepare, emptied by the clear methods, released
 * by ResetAcotaciones and moved along with their column.
 */
#include "framework/grid/FilterCriteria.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

bool held(int column) {
    return column >= 0 && column < FilterCriteria::kMaxColumns;
}

}  // namespace

FilterCriteria::Slots FilterCriteria::prepare(int column, const QString& fieldExpression) {
    if (!held(column))
        return {};
    Pair& pair = m_pairs[size_t(column)];
    // An existing pair is reused and only emptied, so the field expression passed in is used only
    // when the pair is first created.
    if (pair.from && pair.to) {
        pair.from->ClearConditions();
        pair.to->ClearConditions();
    } else {
        pair.from = std::make_unique<TWhere>(fieldExpression);
        pair.to = std::make_unique<TWhere>(fieldExpression);
    }
    return {pair.from.get(), pair.to.get()};
}

FilterCriteria::Slots FilterCriteria::at(int column) const {
    if (!held(column))
        return {};
    const Pair& pair = m_pairs[size_t(column)];
    return {pair.from.get(), pair.to.get()};
}

void FilterCriteria::clearColumn(int column) {
    // Does nothing for a column beyond the held ones or one whose criteria were never created.
    if (const Slots both = at(column)) {
        both.from->ClearConditions();
        both.to->ClearConditions();
    }
}

void FilterCriteria::clearConditions() {
    for (int column = 0; column < kMaxColumns; ++column)
        clearColumn(column);
}

void FilterCriteria::ResetAcotaciones() {
    // Releases the criteria themselves, unlike clearConditions, so the next prepare builds them
    // again on its expression.
    for (Pair& pair : m_pairs) {
        pair.from.reset();
        pair.to.reset();
    }
}

void FilterCriteria::move(int from, int to) {
    if (from == to || !held(from) || !held(to))
        return;
    if (from < to)
        std::rotate(m_pairs.begin() + from, m_pairs.begin() + from + 1, m_pairs.begin() + to + 1);
    else
        std::rotate(m_pairs.begin() + to, m_pairs.begin() + from, m_pairs.begin() + from + 1);
}

// Walks the columns in position order. E.g. column 0 with from "A>1" and to "A<5", and column 2
// excluded with from "B=2", give "( (( A>1 ) AND ( A<5 )) AND  NOT (( B=2 )) )".
QString FilterCriteria::Compose() const {
    QString composed;
    for (const Pair& pair : m_pairs) {
        // A column without "from" conditions is skipped even when its "to" criterion has
        // conditions.
        if (!pair.from || pair.from->Conditions().isEmpty())
            continue;
        // Only the "from" criterion's exclude choice decides whether the part is negated.
        QString part = pair.from->Exclude() ? u" NOT ("_s : u"("_s;
        part += u"( "_s + pair.from->Conditions() + u" )"_s;
        if (pair.to && !pair.to->Conditions().isEmpty())
            part += u" AND ( "_s + pair.to->Conditions() + u" )"_s;
        part += QLatin1Char(')');
        if (!composed.isEmpty())
            composed += u" AND "_s;
        composed += part;
    }
    return composed.isEmpty() ? composed : u"( "_s + composed + u" )"_s;
}

}  // namespace fw::grid
