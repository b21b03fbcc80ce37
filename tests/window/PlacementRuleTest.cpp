/*
 * Checks PlacementRule, which takes a window's own rectangle, its stored place, size and state,
 * the screens and the main window's screen. From these it decides where the window goes and
 * whether it is maximized. The table drives one parameterised test, and separate tests cover the
 * centring, nearest-screen and hint edge helpers. When a Result has setBounds false, its bounds
 * are not compared.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/forms/window/PlacementRule.h"
#include "framework/forms/window/TCHintWindow.h"

using fw::forms::PlacementRule;
using fw::forms::TCHintWindow;
using Mode = PlacementRule::Mode;

namespace {

const QRect Left(0, 0, 1920, 1080);
const QRect Right(1920, 0, 1280, 1024);

// own is the window's design rectangle. As the cases show, states 0 and 1 are normal and 2 is
// maximized, while 3 and 5 leave the window alone.
struct PlacementCase {
    const char* name;
    Mode mode;
    bool followsMainWindow;
    QRect own;
    QRect stored;  // width and height may be -1
    int state;
    bool anotherMaximized;
    QRect mainScreen;
    QList<QRect> screens;
    PlacementRule::Result expected;
};

const QRect Design(0, 0, 1017, 463);

// Centring 800 by 600 on Left gives (1920−800)/2 = 560 and (1080−600)/2 = 240; on Right it gives
// 1920+240 = 2160 and (1024−600)/2 = 212. A place off every screen is pushed in to 1920−640 = 1280
// and 1080−480 = 600. A maximized stored-bounds window moves its own rectangle by its screen's
// origin: 10+1920 = 1930.
const PlacementCase Cases[] = {
    {"normal window centred with its stored size, stored place unused",
     Mode::Centred,
     false,
     Design,
     QRect(500, 300, 800, 600),
     0,
     false,
     Left,
     {Left, Right},
     {true, QRect(560, 240, 800, 600), false}},
    {"state 1 counts as normal",
     Mode::Centred,
     false,
     Design,
     QRect(500, 300, 800, 600),
     1,
     false,
     Left,
     {Left, Right},
     {true, QRect(560, 240, 800, 600), false}},
    {"centred on the main window's screen, not where it was",
     Mode::Centred,
     false,
     Design,
     QRect(10, 10, 800, 600),
     0,
     false,
     Right,
     {Left, Right},
     {true, QRect(2160, 212, 800, 600), false}},
    {"maximized: layout size centred underneath, then maximized",
     Mode::Centred,
     false,
     Design,
     QRect(0, 0, 1920, 1080),
     2,
     false,
     Left,
     {Left, Right},
     {true, QRect(451, 308, 1017, 463), true}},
    {"unknown state leaves the window alone",
     Mode::Centred,
     false,
     Design,
     QRect(0, 0, 800, 600),
     5,
     false,
     Left,
     {Left},
     {false, QRect(), false}},
    {"negative size stands for the window's own",
     Mode::Centred,
     false,
     Design,
     QRect(0, 0, -1, -1),
     0,
     false,
     Left,
     {Left},
     {true, QRect(451, 308, 1017, 463), false}},
    {"splash follows the screen where the stored rectangle lies, never maximized",
     Mode::Centred,
     true,
     Design,
     QRect(2000, 100, 400, 300),
     2,
     false,
     Left,
     {Left, Right},
     {true, QRect(2360, 362, 400, 300), false}},
    {"stored bounds window goes where it was left",
     Mode::StoredBounds,
     false,
     Design,
     QRect(100, 50, 640, 480),
     0,
     false,
     Left,
     {Left, Right},
     {true, QRect(100, 50, 640, 480), false}},
    {"stored bounds window maximizes alongside a maximized window",
     Mode::StoredBounds,
     false,
     Design,
     QRect(100, 50, 640, 480),
     1,
     true,
     Left,
     {Left, Right},
     {false, QRect(), true}},
    {"stored bounds window maximized on the screen it was on",
     Mode::StoredBounds,
     false,
     QRect(10, 20, 300, 200),
     QRect(2000, 10, 1280, 1024),
     2,
     false,
     Left,
     {Left, Right},
     {true, QRect(1930, 20, 300, 200), true}},
    {"stored bounds window with an unknown state is left alone",
     Mode::StoredBounds,
     false,
     Design,
     QRect(100, 50, 640, 480),
     3,
     false,
     Left,
     {Left},
     {false, QRect(), false}},
    {"a place on a screen that is gone is brought back",
     Mode::StoredBounds,
     false,
     Design,
     QRect(5000, 3000, 640, 480),
     0,
     false,
     Left,
     {Left},
     {true, QRect(1280, 600, 640, 480), false}},
    {"a size from a larger screen is cut to the screen",
     Mode::Centred,
     false,
     Design,
     QRect(0, 0, 2560, 1440),
     0,
     false,
     Left,
     {Left},
     {true, QRect(0, 0, 1920, 1080), false}},
};

// Lets gtest name each parameterised case by its description rather than dumping the struct's
// bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplyPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ApplyPlacementTest, GivesTheExpectedBounds) {
    const PlacementCase& c = GetParam();
    PlacementRule::Input input;
    input.mode = c.mode;
    input.followsMainWindow = c.followsMainWindow;
    input.own = c.own;
    input.left = c.stored.left();
    input.top = c.stored.top();
    input.width = c.stored.width();
    input.height = c.stored.height();
    input.state = c.state;
    input.anotherMaximized = c.anotherMaximized;
    input.mainScreen = c.mainScreen;
    input.screens = c.screens;
    const PlacementRule::Result result = PlacementRule::Apply(input);
    EXPECT_EQ(result.setBounds, c.expected.setBounds) << c.name;
    if (c.expected.setBounds) {
        EXPECT_EQ(result.bounds, c.expected.bounds) << c.name;
    }
    EXPECT_EQ(result.maximize, c.expected.maximize) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyPlacementTest, ::testing::ValuesIn(Cases));

// (101−50)/2 = 25.5 becomes 25, and (100−103)/2 = −1.5 becomes −1, not −2.
TEST(PlacementRule, CentringRoundsHalvesTowardZero) {
    EXPECT_EQ(PlacementRule::CenteredOn(QRect(0, 0, 101, 101), QSize(50, 50)),
              QRect(25, 25, 50, 50));
    EXPECT_EQ(PlacementRule::CenteredOn(QRect(0, 0, 100, 100), QSize(103, 103)),
              QRect(-1, -1, 103, 103));
}

// From 1800 to 2199 overlaps Left by 120 and Right by 280, so Right; from 1700 it is 220 against
// 180, so Left. Rectangles touching no screen go to the closest one, and an empty list gives a
// null rectangle.
TEST(PlacementRule, NearestScreenIsTheLargestOverlapElseTheClosest) {
    const QList<QRect> screens{Left, Right};
    EXPECT_EQ(PlacementRule::NearestScreen(screens, QRect(1800, 0, 400, 100)), Right);
    EXPECT_EQ(PlacementRule::NearestScreen(screens, QRect(1700, 0, 400, 100)), Left);
    EXPECT_EQ(PlacementRule::NearestScreen(screens, QRect(3500, 500, 10, 10)), Right);
    EXPECT_EQ(PlacementRule::NearestScreen(screens, QRect(-500, -500, 10, 10)), Left);
    EXPECT_TRUE(PlacementRule::NearestScreen({}, QRect(0, 0, 10, 10)).isNull());
}

struct HintCase {
    QRect hint;
    QRect screen;
    QRect expected;
};

// A hint that fits stays even touching the edge, like 650,580 whose right is 799 and bottom 599.
// One crossing an edge ends 3 pixels inside it: y 590 becomes 577, bottom 596. On the second
// screen x 1800 becomes 1721, so the right is 1820 = 1823−3.
TEST(TCHintWindow, IsMovedInAtTheBottomAndRightEdges) {
    const QRect screen(0, 0, 800, 600);
    const QRect second(800, 100, 1024, 768);
    const HintCase cases[] = {
        {QRect(100, 100, 150, 20), screen, QRect(100, 100, 150, 20)},
        {QRect(650, 580, 150, 20), screen, QRect(650, 580, 150, 20)},
        {QRect(100, 590, 150, 20), screen, QRect(100, 577, 150, 20)},
        {QRect(700, 100, 150, 20), screen, QRect(647, 100, 150, 20)},
        {QRect(700, 590, 150, 20), screen, QRect(647, 577, 150, 20)},
        {QRect(1800, 860, 100, 20), second, QRect(1721, 845, 100, 20)},
    };
    for (const HintCase& c : cases) {
        EXPECT_EQ(TCHintWindow::KeptOnScreen(c.hint, c.screen), c.expected)
            << c.hint.x() << "," << c.hint.y();
    }
}

}  // namespace
