/*
 * Checks the fixed frame of both resizable window kinds: margin panels, the button column or row,
 * and the work area PnGeneral filling the rest. It also checks how the button group closes the
 * window and how setting changes spread to child widgets.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QTest>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/window/TFrNewResizableForm.h"
#include "framework/forms/window/TFrNewResizableFormBD.h"

using fw::controls::TNavigateBtnText;
using fw::forms::TFrNewResizableForm;
using fw::forms::TFrNewResizableFormBD;
using namespace Qt::StringLiterals;

namespace {

// Margins are 13 top, 12 bottom, 12 left and 8 right, with the 95-wide button column Panel5 and an
// 8-wide gap Panel6 inside the right margin. At 1017 by 463 the work area is 1017−12−8−95−8 = 894
// wide and 463−13−12 = 438 high.
TEST(TFrNewResizableForm, LaysOutMarginsButtonColumnAndWorkArea) {
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(1017, 463));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int w = window.width();
    const int h = window.height();
    EXPECT_EQ(window.Panel1()->geometry(), QRect(0, 0, w, 13));
    EXPECT_EQ(window.Panel2()->geometry(), QRect(0, h - 12, w, 12));
    EXPECT_EQ(window.Panel3()->geometry(), QRect(0, 13, 12, h - 25));
    EXPECT_EQ(window.Panel4()->geometry(), QRect(w - 8, 13, 8, h - 25));
    EXPECT_EQ(window.Panel5()->geometry(), QRect(w - 8 - 95, 13, 95, h - 25));
    EXPECT_EQ(window.Panel6()->geometry(), QRect(w - 8 - 95 - 8, 13, 8, h - 25));
    EXPECT_EQ(window.PnGeneral()->geometry(), QRect(12, 13, w - 12 - 8 - 95 - 8, h - 25));
    EXPECT_EQ(window.PnGeneral()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window.Panel5()->frameShape(), QFrame::Box);
    EXPECT_EQ(window.Panel5()->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(window.Panel10()->parentWidget(), window.Panel5());
    // Panel10 reaches the bottom of Panel5's contents, and its vertical group is also the window's
    // partner.
    EXPECT_EQ(window.Panel10()->geometry().bottom(), window.Panel5()->contentsRect().bottom());
    EXPECT_EQ(window.GBNewResizable()->objectName(), u"GBNewResizable"_s);
    EXPECT_EQ(window.GBNewResizable()->parentWidget(), window.Panel10());
    EXPECT_EQ(window.GBNewResizable()->Orientation(), fw::controls::TSentido::tsVertical);
    EXPECT_EQ(window.partner(), window.GBNewResizable());
}

// As the declaration window sets it up: a wider column and only a "Salir" button.
void MakeExitOnly(TFrNewResizableForm& window) {
    window.Panel5()->setFixedWidth(129);
    window.GBNewResizable()->setVisibleButtons({TNavigateBtnText::nbtCancel});
    window.GBNewResizable()->setButtonCaptions({u"Salir"_s});
    window.GBNewResizable()->setButtonWidth(110);
}

// An exit-only window closes by the Salir button, by F9 and by a command handed to its partner.
// NotifyPartner returns whether a partner took the command, so with none it gives false.
TEST(TFrNewResizableForm, SalirAndItsKeyCloseTheWindow) {
    TFrNewResizableForm clicked(u"FrQuorvial"_s, QSize(1017, 463));
    MakeExitOnly(clicked);
    clicked.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
    QAbstractButton* salir = clicked.GBNewResizable()->button(TNavigateBtnText::nbtCancel);
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->text(), u"Salir"_s);
    EXPECT_EQ(salir->width(), 110);
    EXPECT_EQ(clicked.Panel5()->width(), 129);
    // The button's rectangle, mapped into Panel5, must lie wholly inside it, which the 129-wide
    // column allows for a 110-wide button.
    EXPECT_TRUE(clicked.Panel5()->rect().contains(
        salir->geometry().translated(salir->parentWidget()->mapTo(clicked.Panel5(), QPoint()))));
    QTest::mouseClick(salir, Qt::LeftButton);
    EXPECT_FALSE(clicked.isVisible());

    TFrNewResizableForm keyed(u"FrQuorvial"_s, QSize(1017, 463));
    MakeExitOnly(keyed);
    keyed.show();
    QTest::keyClick(&keyed, Qt::Key_F9);
    EXPECT_FALSE(keyed.isVisible());

    // The menu command of Cancelar, handed to the partner.
    TFrNewResizableForm commanded(u"FrQuorvial"_s, QSize(1017, 463));
    MakeExitOnly(commanded);
    commanded.show();
    EXPECT_TRUE(commanded.NotifyPartner(1006));
    EXPECT_FALSE(commanded.isVisible());
    commanded.setPartner(nullptr);
    EXPECT_FALSE(commanded.NotifyPartner(1006));
}

// A LocaleChange sent to the window reaches a widget two frames deep once, but not a child made as
// a separate Qt::Tool window.
TEST(TFrNewResizableForm, HandsSettingChangesOnToItsControlsButNotToOtherWindows) {
    class Counter : public QObject {
    public:
        using QObject::QObject;
        int changes = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LocaleChange) {
                ++changes;
            }
            // Returning false lets the event go on to the widget.
            return false;
        }
    };
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(600, 400));
    auto* deep = new QFrame(new QFrame(window.PnGeneral()));
    auto* tool = new QWidget(&window, Qt::Tool);
    Counter deepCount;
    Counter toolCount;
    deep->installEventFilter(&deepCount);
    tool->installEventFilter(&toolCount);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&window, &change);
    EXPECT_EQ(deepCount.changes, 1);
    EXPECT_EQ(toolCount.changes, 0);
}

// The database window has 8-pixel margins on top and sides and a 41-high bottom row, so at 500 by
// 300 the work area is 484 by 259. The horizontal button group ends 8 pixels short of the right
// edge and fits inside the row.
TEST(TFrNewResizableFormBD, LaysOutMarginsWorkAreaAndButtonRow) {
    TFrNewResizableFormBD window(u"FrEdicion"_s, QSize(500, 300));
    window.GBNewResizable()->setVisibleButtons(
        {TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int w = window.width();
    const int h = window.height();
    EXPECT_EQ(window.Panel1()->geometry(), QRect(0, 0, w, 8));
    EXPECT_EQ(window.Panel2()->geometry(), QRect(0, h - 41, w, 41));
    EXPECT_EQ(window.Panel3()->geometry(), QRect(0, 8, 8, h - 49));
    EXPECT_EQ(window.Panel4()->geometry(), QRect(w - 8, 8, 8, h - 49));
    EXPECT_EQ(window.PnGeneral()->geometry(), QRect(8, 8, w - 16, h - 49));
    EXPECT_EQ(window.PnGeneral()->frameShape(), QFrame::NoFrame);
    const QRect group = window.GBNewResizable()->geometry();
    EXPECT_EQ(window.GBNewResizable()->parentWidget(), window.Panel2());
    EXPECT_EQ(group.right(), w - 8 - 1);
    EXPECT_GT(group.top(), 0);
    EXPECT_LT(group.bottom(), 41 - 1);
    EXPECT_EQ(window.GBNewResizable()->Orientation(), fw::controls::TSentido::tsHorizontal);
    EXPECT_EQ(window.partner(), window.GBNewResizable());

    window.BtCerrarClick();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
