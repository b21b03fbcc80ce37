/*
 * Checks that a WindowDimmer, while it lives, lays a dark overlay over each shown top-level window
 * except the one it spares, and takes the overlays away when it is destroyed, when the call around
 * it throws, or when a covered window goes. Overlays() finds overlays by object name among the
 * top-level widgets rather than through a dimmer, so it also sees those made inside a modal
 * dialog. ProgramWindow gives each test a real exposed window whose click counter shows whether
 * input reached it. In the first test, the callback given to test::OnNextInfoCheck runs while the
 * modal window is open and must answer it so the call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "framework/forms/dialogs/InfoCheckMessages.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"
#include "framework/forms/dialogs/WindowDimmer.h"
#include "tests/dialogs/InfoCheckTesting.h"

using namespace fw::forms;
using namespace Qt::StringLiterals;

namespace {

// Uses the info-check fixture unchanged; OnNextInfoCheck depends on it.
class Dimming : public test::InfoCheckTest {};

// The overlays on screen, whoever made them.
QList<QWidget*> Overlays() {
    // Only visible widgets are counted, because topLevelWidgets() also lists hidden ones.
    QList<QWidget*> overlays;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QString::fromUtf16(WindowDimmer::OverlayName) &&
            window->isVisible()) {
            overlays.append(window);
        }
    }
    return overlays;
}

// A window of the program, with a button to find out whether it can be used.
class ProgramWindow : public QWidget {
public:
    // The window is shown and exposed before the constructor returns, so clicks and grabs in the
    // test body reach a real window.
    ProgramWindow(const QRect& bounds) : button(u"Pulsar"_s, this) {
        setGeometry(bounds);
        // The button sits at 20,20 and is 100×30, so its centre (70,35) lies inside every window
        // these tests build.
        button.setGeometry(20, 20, 100, 30);
        // Counts only clicks that get through to the button, which is how modality blocking shows
        // up.
        connect(&button, &QPushButton::clicked, this, [this] { ++clicks; });
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    // Clicks the button the way the platform would, so modality applies.
    void clickButton() {
        // Going through the QWindow rather than calling click() lets a modal dialog block the
        // event; the widget-local point serves as window coordinates because the widget is
        // top-level.
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {},
                          button.mapTo(this, button.rect().center()));
    }

    QPushButton button;
    int clicks = 0;
};

// An overlay must be a child of the window it covers, transparent to input, disabled, frameless
// and black at opacity 40/255 (about 0.157).
void ExpectCovers(const QWidget* overlay, const QWidget* window) {
    EXPECT_EQ(overlay->parentWidget(), window);
    // Inset by 8 on the left, right and bottom but not the top; a frame 416 wide yields an overlay
    // 400 wide.
    EXPECT_EQ(overlay->geometry(), window->frameGeometry().adjusted(8, 0, -8, -8));
    EXPECT_NEAR(overlay->windowOpacity(), 40 / 255.0, 0.002);
    EXPECT_FALSE(overlay->isEnabled());
    EXPECT_TRUE(overlay->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(overlay->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(overlay->palette().color(QPalette::Window), QColor(Qt::black));
}

// The other window is created first and the main one is then activated, so activation does not
// depend on creation order.
TEST_F(Dimming, OtherWindowsAreDarkenedAndBlockedWhileTheWindowIsOpen) {
    ProgramWindow other(QRect(500, 300, 300, 200));
    ProgramWindow main(QRect(100, 100, 400, 300));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // -1 shows whether the callback ran at all; if it never ran, the check after the call fails.
    int clicksWhileOpen = -1;
    test::OnNextInfoCheck([&](TFrMsgInfoCheck& window) {
        const QList<QWidget*> overlays = Overlays();
        ASSERT_EQ(overlays.size(), 2);
        // The order of topLevelWidgets() is not fixed, so each overlay is matched by its parent.
        const QWidget* overMain = overlays[0]->parentWidget() == &main ? overlays[0] : overlays[1];
        const QWidget* overOther = overMain == overlays[0] ? overlays[1] : overlays[0];
        ExpectCovers(overMain, &main);
        ExpectCovers(overOther, &other);
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        // Both clicks happen while the modal window is open; the sum must stay 0.
        main.clickButton();
        other.clickButton();
        clicksWhileOpen = main.clicks + other.clicks;
        // Answering closes the modal window, so ShowInfoCheck returns AnswerYes.
        window.yesButton()->click();
    });
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Atención"_s, u"¿Seguir?"_s, false, 0, 0),
              TFrMsgInfoCheck::AnswerYes);
    EXPECT_EQ(clicksWhileOpen, 0);

    // After the call, no overlay is left, the main window has not moved, and clicks reach both
    // windows again.
    EXPECT_TRUE(Overlays().isEmpty());
    EXPECT_EQ(main.geometry(), QRect(100, 100, 400, 300));
    main.clickButton();
    other.clickButton();
    EXPECT_EQ(main.clicks, 1);
    EXPECT_EQ(other.clicks, 1);
}

// Of the five top-level windows, only main, other and the MDI area get overlays. The spared one is
// excluded by argument, and the faded one because its opacity is below 1.
TEST_F(Dimming, MainWindowFirstSparedAndTranslucentWindowsLeftAlone) {
    ProgramWindow other(QRect(500, 300, 300, 200));
    ProgramWindow main(QRect(100, 100, 400, 300));
    ProgramWindow spared(QRect(150, 150, 200, 100));
    ProgramWindow faded(QRect(200, 200, 200, 100));
    faded.setWindowOpacity(0.5);
    // The subwindow lives inside the area and is not top-level, so only the area itself is
    // covered.
    QMdiArea area;
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    area.show();
    child->show();
    // The main window is the one the user works in, shown before or after the others.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    const WindowDimmer dimmer(&spared);
    const std::vector<const QWidget*> overlays = dimmer.overlays();
    std::vector<const QWidget*> covered;
    for (const QWidget* overlay : overlays) {
        covered.push_back(overlay->parentWidget());
    }
    // The active window comes first in the list, whatever order the windows were shown in.
    ASSERT_EQ(covered.size(), 3u);
    EXPECT_EQ(covered[0], &main);
    EXPECT_NE(std::find(covered.begin(), covered.end(), &other), covered.end());
    EXPECT_NE(std::find(covered.begin(), covered.end(), &area), covered.end());
    // Another dimmer sees this one's overlays as translucent and does not dim them again.
    const WindowDimmer second(&spared);
    EXPECT_EQ(second.overlays().size(), 3u);
}

// With DimmedImages, the overlay is a child widget painted inside the window, not a top-level
// window, so Overlays() finds nothing.
TEST_F(Dimming, WithoutACompositorEachWindowShowsItsOwnImageDarkened) {
    ProgramWindow main(QRect(100, 100, 400, 300));
    QPalette palette = main.palette();
    palette.setColor(QPalette::Window, Qt::white);
    main.setPalette(palette);
    main.setAutoFillBackground(true);
    const QPoint inside(200, 150);
    ASSERT_EQ(main.grab().toImage().pixelColor(inside), QColor(Qt::white));
    {
        // nullptr spares no window.
        const WindowDimmer dimmer(nullptr, WindowDimmer::Drawing::DimmedImages);
        ASSERT_EQ(dimmer.overlays().size(), 1u);
        const QWidget* overlay = dimmer.overlays().front();
        EXPECT_EQ(overlay->parentWidget(), &main);
        EXPECT_FALSE(overlay->isWindow());
        EXPECT_TRUE(Overlays().isEmpty());
        // What a see-through overlay would cover, in the window's own coordinates.
        const QRect frame = main.frameGeometry().adjusted(8, 0, -8, -8);
        EXPECT_EQ(overlay->geometry(),
                  QRect(main.mapFromGlobal(frame.topLeft()), frame.size()) & main.rect());
        // White under black at 40/255: still the window, darker.
        EXPECT_EQ(main.grab().toImage().pixelColor(inside), QColor(215, 215, 215));
    }
    // The dimmer's scope has ended, so the image is white again.
    EXPECT_EQ(main.grab().toImage().pixelColor(inside), QColor(Qt::white));
}

// The dimmer's destructor runs during stack unwinding, so the overlay is gone once the exception
// leaves the lambda.
TEST_F(Dimming, OverlaysGoWhenTheCallFails) {
    ProgramWindow main(QRect(100, 100, 400, 300));
    const auto failingCall = [] {
        const WindowDimmer dimmer(nullptr);
        ASSERT_EQ(Overlays().size(), 1);
        throw std::runtime_error("fallo al responder");
    };
    EXPECT_THROW(failingCall(), std::runtime_error);
    EXPECT_TRUE(Overlays().isEmpty());
}

TEST_F(Dimming, ClosingACoveredWindowTakesItsOverlayAlong) {
    auto main = std::make_unique<ProgramWindow>(QRect(100, 100, 400, 300));
    const WindowDimmer dimmer(nullptr);
    ASSERT_EQ(dimmer.overlays().size(), 1u);
    // Destroying the window takes its child overlay with it, and the dimmer stops reporting it.
    main.reset();
    EXPECT_TRUE(dimmer.overlays().empty());
    EXPECT_TRUE(Overlays().isEmpty());
}

}  // namespace
