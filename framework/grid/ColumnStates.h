#pragma once

#include <QString>
#include <array>

namespace fw::grid {

// What a grid keeps per column position besides the column itself, for the first kMaxColumns
// columns; later columns have none. Moving a column carries its whole state along. Inserting
// and removing shift only the currency mark and the initial position: the width flags stay
// with the position, so that a column taken out for a report and put back in its place finds
// the widths the user gave it.
class ColumnStates {
public:
    static constexpr int kMaxColumns = 100;
    // The currency marks are held as a text of this many '0'/'1' characters.
    static constexpr int kCurrencyLength = 128;

    struct State {
        bool currency = false;
        bool userResized = false;
        bool widthFixed = false;
        bool dataTruncated = false;
        bool titleTruncated = false;
        // Where the column stood when column moving was switched on; -1 when not recorded.
        int initialPosition = -1;
    };

    ColumnStates();

    // A default state for positions beyond the held ones.
    const State& at(int column) const;
    // Null for positions beyond the held ones.
    State* find(int column);

    void insert(int column, const State& state);
    void remove(int column);
    void move(int from, int to);
    void clear();

    // "1" for a currency column, "0" otherwise, one character per column position.
    QString CurrencyColumns() const;
    // The initial position as the three-digit text it is stored under, e.g. "007".
    static QString positionText(int position);

private:
    // Takes over the parts of a state that inserting and removing shift.
    static void shiftedIn(State& slot, const State& from);

    std::array<State, kMaxColumns> m_states;
    int m_count = 0;
};

}  // namespace fw::grid
