/*
 * Checks that a measured set of column widths is widened to end exactly at a given client width.
 * Fixed columns keep their width, hidden ones stay at zero, and nothing is ever narrowed. It also
 * checks that measure() stores the base widths, that each adjusted() call starts from them, and
 * that reset() drops them.
 */
#include <gtest/gtest.h>

#include "framework/grid/WidthAdjustment.h"
#include "tests/support/QtPrinters.h"

using fw::grid::WidthAdjustment;

namespace {

// One table row: the widths handed to measure() (a second true field marks a column as fixed), the
// client width, and the widths adjusted() must return.
struct WidthCase {
    const char* name;
    QList<WidthAdjustment::Column> measured;
    int clientWidth;
    QList<int> widths;
};

TEST(WidthAdjustment, WidensTheColumnsToEndExactlyAtTheClientEdge) {
    // The room left over is split evenly among the free columns, and the last free column takes
    // the remainder. With 50,50,50 at 200 there are 50 spare: 16 each gives 66,66, and the last
    // gets 18 to reach 68. With 40,40 and a fixed 40 at 201 there are 81 spare: 40 to the first
    // and 41 to the second.
    const WidthCase cases[] = {
        {"even share, the last takes the remainder", {{50}, {50}, {50}}, 200, {66, 66, 68}},
        {"a fixed column keeps its width", {{50}, {50, true}, {50}}, 200, {75, 50, 75}},
        {"a fixed last column: the last free one takes the remainder",
         {{40}, {40}, {40, true}},
         201,
         {80, 81, 40}},
        {"hidden columns stay hidden", {{50}, {0}, {50}}, 200, {100, 0, 100}},
        {"every column fixed: nothing grows", {{50, true}, {50, true}}, 300, {50, 50}},
        {"exactly filling: nothing changes", {{100}, {100}}, 200, {100, 100}},
        {"wider than the client: nothing is narrowed", {{300}, {250}}, 400, {300, 250}},
        {"a single column fills alone", {{30}}, 120, {120}},
    };
    for (const WidthCase& c : cases) {
        // A fresh object for each case, so no earlier measurement leaks into the next one.
        WidthAdjustment adjustment;
        adjustment.measure(c.measured);
        EXPECT_EQ(adjustment.adjusted(c.clientWidth), c.widths) << c.name;
    }
}

TEST(WidthAdjustment, TheMeasurementIsTheBaseUntilReset) {
    WidthAdjustment adjustment;
    EXPECT_FALSE(adjustment.measured());
    // Before any measurement there is nothing to adjust, whatever the width.
    EXPECT_TRUE(adjustment.adjusted(500).isEmpty());
    adjustment.measure({{60}, {40}});
    // Adjusting twice to different widths starts each time from the measured widths.
    EXPECT_EQ(adjustment.adjusted(300), QList<int>({160, 140}));
    // From 60,40 at 120 the spare 20 gives 10 each. Starting from the earlier 160,140 would be
    // wider than the client and would be left as it was.
    EXPECT_EQ(adjustment.adjusted(120), QList<int>({70, 50}));
    adjustment.reset();
    EXPECT_FALSE(adjustment.measured());
}

}  // namespace
