#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "framework/forms/window/ApplicationHooks.h"
#include "framework/forms/window/TFrNewResizableForm.h"

using fw::forms::ApplicationHooks;
using fw::forms::TFrNewResizableForm;
using namespace Qt::StringLiterals;

namespace {

// Counts the key presses that reach a widget, that is, that no application filter took.
class KeyCounter : public QLineEdit {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        QLineEdit::keyPressEvent(event);
    }
};

int SendPrintKey(KeyCounter& target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Print, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    return target.keys;
}

TEST(ApplicationHooks, ComeWithTheFirstWindowAndGoWithTheLast) {
    KeyCounter plain;
    ASSERT_FALSE(ApplicationHooks::Installed());
    EXPECT_EQ(SendPrintKey(plain), 1);

    auto first = std::make_unique<TFrNewResizableForm>(u"FrPrimera"_s, QSize(300, 200));
    auto second = std::make_unique<TFrNewResizableForm>(u"FrSegunda"_s, QSize(300, 200));
    EXPECT_TRUE(ApplicationHooks::Installed());
    first.reset();
    EXPECT_TRUE(ApplicationHooks::Installed());
    second.reset();
    // A program that showed the framework's windows only for a while, as a caller of the
    // installer library, keeps no filter of theirs: the key reaches its own widget again.
    EXPECT_FALSE(ApplicationHooks::Installed());
    EXPECT_EQ(SendPrintKey(plain), 2);
}

}  // namespace
