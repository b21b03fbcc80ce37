/*
 * Checks how TFrGenericForm picks its bounds and window state when opened, and what it leaves in
 * the settings store once destroyed. Each test opens forms through Open at the fixed Design size
 * and writes placement values straight into the store with StorePlacement or the test helpers. It
 * then reads the values back under the key WindowSettingsKeys gives for the window name. Expected
 * bounds are worked out against the primary screen with PlacementRule::CenteredOn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "framework/forms/window/PlacementRule.h"
#include "framework/forms/window/TFrGenericForm.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "tests/support/Unprivileged.h"
#include "tests/window/WindowTesting.h"

using fw::forms::PlacementRule;
using fw::forms::TFrGenericForm;
using fw::forms::WindowSettingsKeys;
using namespace Qt::StringLiterals;

namespace {

// Laid-out size every form gets from Open; a window with nothing usable stored is expected at
// exactly this size.
const QSize Design(500, 300);

QRect Screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

// Expected bounds for a window of this size centred on the primary screen; every centring check
// goes through it.
QRect CentredOnScreen(const QSize& size) {
    return PlacementRule::CenteredOn(Screen(), size);
}

// No parent, so each form is a top-level window; the mode defaults to Centred, whose stored
// position is not reused (see the moved-window test).
std::unique_ptr<TFrGenericForm> Open(
    const QString& name,
    TFrGenericForm::PlacementMode mode = TFrGenericForm::PlacementMode::Centred) {
    return std::make_unique<TFrGenericForm>(name, Design, nullptr, mode);
}

QString Key(const QString& name) {
    return WindowSettingsKeys::WindowKey(name);
}

// Writes the five values a form reads back; state 2 is what a form closed maximized stores and 0
// what one closed normal stores, per the first two tests.
void StorePlacement(const QString& name, const QRect& bounds, int state) {
    test::StoreInteger(Key(name), u"Left"_s, bounds.left());
    test::StoreInteger(Key(name), u"Top"_s, bounds.top());
    test::StoreInteger(Key(name), u"Width"_s, bounds.width());
    test::StoreInteger(Key(name), u"Height"_s, bounds.height());
    test::StoreInteger(Key(name), u"State"_s, state);
}

TEST(WindowPlacement, AWindowWithoutStoredPlacementOpensCentredAtItsLayoutSize) {
    auto window = Open(u"FrPrueba"_s);
    EXPECT_EQ(window->objectName(), u"FrPrueba"_s);
    EXPECT_EQ(window->geometry(), CentredOnScreen(Design));
    EXPECT_EQ(window->designBounds().size(), Design);
    // The stored values are read only after the form is destroyed.
    window.reset();
    EXPECT_EQ(test::StoredInteger(Key(u"FrPrueba"_s), u"Width"_s), Design.width());
    EXPECT_EQ(test::StoredInteger(Key(u"FrPrueba"_s), u"State"_s), 0);
}

TEST(WindowPlacement, AWindowClosedMaximizedReopensMaximizedOverItsLayoutSize) {
    {
        auto window = Open(u"FrPrueba"_s);
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->isMaximized());
        window->close();
    }
    EXPECT_EQ(test::StoredInteger(Key(u"FrPrueba"_s), u"State"_s), 2);

    // The second form carries the maximized flag before show() and keeps the centred design bounds
    // as its normal geometry.
    auto window = Open(u"FrPrueba"_s);
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->normalGeometry(), CentredOnScreen(Design));
}

TEST(WindowPlacement, AWindowDestroyedMinimizedKeepsThePlacementStoredBefore) {
    {
        auto window = Open(u"FrPrueba"_s);
        window->resize(600, 400);
    }
    {
        auto window = Open(u"FrPrueba"_s);
        ASSERT_EQ(window->size(), QSize(600, 400));
        window->show();
        window->resize(700, 500);
        // Minimizing after the 700x500 resize leaves the stored 600x400 in place once this form is
        // destroyed.
        window->showMinimized();
        ASSERT_TRUE(window->isMinimized());
    }
    EXPECT_EQ(test::StoredInteger(Key(u"FrPrueba"_s), u"Width"_s), 600);
    EXPECT_EQ(test::StoredInteger(Key(u"FrPrueba"_s), u"Height"_s), 400);
}

TEST(WindowPlacement, AMovedWindowReopensCentredWithItsSizeUnlessItKeepsItsPlace) {
    const QRect moved(10, 20, 600, 400);
    for (const auto mode :
         {TFrGenericForm::PlacementMode::Centred, TFrGenericForm::PlacementMode::StoredBounds}) {
        // Separate names per mode so the second pass does not read what the first pass stored.
        const QString name =
            mode == TFrGenericForm::PlacementMode::Centred ? u"FrCentrada"_s : u"FrFija"_s;
        {
            auto window = Open(name, mode);
            window->show();
            window->setGeometry(moved);
        }
        auto window = Open(name, mode);
        // Centred keeps only the stored size, 600x400, and recentres it; StoredBounds reopens at
        // (10,20) as stored.
        EXPECT_EQ(window->geometry(), mode == TFrGenericForm::PlacementMode::Centred
                                          ? CentredOnScreen(moved.size())
                                          : moved)
            << name.toStdString();
    }
}

TEST(WindowPlacement, SplashAndLoginOpenWhereTheMainWindowWasStoredAndStoreUnderTheirOwnNames) {
    // FrMain is stored maximized at 400x200: splash and login take its size, centred, but not its
    // maximized state.
    StorePlacement(u"FrMain"_s, QRect(0, 0, 400, 200), 2);
    for (const QString& name : {u"FrSplash"_s, u"FrLogin"_s}) {
        {
            auto window = Open(name);
            EXPECT_EQ(window->geometry(), CentredOnScreen(QSize(400, 200))) << name.toStdString();
            EXPECT_FALSE(window->windowState().testFlag(Qt::WindowMaximized));
            window->resize(300, 150);
        }
        EXPECT_EQ(test::StoredInteger(Key(name), u"Width"_s), 300);
    }
    EXPECT_EQ(test::StoredInteger(Key(u"FrMain"_s), u"Width"_s), 400);
}

TEST(WindowPlacement, APlacementFromScreensThatAreGoneStaysOnTheScreen) {
    // Both rectangles start at or extend to coordinates far from the origin, one at (5000,4000)
    // and one 9000x7000 starting at -3000.
    StorePlacement(u"FrFija"_s, QRect(5000, 4000, 640, 480), 0);
    StorePlacement(u"FrGrande"_s, QRect(-3000, 0, 9000, 7000), 0);
    const auto fixed = Open(u"FrFija"_s, TFrGenericForm::PlacementMode::StoredBounds);
    const auto large = Open(u"FrGrande"_s);
    // The fixed window is moved inside but keeps 640x480; the oversized one ends up wholly within
    // the screen.
    EXPECT_TRUE(Screen().contains(fixed->geometry())) << fixed->x() << "," << fixed->y();
    EXPECT_EQ(fixed->size(), QSize(640, 480));
    EXPECT_TRUE(Screen().contains(large->geometry()));
}

TEST(WindowPlacement, StoredValuesOfTheWrongTypeLeaveTheWindowAsLaidOut) {
    StorePlacement(u"FrTexto"_s, QRect(0, 0, 700, 500), 0);
    // A text width or a text state makes the form ignore the whole stored placement: both open at
    // Design, and FrEstado, stored with state 2, is not maximized.
    test::StoreString(Key(u"FrTexto"_s), u"Width"_s, u"setecientos"_s);
    StorePlacement(u"FrEstado"_s, QRect(0, 0, 700, 500), 2);
    test::StoreString(Key(u"FrEstado"_s), u"State"_s, u"2"_s);
    for (const QString& name : {u"FrTexto"_s, u"FrEstado"_s}) {
        auto window = Open(name);
        EXPECT_EQ(window->geometry(), CentredOnScreen(Design)) << name.toStdString();
        EXPECT_FALSE(window->windowState().testFlag(Qt::WindowMaximized));
    }
}

TEST(WindowPlacement, AStoreThatCannotBeWrittenChangesNothingAndThrowsNothing) {
    StorePlacement(u"FrPrueba"_s, QRect(0, 0, 640, 480), 0);
    // The body runs as another user and reports through its return value: 1 if the stored 640x480
    // was not read, 2 if the store changed after resizing to 800 and closing.
    const int result = test::RunWithReadOnlyStore([] {
        auto window = Open(u"FrPrueba"_s);
        if (window->size() != QSize(640, 480))
            return 1;
        window->show();
        window->resize(800, 500);
        window->close();
        window.reset();
        return test::StoredInteger(Key(u"FrPrueba"_s), u"Width"_s) == 640 ? 0 : 2;
    });
    // kCannotDrop means the unprivileged run could not be set up, so the test is skipped rather
    // than failed.
    if (result == test::kCannotDrop)
        GTEST_SKIP() << "cannot run as a user without rights here";
    EXPECT_EQ(result, 0) << "failed check " << result;
}

}  // namespace
