/*
 * Checks that tooltips in a resizable window are shown by the framework's hint window instead of
 * QToolTip, taller than its size hint, without activation and kept on screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "framework/forms/window/TCHintWindow.h"
#include "framework/forms/window/TFrNewResizableForm.h"

using fw::forms::TCHintWindow;
using fw::forms::TFrNewResizableForm;
using namespace Qt::StringLiterals;

namespace {

// Sends the ToolTip help event Qt would send when the mouse rests at that global point.
void AskForHint(QWidget* widget, const QPoint& global) {
    QHelpEvent event(QEvent::ToolTip, widget->mapFromGlobal(global), global);
    QApplication::sendEvent(widget, &event);
}

TEST(TCHintWindow, ShowsEveryToolTipTallerAndInsideTheScreen) {
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(600, 400));
    auto* label = new QLabel(u"Salidas"_s, window.PnGeneral());
    label->setToolTip(u"Unidades vendidas"_s);
    auto* plain = new QLabel(u"Sin ayuda"_s, window.PnGeneral());
    window.show();

    AskForHint(label, QPoint(100, 100));
    TCHintWindow* hint = TCHintWindow::Current();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(hint->text(), u"Unidades vendidas"_s);
    EXPECT_EQ(hint->height(), hint->sizeHint().height() + TCHintWindow::ExtraHeight);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Asked for near the bottom-right corner, the hint is moved in so its bottom ends 3 pixels
    // above the screen's.
    AskForHint(label, screen.bottomRight() - QPoint(2, 2));
    EXPECT_TRUE(screen.contains(hint->geometry()));
    EXPECT_EQ(hint->geometry().bottom(), screen.bottom() - 3);

    // A widget with no tooltip hides the hint.
    AskForHint(plain, QPoint(100, 100));
    EXPECT_FALSE(hint->isVisible());
}

}  // namespace
