/*
 * Tests TFrMsgInputBox's layout and its accept button, which is enabled only while the edit holds
 * text. Also tests InputText through the real dialog, driven by clicks scheduled before the call
 * that shows it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/forms/dialogs/TFrMsgInputBox.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageResponder.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

TEST(TFrMsgInputBoxTest, AcceptIsEnabledExactlyWhileTheEditHoldsText) {
    TFrMsgInputBox empty(u"Crear Lista"_s, u"Descripción"_s, QString());
    EXPECT_EQ(empty.size(), QSize(368, 127));
    EXPECT_EQ(empty.windowTitle(), u"Crear Lista"_s);
    EXPECT_EQ(empty.promptLabel()->text(), u"Descripción"_s);
    EXPECT_EQ(empty.promptLabel()->geometry().topLeft(), QPoint(16, 16));
    EXPECT_EQ(empty.edit()->geometry().topLeft(), QPoint(16, 32));
    EXPECT_EQ(empty.edit()->width(), 321);
    EXPECT_EQ(empty.acceptButton()->text(), u"Aceptar"_s);
    EXPECT_EQ(empty.cancelButton()->text(), u"Cancelar"_s);
    // A group of a window's design shows its images beside the captions.
    EXPECT_FALSE(empty.acceptButton()->icon().isNull());
    EXPECT_FALSE(empty.cancelButton()->icon().isNull());
    // An empty starting text leaves accept disabled until something is typed.
    EXPECT_FALSE(empty.acceptButton()->isEnabled());

    QTest::keyClicks(empty.edit(), u"a"_s);
    EXPECT_TRUE(empty.acceptButton()->isEnabled());
    QTest::keyClick(empty.edit(), Qt::Key_Backspace);
    EXPECT_FALSE(empty.acceptButton()->isEnabled());

    TFrMsgInputBox filled(u"Crear Lista"_s, u"Descripción"_s, u"Lista 2024"_s);
    // A starting text enables accept straight away.
    EXPECT_TRUE(filled.acceptButton()->isEnabled());
}

// Runs `action` on the next input dialog once it is open.
void OnNextInputBox(std::function<void(TFrMsgInputBox&)> action, int attempts = 0) {
    // Each try waits one event-loop pass; after 200 passes without a modal input box, the action
    // is dropped silently.
    QTimer::singleShot(0, [action = std::move(action), attempts]() mutable {
        auto* dialog = qobject_cast<TFrMsgInputBox*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            action(*dialog);
        } else if (attempts < 200) {
            OnNextInputBox(std::move(action), attempts + 1);
        }
    });
}

TEST(InputTextWindow, CancelLeavesTheCallersTextAlone) {
    bool acceptInitiallyEnabled = true;
    // Scheduled first, because InputText blocks in the dialog's modal loop.
    OnNextInputBox([&](TFrMsgInputBox& dialog) {
        acceptInitiallyEnabled = dialog.acceptButton()->isEnabled();
        QTest::keyClicks(dialog.edit(), u"escrito"_s);
        dialog.cancelButton()->click();
    });
    QString text;
    // Cancel returns false and leaves the caller's empty text empty, even though text was typed.
    EXPECT_FALSE(InputText(u"Lista"_s, u"Nombre"_s, text));
    EXPECT_FALSE(acceptInitiallyEnabled);
    EXPECT_TRUE(text.isEmpty());
}

TEST(InputTextWindow, AcceptHandsBackWhatWasTyped) {
    QString offered;
    OnNextInputBox([&](TFrMsgInputBox& dialog) {
        offered = dialog.edit()->text();
        // Selecting all makes the typing replace the offered text instead of adding to it.
        dialog.edit()->selectAll();
        QTest::keyClicks(dialog.edit(), u"Nueva"_s);
        dialog.acceptButton()->click();
    });
    QString text = u"Vieja"_s;
    EXPECT_TRUE(InputText(u"Lista"_s, u"Nombre"_s, text));
    // The dialog starts with the caller's text.
    EXPECT_EQ(offered, u"Vieja"_s);
    EXPECT_EQ(text, u"Nueva"_s);
}

}  // namespace
