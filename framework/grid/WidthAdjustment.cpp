/*
 * Keeps one measurement of column widths and their total. From it, adjusted computes widths that
 * fill a client width by sharing the missing room among visible, non-fixed columns.
 */
#include "framework/grid/WidthAdjustment.h"

namespace fw::grid {

void WidthAdjustment::measure(const QList<Column>& columns) {
    m_columns = columns;
    m_total = 0;
    for (const Column& column : columns)
        m_total += column.width;
    m_measured = true;
}

QList<int> WidthAdjustment::adjusted(int clientWidth) const {
    QList<int> widths;
    for (const Column& column : m_columns)
        widths.append(column.width);
    if (m_total >= clientWidth)
        return widths;
    QList<int> candidates;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].width > 0 && !m_columns[i].fixed)
            candidates.append(i);
    }
    if (candidates.isEmpty())
        return widths;
    // Example: widths 100, 50 (fixed), 80 and 0 in 300 pixels give a total of 230 and two
    // candidates. The 70 to share is 35 each, so the widths become 135, 50, 115 and 0. The last
    // candidate takes any rounding remainder, so 71 would give it 36.
    const int difference = clientWidth - m_total;
    const int extra = difference / int(candidates.size());
    for (int i = 0; i < candidates.size() - 1; ++i)
        widths[candidates[i]] += extra;
    widths[candidates.last()] += difference - extra * int(candidates.size() - 1);
    return widths;
}

}  // namespace fw::grid
