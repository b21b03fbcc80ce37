/*
 * Tests that per-column state in ColumnStates (currency flag, initial position and width flags)
 * ends up at the right position after moves, inserts and removes. They also check that only
 * positions 0 to 99 hold state and that positions are written as three digits. Each test builds
 * its states with fiveColumns and reads them back through at(), find() and CurrencyColumns().
 * CurrencyColumns() returns one '0' or '1' per position, 128 characters in all.
 */
#include <gtest/gtest.h>

#include "framework/grid/ColumnStates.h"
#include "tests/support/QtPrinters.h"

using fw::grid::ColumnStates;
using namespace Qt::StringLiterals;

namespace {

// Five columns whose states tell them apart: column i has initial position 10 + i, and the
// currency flag marks columns 1 and 3.
ColumnStates fiveColumns() {
    // Each state is inserted at its own index, so position i starts with initial position 10 + i
    // and every column can be told apart after a shuffle.
    ColumnStates states;
    for (int i = 0; i < 5; ++i) {
        ColumnStates::State state;
        state.currency = i == 1 || i == 3;
        state.initialPosition = 10 + i;
        states.insert(i, state);
    }
    return states;
}

// Reads back, by position, where each original column's state ended up; at() is used rather than
// find(), so no null check is needed.
QList<int> initialPositions(const ColumnStates& states, int count) {
    QList<int> positions;
    for (int i = 0; i < count; ++i)
        positions << states.at(i).initialPosition;
    return positions;
}

// positions holds the expected initial positions after the move, and currency holds the expected
// first five characters of CurrencyColumns().
struct MoveCase {
    const char* name;
    int from;
    int to;
    QList<int> positions;
    const char* currency;
};

TEST(ColumnStates, StateTravelsWithItsColumn) {
    // Worked case "forward", moving 1 to 3: the state holding 11 and currency lands at position 3,
    // and the old 2 and 3 shift left, giving 10,12,13,11,14 and marks "00110". In "backward",
    // moving 4 to 0, marks at 1 and 3 shift to 2 and 4.
    const MoveCase cases[] = {
        {"forward", 1, 3, {10, 12, 13, 11, 14}, "00110"},
        {"backward", 4, 0, {14, 10, 11, 12, 13}, "00101"},
        {"to the neighbour", 2, 3, {10, 11, 13, 12, 14}, "01100"},
        {"onto itself", 2, 2, {10, 11, 12, 13, 14}, "01010"},
        {"beyond the held positions: nothing moves", 1, 100, {10, 11, 12, 13, 14}, "01010"},
    };
    for (const MoveCase& c : cases) {
        ColumnStates states = fiveColumns();
        states.move(c.from, c.to);
        EXPECT_EQ(initialPositions(states, 5), c.positions) << c.name;
        // Only the first five characters are compared, because the string always covers 128
        // positions.
        EXPECT_EQ(states.CurrencyColumns().left(5), QString::fromLatin1(c.currency)) << c.name;
    }
}

// Inserting at 2 shifts positions 2 to 4 right: the marks at 1 and 3 become 1 and 4, and the new
// state's mark sits at 2. A fresh State has initial position -1.
TEST(ColumnStates, InsertAndRemoveShiftTheCurrencyMarksAndInitialPositions) {
    ColumnStates states = fiveColumns();
    ColumnStates::State added;
    added.currency = true;
    states.insert(2, added);
    EXPECT_EQ(states.CurrencyColumns().left(7), u"0110100"_s);
    EXPECT_EQ(initialPositions(states, 6), QList<int>({10, 11, -1, 12, 13, 14}));

    // Removing 1 shifts everything left, and the position vacated at the end (5) comes back as a
    // default state with no currency mark.
    states.remove(1);
    EXPECT_EQ(states.CurrencyColumns().left(6), u"010100"_s);
    EXPECT_EQ(initialPositions(states, 5), QList<int>({10, -1, 12, 13, 14}));
    EXPECT_FALSE(states.at(5).currency);
}

// Unlike currency and initial position, userResized and widthFixed belong to the position. After
// removing and reinserting at 2, the flags are still at 2 and 3.
TEST(ColumnStates, WidthFlagsStayWithThePositionWhenAColumnGoesAndComesBack) {
    ColumnStates states = fiveColumns();
    states.find(2)->userResized = true;
    states.find(3)->widthFixed = true;
    states.remove(2);
    states.insert(2, ColumnStates::State());
    EXPECT_TRUE(states.at(2).userResized);
    EXPECT_TRUE(states.at(3).widthFixed);
    EXPECT_FALSE(states.at(2).widthFixed);
}

// An empty ColumnStates still reports 128 zeros. find() gives a pointer only for 0 to 99, while
// at() beyond that returns a default state (position -1, no currency).
TEST(ColumnStates, OnlyTheFirstHundredColumnsHaveState) {
    ColumnStates states;
    EXPECT_EQ(states.CurrencyColumns(), QString(128, u'0'));
    ASSERT_NE(states.find(99), nullptr);
    states.find(99)->currency = true;
    EXPECT_EQ(states.CurrencyColumns()[99], u'1');
    EXPECT_EQ(states.find(100), nullptr);
    EXPECT_EQ(states.find(-1), nullptr);
    EXPECT_EQ(states.at(150).initialPosition, -1);
    EXPECT_FALSE(states.at(150).currency);

    // Inserting at the last held position pushes the old state out.
    ColumnStates::State plain;
    // The state at 99 is shifted past the last held position and dropped, so its mark disappears.
    states.insert(99, plain);
    EXPECT_EQ(states.CurrencyColumns(), QString(128, u'0'));
}

// positionText zero-pads to three digits, so 7 becomes "007".
TEST(ColumnStates, PositionsAreStoredAsThreeDigits) {
    EXPECT_EQ(ColumnStates::positionText(7), u"007"_s);
    EXPECT_EQ(ColumnStates::positionText(42), u"042"_s);
    EXPECT_EQ(ColumnStates::positionText(99), u"099"_s);
}

}  // namespace
