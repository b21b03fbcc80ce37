/*
 * Exercises the global Progress* helpers together with the TFrBar window they open. The helpers do
 * nothing when no progress runs, refresh the window only once a frame is due, and survive the
 * window being closed or a second start. Off the window thread they run the tracker alone, and an
 * open window is freed at exit. The LongWork tests keep the thread busy between steps to show that
 * both the progress window and the splash are painted without the caller serving events.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>
#include <chrono>
#include <thread>

#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/forms/feedback/ProgressTracker.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/feedback/TFrBar.h"
#include "framework/forms/feedback/TFrMessageSplash.h"
#include "framework/forms/feedback/TSplashPanel.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

TEST(ProgressHelpers, DoNothingWhileNoProgressRuns) {
    ProgressStep();
    ProgressSetPosition(5);
    ProgressText(u"Texto"_s);
    ProgressDetail(u"Detalle"_s);
    ProgressEnd();
    EXPECT_FALSE(ProgressActive());
    EXPECT_EQ(CurrentProgress(), nullptr);
    EXPECT_EQ(CurrentProgressBar(), nullptr);
}

// Steps refresh the window once a frame is due; waiting a frame makes the next step show.
void WaitAFrame() {
    // 50 ms is taken as long enough for a frame to fall due before the next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(ProgressHelpers, TheWindowShowsTheStepsOnceAFrameIsDue) {
    ProgressStart(u"Importando listado"_s, 10);
    ASSERT_TRUE(ProgressActive());
    TFrBar* window = CurrentProgressBar();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(318, 86));
    // An opacity of 225 out of 255, read back as a fraction.
    EXPECT_NEAR(window->windowOpacity(), 225.0 / 255.0, 0.01);
    EXPECT_EQ(window->windowTitle(), u"Importando listado"_s);
    EXPECT_EQ(window->header()->text(), u"Importando listado"_s);
    EXPECT_EQ(window->bar()->maximum(), 10);
    EXPECT_TRUE(window->percentage()->text().isEmpty());

    for (int i = 0; i < 3; ++i) {
        // Only the third step waits, so the first two are not drawn and the window catches up with
        // all three at once: 3 of 10 is 30 %.
        if (i == 2)
            WaitAFrame();
        ProgressStep();
    }
    EXPECT_EQ(CurrentProgress()->position(), 3);
    EXPECT_EQ(window->bar()->value(), 3);
    EXPECT_EQ(window->percentage()->text(), u"Progreso: 30%"_s);
    // The percentage label ends 9 px inside the 318 px window.
    EXPECT_EQ(window->percentage()->geometry().right() + 1, 309);

    ProgressText(u"Cruzando ventas"_s);
    EXPECT_EQ(window->header()->text(), u"Cruzando ventas"_s);
    // ProgressText changes the header only; the title keeps the text given to ProgressStart.
    EXPECT_EQ(window->windowTitle(), u"Importando listado"_s);
    ProgressDetail(u"Leyendo recepciones"_s);
    // The detail reaches the foot at once, without waiting for a frame.
    EXPECT_EQ(window->foot()->text(), u"Leyendo recepciones"_s);
    EXPECT_TRUE(CurrentProgress()->callerDetailShown());

    WaitAFrame();
    ProgressSetPosition(7);
    EXPECT_EQ(window->bar()->value(), 7);
    EXPECT_EQ(window->percentage()->text(), u"Progreso: 70%"_s);

    ProgressEnd();
    EXPECT_FALSE(ProgressActive());
    EXPECT_EQ(CurrentProgressBar(), nullptr);
}

TEST(ProgressHelpers, TheCloseBoxOnlyHidesTheWindow) {
    ProgressStart(u"Creando lista"_s, 50);
    TFrBar* window = CurrentProgressBar();
    ASSERT_NE(window, nullptr);
    window->close();
    EXPECT_FALSE(window->isVisible());
    WaitAFrame();
    ProgressStep();
    // Closing only hides the window: the same object stays current and keeps taking steps, and 1
    // of 50 is 2 %.
    EXPECT_EQ(CurrentProgressBar(), window);
    EXPECT_EQ(window->bar()->value(), 1);
    EXPECT_EQ(window->percentage()->text(), u"Progreso: 2%"_s);
    ProgressEnd();
}

TEST(ProgressHelpers, StartingAgainReplacesTheOpenProgress) {
    ProgressStart(u"Primero"_s, 10);
    ProgressStep();
    // A second start drops the first progress; -1 becomes a maximum of 0 and the position starts
    // again at 0.
    ProgressStart(u"Segundo"_s, -1);
    ASSERT_NE(CurrentProgress(), nullptr);
    EXPECT_EQ(CurrentProgress()->maximum(), 0);
    EXPECT_EQ(CurrentProgress()->position(), 0);
    TFrBar* window = CurrentProgressBar();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->header()->text(), u"Segundo"_s);
    // Nothing to do: the bar shows full and no percentage appears, however often it steps.
    ProgressStep();
    ProgressStep();
    EXPECT_EQ(window->bar()->value(), window->bar()->maximum());
    EXPECT_TRUE(window->percentage()->text().isEmpty());
    ProgressEnd();
}

TEST(ProgressHelpers, WithoutWindowsOnlyTheTrackerRuns) {
    // Off the window thread no widget may be made, as in a run without windows.
    bool active = false;
    bool windowMade = true;
    QString percentage;
    QString header;
    std::thread worker([&] {
        ProgressStart(u"Sin ventana"_s, 4);
        ProgressStep();
        ProgressText(u"Paso"_s);
        active = ProgressActive();
        windowMade = CurrentProgressBar() != nullptr;
        percentage = CurrentProgress()->percentageText();
        header = CurrentProgress()->header();
        ProgressEnd();
    });
    worker.join();
    EXPECT_TRUE(active);
    EXPECT_FALSE(windowMade);
    // 1 of 4 is 25 %, and the header follows ProgressText even with no window to show it.
    EXPECT_EQ(percentage, u"Progreso: 25%"_s);
    EXPECT_EQ(header, u"Paso"_s);
    EXPECT_FALSE(ProgressActive());
}

TEST(ProgressHelpers, AWindowLeftOpenIsFreedBeforeTheApplication) {
    // The check is this test process ending cleanly.
    ProgressStart(u"Abierta"_s, 10);
    // There is no ProgressEnd here, so the window is still open when the test ends.
    ProgressStep();
    EXPECT_NE(CurrentProgressBar(), nullptr);
}

}  // namespace

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint reach the widget; the filter only counts.
        return false;
    }
};

// Work that keeps the main thread busy for about `msecs`, as a long import does between steps.
void BusyFor(int msecs) {
    QElapsedTimer timer;
    timer.start();
    // Spinning instead of sleeping keeps the thread from serving events, so any paint must come
    // from the steps themselves.
    while (timer.elapsed() < msecs) {
    }
}

TEST(LongWork, TheProgressWindowIsExposedAndPaintedWhileTheWorkHoldsTheThread) {
    ProgressStart(u"Cargando lista de Productos"_s, 40);
    TFrBar* window = CurrentProgressBar();
    ASSERT_NE(window, nullptr);
    // Shown and painted before the first step, without the caller serving events.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_TRUE(window->windowHandle()->isExposed());
    const PaintCounter barPaints(window->bar());
    for (int i = 0; i < 40; ++i) {
        BusyFor(5);
        ProgressStep();
    }
    // Forty steps of about 5 ms each give roughly 200 ms of work; at least two paints show the bar
    // was repainted during it.
    EXPECT_GE(barPaints.paints, 2);
    ProgressEnd();
}

TEST(LongWork, TheSplashIsPaintedAtOnceAndItsBarMovesWhileProgressSteps) {
    ShowSplash(u"Conectando Base de Datos Korvella..."_s);
    TFrMessageSplash* splash = CurrentSplash();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->windowHandle(), nullptr);
    EXPECT_TRUE(splash->windowHandle()->isExposed());
    ProgressStart(u"Cargando lista de Productos"_s, 100);
    // Stepping stops as soon as the panel holds a frame, or after 100 steps of about 10 ms.
    for (int i = 0; i < 100 && splash->panel()->lastFrame().isNull(); ++i) {
        BusyFor(10);
        ProgressStep();
    }
    EXPECT_FALSE(splash->panel()->lastFrame().isNull());
    ProgressEnd();
    // Empty text closes the splash.
    ShowSplash(QString());
}

}  // namespace
