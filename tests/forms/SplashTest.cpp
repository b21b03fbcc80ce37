/*
 * Checks the message splash and its animation. The tests cover how ShowSplash and SetSplashText
 * size the splash and centre it over the main window, when they reuse or close it, and that no
 * splash opens off the window thread. The animation is tested through the frames the panel
 * receives. Apart from any window, it is also tested through SplashBar's bouncing positions and
 * SplashAnimation's painted gradient and lightening.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <thread>

#include "framework/forms/feedback/SplashAnimation.h"
#include "framework/forms/feedback/SplashBar.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/feedback/TFrMessageSplash.h"
#include "framework/forms/feedback/TSplashPanel.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/util/GlobalSettings.h"
#include "tests/forms/FormsTesting.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

class SplashFixture : public ::testing::Test {
protected:
    // Gives the splash a shown, active main window to centre on; TearDown closes any splash a test
    // leaves open.
    void SetUp() override {
        m_main.setWindowTitle(u"Principal"_s);
        m_main.setGeometry(200, 150, 900, 600);
        m_main.show();
        // Active as the platform sees it: the splash serves pending events while it shows.
        m_main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
        ASSERT_EQ(MainWindow(), &m_main);
    }
    void TearDown() override { ShowSplash(QString()); }

    QPoint mainCentre() const { return m_main.frameGeometry().center(); }
    // The offscreen platform activates every window it shows; a desktop leaves the active
    // window alone for one shown without activation, as the splash is.
    void keepMainActive() {
        m_main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
    }

    QWidget m_main;
};

TEST_F(SplashFixture, WidensForLongTextsNeverShrinksAndStaysCentred) {
    ShowSplash(u"Importando"_s);
    TFrMessageSplash* splash = CurrentSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->windowTitle(), u"Procesando..."_s);
    EXPECT_EQ(splash->text(), u"Importando"_s);
    // 293 x 43 is the starting size for a short text, with a 16 px label.
    EXPECT_EQ(splash->size(), QSize(293, 43));
    EXPECT_EQ(splash->label()->height(), 16);
    EXPECT_EQ(splash->frameGeometry().center(), mainCentre());

    keepMainActive();
    const QString longText =
        u"Importando el listado de antibióticos veterinarios del año en curso, "
        "producto por producto"_s;
    SetSplashText(longText);
    // A long text widens the splash to the text's advance plus 20 px, and the label widens with
    // it.
    const int wide = QFontMetrics(splash->label()->font()).horizontalAdvance(longText) + 20;
    ASSERT_GT(wide, 293);
    EXPECT_EQ(splash->width(), wide);
    EXPECT_EQ(splash->label()->width(), wide);
    EXPECT_EQ(splash->frameGeometry().center(), mainCentre());

    m_main.move(50, 40);
    keepMainActive();
    // Showing again reuses the splash, keeps its width for the short text and centres it again on
    // the moved main window.
    ShowSplash(u"Fin"_s);
    EXPECT_EQ(CurrentSplash(), splash);
    EXPECT_EQ(splash->width(), wide);
    EXPECT_EQ(splash->text(), u"Fin"_s);
    EXPECT_EQ(splash->frameGeometry().center(), mainCentre());

    ShowSplash(QString());
    EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST(Splash, EmptyTextWithNoSplashOpenDoesNothing) {
    ShowSplash(QString());
    // Neither empty text nor SetSplashText opens a splash when none is open.
    SetSplashText(u"Nada"_s);
    EXPECT_EQ(CurrentSplash(), nullptr);
}

TEST_F(SplashFixture, TheAnimationHandsFramesToThePanelAndFollowsItsWidth) {
    const QRgb middle = qRgb(200, 0, 0);
    test::ScopedGlobalSettings settings;
    // The second gradient colour comes from the global colours, so this pure red must appear in
    // the frame's middle row.
    fw::util::GlobalColorEx().gradient2 = QColor(middle);
    ShowSplash(u"Procesando"_s);
    TSplashPanel* panel = CurrentSplash()->panel();
    EXPECT_TRUE(panel->isAnimating());
    ASSERT_TRUE(test::ServeEventsUntil([&] { return !panel->lastFrame().isNull(); }));
    const QImage frame = panel->lastFrame();
    EXPECT_EQ(frame.size(), panel->drawingRect().size());
    bool barInSettingsColour = false;
    for (int x = 0; x < frame.width(); ++x) {
        barInSettingsColour = barInSettingsColour || frame.pixel(x, frame.height() / 2) == middle;
    }
    EXPECT_TRUE(barInSettingsColour);
    // The panel draws inside a 4 px margin on every side.
    EXPECT_EQ(panel->drawingRect(), panel->rect().adjusted(4, 4, -4, -4));

    // 120 'W's widen the splash; the animation keeps running and its frames follow the new drawing
    // width.
    SetSplashText(QString(120, QLatin1Char('W')));
    EXPECT_TRUE(panel->isAnimating());
    EXPECT_TRUE(test::ServeEventsUntil(
        [&] { return panel->lastFrame().width() == panel->drawingRect().width(); }));
}

TEST(Splash, NoSplashOffTheWindowThread) {
    bool opened = true;
    std::thread worker([&] {
        ShowSplash(u"Sin ventana"_s);
        // Read on the worker, and false means the splash was not made there.
        opened = CurrentSplash() != nullptr;
    });
    worker.join();
    EXPECT_FALSE(opened);
}

TEST(Splash, ASplashLeftOpenIsFreedBeforeTheApplication) {
    // The check is this test process ending cleanly, its animation thread waited for.
    ShowSplash(u"Abierto"_s);
    EXPECT_NE(CurrentSplash(), nullptr);
}

TEST(SplashBarTest, BouncesBetweenTheEdges) {
    struct Step {
        int left;
        int right;
        bool movingRight;
    };
    // With advance(100) each frame moves 20 px: a 70 px bar enters from the left, and its right
    // end stops at 100 while the left end catches up to 50. It then turns back until the left end
    // hits 0, and turns again.
    const Step steps[] = {
        {-50, 20, true},  {-30, 40, true},  {-10, 60, true}, {10, 80, true}, {30, 100, true},
        {50, 100, false}, {30, 100, false}, {10, 80, false}, {0, 60, true},  {10, 80, true},
    };
    SplashBar bar;
    EXPECT_EQ(bar.left(), 0);
    EXPECT_EQ(bar.right(), 0);
    EXPECT_TRUE(bar.movingRight());
    int frame = 0;
    for (const Step& step : steps) {
        bar.advance(100);
        ++frame;
        EXPECT_EQ(bar.left(), step.left) << "frame " << frame;
        EXPECT_EQ(bar.right(), step.right) << "frame " << frame;
        EXPECT_EQ(bar.movingRight(), step.movingRight) << "frame " << frame;
    }
}

TEST(AnimationFrame, GradientRunsFromLightenedEdgesToTheSecondColourInTheMiddle) {
    SplashAnimation::Settings settings;
    settings.size = QSize(100, 19);
    settings.background = Qt::white;
    settings.firstColor = Qt::black;
    settings.secondColor = Qt::black;
    SplashBar bar;
    for (int i = 0; i < 4; ++i) {
        // Four frames at width 100 leave the bar over [10, 80), as in SplashBarTest's fourth step.
        bar.advance(settings.size.width());  // [10, 80)
    }
    const QImage frame = SplashAnimation::paintFrame(settings, bar);
    ASSERT_EQ(frame.size(), settings.size);
    const QRgb edge = SplashAnimation::lightened(Qt::black).rgb();
    // Outside the bar the white background shows; inside it, the middle row is the second colour,
    // black.
    EXPECT_EQ(frame.pixel(5, 9), qRgb(255, 255, 255));
    EXPECT_EQ(frame.pixel(85, 9), qRgb(255, 255, 255));
    EXPECT_EQ(frame.pixel(10, 9), qRgb(0, 0, 0));
    EXPECT_EQ(frame.pixel(79, 9), qRgb(0, 0, 0));
    EXPECT_EQ(frame.pixel(80, 9), qRgb(255, 255, 255));
    // The top and bottom rows take the lightened first colour, and row 4 lies between black and
    // that edge. Rows 4 and 14 match, so the gradient is symmetric about row 9.
    EXPECT_EQ(frame.pixel(40, 0), edge);
    EXPECT_EQ(frame.pixel(40, 18), edge);
    EXPECT_GT(qGray(frame.pixel(40, 4)), 0);
    EXPECT_LT(qGray(frame.pixel(40, 4)), qGray(edge));
    EXPECT_EQ(frame.pixel(40, 4), frame.pixel(40, 14));
}

TEST(AnimationFrame, LighteningRaisesLightnessByAHundredUpTo230) {
    // 100 / 240 of full lightness on black; 230 / 240 at most, so white darkens slightly.
    EXPECT_NEAR(SplashAnimation::lightened(Qt::black).lightnessF(), 100.0 / 240.0, 0.005);
    EXPECT_NEAR(SplashAnimation::lightened(Qt::white).lightnessF(), 230.0 / 240.0, 0.005);
    // The hue is kept: navy only gains lightness.
    const QColor blue = SplashAnimation::lightened(QColor(0, 0, 128));
    EXPECT_NEAR(blue.lightnessF(), QColor(0, 0, 128).lightnessF() + 100.0 / 240.0, 0.005);
    EXPECT_EQ(blue.hslHue(), 240);
}

}  // namespace
