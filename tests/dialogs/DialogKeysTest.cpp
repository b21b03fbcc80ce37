/*
 * Runs each of four modal dialogs once per key, pressing the key in the focused control, and
 * checks which keys accept and which cancel. A timer presses the key once the dialog shows, then
 * clicks Cancel if the dialog is still open, so the modal call returns. A separate test covers
 * Enter on a focused Cancel button, and Enter on a dialog whose Aceptar is disabled.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/dialogs/TFrMsgInputBox.h"
#include "framework/forms/dialogs/TFrSelFechas.h"
#include "framework/forms/dialogs/TFrSelHoras.h"
#include "framework/forms/dialogs/TFrSelNumeros.h"

using namespace Qt::StringLiterals;
using namespace fw::forms;
using fw::controls::TNavigateBtnText;

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool accepts;
};

// Return, keypad Enter and F10 must accept; Escape and F9 must close without accepting.
const KeyCase KeyCases[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, true},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"F10", Qt::Key_F10, Qt::NoModifier, true},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
    {"F9", Qt::Key_F9, Qt::NoModifier, false},
};

// Presses the key in the focused control of the window once it shows; a window the key left
// open is cancelled, so that the test goes on.
void PressWhenShown(QWidget& window, const KeyCase& key, QAbstractButton* cancel) {
    // Runs on the event loop the modal call starts, and re-arms itself every 10 ms until the
    // window is visible. The window is the timer's context, so a destroyed window drops the
    // pending call.
    QTimer::singleShot(10, &window, [&window, key, cancel] {
        if (!window.isVisible()) {
            PressWhenShown(window, key, cancel);
            return;
        }
        QWidget* focused = QApplication::focusWidget();
        // With no focused widget, the key goes to the window itself.
        QTest::keyClick(focused != nullptr ? focused : &window, key.key, key.modifiers);
        // A key that does not close the window would leave the modal call waiting. Clicking Cancel
        // ends it without accepting.
        if (window.isVisible())
            cancel->click();
    });
}

// Runs one dialog modally with the key pressed in it; true when it closed accepted.
struct DialogCase {
    // run returns true only when the dialog closed accepted.
    const char* name;
    std::function<bool(const KeyCase&)> run;
};

template <class Range>
bool RunRange(Range& dialog, const KeyCase& key) {
    // The range dialogs take their Cancel button from the resizable button group.
    PressWhenShown(dialog, key, dialog.GBNewResizable()->button(TNavigateBtnText::nbtCancel));
    return dialog.ShowModal();
}

const DialogCase DialogCases[] = {
    {"RangoDeFechas",
     [](const KeyCase& key) {
         TFrSelFechas dialog;
         return RunRange(dialog, key);
     }},
    {"RangoDeValores",
     [](const KeyCase& key) {
         TFrSelNumeros dialog;
         return RunRange(dialog, key);
     }},
    {"RangoHorario",
     [](const KeyCase& key) {
         TFrSelHoras dialog;
         // A start hour lets Aceptar be enabled, so the accepting keys can close this dialog.
         dialog.Prefill(u"9"_s, QString());
         return RunRange(dialog, key);
     }},
    {"CrearLista",
     [](const KeyCase& key) {
         TFrMsgInputBox dialog(u"Generación de Lista de Artículos"_s,
                               u"Nombre de la Lista a generar:"_s, u"Lista"_s);
         PressWhenShown(dialog, key, dialog.cancelButton());
         return dialog.exec() == QDialog::Accepted;
     }},
};

// Combined with the keys, each dialog runs once per key: twenty cases, named dialog_key.
class DialogKeys : public ::testing::TestWithParam<std::tuple<DialogCase, KeyCase>> {};

TEST_P(DialogKeys, EnterAndF10AcceptEscapeAndF9Cancel) {
    const auto& [dialog, key] = GetParam();
    EXPECT_EQ(dialog.run(key), key.accepts);
}

INSTANTIATE_TEST_SUITE_P(EveryModalButtonGroup, DialogKeys,
                         ::testing::Combine(::testing::ValuesIn(DialogCases),
                                            ::testing::ValuesIn(KeyCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(DialogKeysTest, EnterPressesTheFocusedButtonAndNothingWhileAceptarIsDisabled) {
    TFrSelHoras cancelled;
    cancelled.Prefill(u"9"_s, QString());
    // Return sent to a focused Cancel button presses that button instead of accepting.
    QTimer::singleShot(10, &cancelled, [&] {
        QAbstractButton* cancel = cancelled.GBNewResizable()->button(TNavigateBtnText::nbtCancel);
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_FALSE(cancelled.ShowModal());

    // Without a valid time Aceptar is off: Enter leaves the dialog open.
    TFrSelHoras blank;
    bool stayedOpen = false;
    QTimer::singleShot(10, &blank, [&] {
        // Checked straight after the key, before Cancel is clicked to end the modal call.
        blank.MEHoraFinal()->setFocus();
        QTest::keyClick(blank.MEHoraFinal(), Qt::Key_Return);
        stayedOpen = blank.isVisible();
        blank.GBNewResizable()->button(TNavigateBtnText::nbtCancel)->click();
    });
    EXPECT_FALSE(blank.ShowModal());
    EXPECT_TRUE(stayedOpen);
}

}  // namespace
