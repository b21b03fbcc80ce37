/*
 * Keeps a fixed table of per-position column states plus a count of positions in use, which the
 * grid edits as columns are inserted, removed and moved. Insert and remove shift only the currency
 * mark and the initial position through shiftedIn, while move rotates whole states. Writing
 * through find, or inserting, raises the count, and CurrencyColumns reports marks only up to that
 * count.
 */
#include "framework/grid/ColumnStates.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fw::grid {

ColumnStates::ColumnStates() = default;

const ColumnStates::State& ColumnStates::at(int column) const {
    static const State none;
    if (column < 0 || column >= kMaxColumns)
        return none;
    return m_states[size_t(column)];
}

// Handing out a slot for writing counts it as held, so a later CurrencyColumns covers it; e.g.
// find(4) with a count of 2 makes the count 5.
ColumnStates::State* ColumnStates::find(int column) {
    if (column < 0 || column >= kMaxColumns)
        return nullptr;
    m_count = std::max(m_count, column + 1);
    return &m_states[size_t(column)];
}

void ColumnStates::insert(int column, const State& state) {
    if (column < 0 || column >= kMaxColumns)
        return;
    // Walks from the end down so each slot takes its left neighbour's values before that neighbour
    // is overwritten; the last slot's values fall off.
    for (int i = kMaxColumns - 1; i > column; --i)
        shiftedIn(m_states[size_t(i)], m_states[size_t(i - 1)]);
    shiftedIn(m_states[size_t(column)], state);
    // E.g. count 3: inserting at 5 gives 6, inserting at 1 gives 4; the count never exceeds
    // kMaxColumns.
    m_count = std::min(std::max(m_count, column) + 1, kMaxColumns);
}

void ColumnStates::remove(int column) {
    if (column < 0 || column >= kMaxColumns)
        return;
    for (int i = column; i < kMaxColumns - 1; ++i)
        shiftedIn(m_states[size_t(i)], m_states[size_t(i + 1)]);
    // The freed last slot gets a default currency mark and initial position -1; its width flags
    // stay.
    shiftedIn(m_states.back(), State());
    // The count drops by one and stops at zero.
    m_count = std::max(0, m_count - 1);
}

void ColumnStates::shiftedIn(State& slot, const State& from) {
    slot.currency = from.currency;
    slot.initialPosition = from.initialPosition;
}

void ColumnStates::move(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= kMaxColumns || to >= kMaxColumns)
        return;
    // Rotating carries the whole state, width flags included; e.g. moving 1 to 3 turns A B C D
    // into A C D B. The count does not change.
    if (from < to)
        std::rotate(m_states.begin() + from, m_states.begin() + from + 1,
                    m_states.begin() + to + 1);
    else
        std::rotate(m_states.begin() + to, m_states.begin() + from, m_states.begin() + from + 1);
}

void ColumnStates::clear() {
    m_states.fill(State());
    m_count = 0;
}

QString ColumnStates::CurrencyColumns() const {
    // Positions from the count up to kCurrencyLength stay '0'.
    QString marks(kCurrencyLength, QLatin1Char('0'));
    for (int i = 0; i < m_count; ++i) {
        if (m_states[size_t(i)].currency)
            marks[i] = QLatin1Char('1');
    }
    return marks;
}

// Pads to three digits with zeros, so 7 gives "007" and 123 stays "123".
QString ColumnStates::positionText(int position) {
    return u"%1"_s.arg(position, 3, 10, QLatin1Char('0'));
}

}  // namespace fw::grid
