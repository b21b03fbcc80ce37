/*
 * Tests the information-check window: which icon, buttons and preselected button each sum passed
 * to setMessage selects, and how the window sizes itself around wrapped, overflowing or one-word
 * text. It also covers how HTML and plain text are shown, how arrow keys move the focus, and which
 * answer code ShowInfoCheck returns for each way of closing. Every fixture derives from
 * test::InfoCheckTest, which resets the sound helper and headless flag around each test. Modal
 * runs queue their presses through test::OnNextInfoCheck, whose action must close the window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include "framework/forms/dialogs/InfoCheckMessages.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"
#include "tests/dialogs/InfoCheckTesting.h"

using namespace fw::forms;
using namespace Qt::StringLiterals;

namespace {

// The fixture has no members of its own; plain TEST_F tests use it to get InfoCheckTest's reset
// before and after.
class InfoCheckWindow : public test::InfoCheckTest {};

// The button row keeps at least 12 pixels from the window's left edge and 12 pixels between
// neighbouring buttons.
constexpr int ButtonRowMargin = 12;
constexpr int ButtonGap = 12;
// Everything beside the text on a message row: margins, icon area and gap.
constexpr int RowExtras = 12 + 32 + 10 + 12;

// Returns the first of the four icon labels not explicitly hidden, or an empty string. isHidden is
// used rather than isVisible so the answer holds before the window is shown.
QString ImageShown(const TFrMsgInfoCheck& window) {
    for (const QString& name : {u"ImgInfo"_s, u"ImgWarning"_s, u"ImgError"_s, u"ImgQuestion"_s}) {
        const auto* image = window.findChild<QLabel*>(name);
        if (image != nullptr && !image->isHidden()) {
            return name;
        }
    }
    return QString();
}

QStringList VisibleCaptions(const TFrMsgInfoCheck& window) {
    QStringList captions;
    // Captions come in the order visibleButtons gives, so they compare against lists such as YesNo
    // in that order.
    for (const QPushButton* button : window.visibleButtons()) {
        captions.append(button->text());
    }
    return captions;
}

struct SwitchCase {
    int sum;
    const char16_t* image;
    QStringList captions;
    const char16_t* preselected;
};

// gtest prints a parameter through a matching PrintTo, so a failing row is named by its sum
// instead of by raw bytes.
void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << "sum " << row.sum;
}

const QStringList YesNo = {u"&Si"_s, u"&No"_s};
const QStringList YesNoCancel = {u"&Si"_s, u"&No"_s, u"&Cancelar"_s};
const QStringList Accept = {u"Aceptar"_s};

class SwitchSums : public test::InfoCheckTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchSums, SelectIconButtonsAndPreselection) {
    const SwitchCase& row = GetParam();
    TFrMsgInfoCheck window;
    // The last argument is the sum. The fourth is the text width: 0 keeps the label within
    // DefaultTextWidth, as LongText checks.
    window.setMessage(u"Título"_s, u"Texto"_s, false, 0, row.sum);
    EXPECT_EQ(window.windowTitle(), u"Título"_s);
    EXPECT_EQ(ImageShown(window), QString::fromUtf16(row.image));
    EXPECT_EQ(VisibleCaptions(window), row.captions);
    ASSERT_NE(window.preselectedButton(), nullptr);
    EXPECT_EQ(window.preselectedButton()->objectName(), QString::fromUtf16(row.preselected));
    // Of the shown buttons, only the preselected one is the default button.
    for (const QPushButton* button : window.visibleButtons()) {
        EXPECT_EQ(button->isDefault(), button == window.preselectedButton())
            << button->objectName().toStdString();
    }

    // Focus and the icon's 32 by 32 pixmap can be checked only while the window runs modally. The
    // action closes the window so that ShowModal returns.
    test::OnNextInfoCheck([](TFrMsgInfoCheck& shown) {
        EXPECT_EQ(shown.focusWidget(), shown.preselectedButton());
        const auto* image = shown.findChild<QLabel*>(ImageShown(shown));
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_EQ(image->pixmap().size(), QSize(32, 32));
        shown.close();
    });
    window.ShowModal();
}

// Each row pairs a sum with its icon, captions and preselected button. Sum 2 preselects No, sums 4
// and 6 add Cancelar and preselect it, and sums 9 and 15 show the single Aceptar under a warning
// and an error icon.
INSTANTIATE_TEST_SUITE_P(
    InfoCheck, SwitchSums,
    ::testing::Values(SwitchCase{0, u"ImgQuestion", YesNo, u"BtYes"},
                      SwitchCase{1, u"ImgInfo", Accept, u"BtYes"},
                      SwitchCase{2, u"ImgQuestion", YesNo, u"BtNo"},
                      SwitchCase{4, u"ImgQuestion", YesNoCancel, u"BtCancel"},
                      SwitchCase{6, u"ImgQuestion", YesNoCancel, u"BtCancel"},
                      SwitchCase{8, u"ImgWarning", YesNo, u"BtNo"},
                      SwitchCase{9, u"ImgWarning", Accept, u"BtYes"},
                      SwitchCase{10, u"ImgWarning", YesNo, u"BtNo"},
                      SwitchCase{12, u"ImgWarning", YesNoCancel, u"BtCancel"},
                      SwitchCase{14, u"ImgWarning", YesNoCancel, u"BtCancel"},
                      SwitchCase{15, u"ImgError", Accept, u"BtYes"},
                      // The remaining sums: the single button wins over the others.
                      SwitchCase{3, u"ImgInfo", Accept, u"BtYes"},
                      SwitchCase{5, u"ImgInfo", Accept, u"BtYes"},
                      SwitchCase{7, u"ImgInfo", Accept, u"BtYes"},
                      SwitchCase{11, u"ImgWarning", Accept, u"BtYes"},
                      SwitchCase{13, u"ImgWarning", Accept, u"BtYes"}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) {
        // Generated names such as Sum9 give each row its own test name.
        return "Sum" + std::to_string(info.param.sum);
    });

TEST_F(InfoCheckWindow, CaptionIsConfirmacionUntilSet) {
    // A window never given a message keeps Confirmación as its caption.
    const TFrMsgInfoCheck window;
    EXPECT_EQ(window.windowTitle(), u"Confirmación"_s);
}

// Shows the window without waiting for an answer: its sizing steps run at show.
void ShowAndSettle(TFrMsgInfoCheck& window) {
    // Waiting for exposure lets the sizing done at show take effect before geometry is measured,
    // without entering a modal loop.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void ExpectButtonsCentred(const TFrMsgInfoCheck& window) {
    const QList<QPushButton*> buttons = window.visibleButtons();
    // The first and last buttons give the side margins; these may differ by one pixel, for an odd
    // leftover pixel. Each later button starts 12 pixels after the previous one ends, on the same
    // row.
    const int left = buttons.first()->x();
    const int right = window.width() - (buttons.last()->x() + buttons.last()->width());
    EXPECT_GE(left, ButtonRowMargin);
    EXPECT_LE(std::abs(left - right), 1) << "left " << left << " right " << right;
    for (qsizetype i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->x(), buttons[i - 1]->x() + buttons[i - 1]->width() + ButtonGap);
        EXPECT_EQ(buttons[i]->y(), buttons[0]->y());
    }
}

class LongText : public test::InfoCheckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LongText, WrapsAt380AndTheWindowShowsEveryLine) {
    const bool html = GetParam();
    const QString sentence =
        html ? u"La <b>lista</b> de antibióticos de la farmacia no se ha podido guardar. "_s
             : u"La lista de antibióticos de la farmacia no se ha podido guardar. "_s;
    TFrMsgInfoCheck window;
    // Eight copies of the sentence at width 0 wrap to more than five lines. The label width must
    // fall between DefaultTextWidth − 80 and DefaultTextWidth, so the text nearly fills the
    // default width.
    window.setMessage(u"Atención"_s, sentence.repeated(8), html, 0, 8);
    ShowAndSettle(window);

    const QLabel* label = window.textLabel();
    EXPECT_EQ(label->objectName(), html ? u"HtmlMensaje"_s : u"StMensaje"_s);
    EXPECT_GT(window.lineCount(), 5);
    EXPECT_LE(label->width(), TFrMsgInfoCheck::DefaultTextWidth);
    EXPECT_GT(label->width(), TFrMsgInfoCheck::DefaultTextWidth - 80);
    // The window is the label plus RowExtras wide. The label must end at least 45 pixels above the
    // window's bottom, the space for the button row.
    EXPECT_EQ(window.width(), label->width() + RowExtras);
    // Every wrapped line fits in the label, and the label in the window above the button row.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    const QPoint labelBottom = label->mapTo(&window, QPoint(0, label->height()));
    EXPECT_LE(labelBottom.y(), window.height() - 45);
    EXPECT_GE(label->height(), window.lineCount() * label->fontMetrics().height());
    ExpectButtonsCentred(window);
}

INSTANTIATE_TEST_SUITE_P(InfoCheck, LongText, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Html" : "Plain");
                         });

struct OverflowCase {
    const char* name;
    QString text;
    bool scrollsDown;
};

void PrintTo(const OverflowCase& row, std::ostream* out) {
    *out << row.name;
}

class OverflowingText : public test::InfoCheckTest,
                        public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(OverflowingText, KeepsTheWindowOnTheScreenAndScrollsTheText) {
    const OverflowCase& row = GetParam();
    TFrMsgInfoCheck window;
    window.setMessage(u"Error"_s, row.text, false, 0, 15);
    ShowAndSettle(window);

    // availableGeometry leaves out screen areas the system reserves, so the whole frame, title bar
    // included, must fit in what is left.
    const QRect available = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().width(), available.width());
    EXPECT_LE(window.frameGeometry().height(), available.height());
    // Aceptar is always there to be pressed.
    for (const QPushButton* button : window.visibleButtons()) {
        EXPECT_TRUE(
            window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())));
    }
    const auto* area = window.findChild<QScrollArea*>(u"SbMensaje"_s);
    ASSERT_NE(area, nullptr);
    // Only the eighty-line text needs a vertical scroll bar. The long path and the 3000-character
    // run must keep the label within the viewport's width without one.
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), row.scrollsDown);
    // The whole text is still there to scroll to, never beside the area.
    EXPECT_LE(window.textLabel()->width(), area->viewport()->width());
    EXPECT_GE(window.textLabel()->height(),
              window.textLabel()->heightForWidth(window.textLabel()->width()));
}

QString EightyLines() {
    QStringList lines;
    for (int i = 1; i <= 80; ++i) {
        lines << u"Línea %1 del informe de errores de la instalación."_s.arg(i);
    }
    // Lines are joined with a carriage return, which plain text turns into a line break.
    return lines.join(QChar(13));
}

INSTANTIATE_TEST_SUITE_P(
    InfoCheck, OverflowingText,
    ::testing::Values(
        OverflowCase{"LongPath",
                     u"No se encuentra "_s + u"/opt/Korvella/Bin/Modulos"_s.repeated(40), false},
        OverflowCase{"UnbreakableRun", u"x"_s.repeated(3000), false},
        OverflowCase{"EightyLines", EightyLines(), true}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(InfoCheckWindow, PreferredWidthIsTheTextWidth) {
    TFrMsgInfoCheck window;
    window.setMessage(u"Atención"_s, u"Un mensaje algo más largo que una palabra. "_s.repeated(4),
                      false, 250, 0);
    ShowAndSettle(window);
    // A preferred width of 250 gives the label exactly 250 pixels and the window 250 + 66 = 316,
    // with height for every wrapped line.
    EXPECT_EQ(window.textLabel()->width(), 250);
    EXPECT_EQ(window.width(), 250 + RowExtras);
    EXPECT_GE(window.textLabel()->height(),
              window.textLabel()->heightForWidth(window.textLabel()->width()));
}

struct OneWordCase {
    int sum;
    int buttons;
};

void PrintTo(const OneWordCase& row, std::ostream* out) {
    *out << "sum " << row.sum;
}

class OneWordText : public test::InfoCheckTest,
                    public ::testing::WithParamInterface<OneWordCase> {};

TEST_P(OneWordText, GivesAWindowJustWideEnoughForTheButtons) {
    TFrMsgInfoCheck window;
    window.setMessage(u"Atención"_s, u"Hecho"_s, false, 0, GetParam().sum);
    ShowAndSettle(window);
    const int buttons = GetParam().buttons;
    ASSERT_EQ(window.visibleButtons().size(), buttons);
    // Each button counts 98 pixels: three buttons give 2 × 12 + 3 × 98 + 2 × 12 = 342 and one
    // gives 122, so the window is only as wide as the button row.
    EXPECT_EQ(window.width(), 2 * ButtonRowMargin + buttons * 98 + (buttons - 1) * ButtonGap);
    EXPECT_EQ(window.visibleButtons().first()->x(), ButtonRowMargin);
    ExpectButtonsCentred(window);
    // One line: the icon sets the row's height.
    EXPECT_EQ(window.lineCount(), 1);
    // The height is 5 above, the taller of the 32-pixel icon or a line plus 10, then 8, then 45
    // for the buttons. A 17-pixel line gives 5 + 32 + 8 + 45 = 90.
    EXPECT_EQ(window.height(),
              5 + std::max(32, window.textLabel()->fontMetrics().height() + 10) + 8 + 45);
}

// Sums 9, 0 and 4 give one, two and three buttons.
INSTANTIATE_TEST_SUITE_P(InfoCheck, OneWordText,
                         ::testing::Values(OneWordCase{9, 1}, OneWordCase{0, 2}, OneWordCase{4, 3}),
                         [](const ::testing::TestParamInfo<OneWordCase>& info) {
                             return "Sum" + std::to_string(info.param.sum);
                         });

TEST_F(InfoCheckWindow, HtmlIsRenderedAndPlainTextShownAsGiven) {
    TFrMsgInfoCheck html;
    html.setMessage(u"Atención"_s, u"<b>Atención:</b> revise la <i>lista</i>"_s, true, 0, 0);
    EXPECT_EQ(html.textLabel()->objectName(), u"HtmlMensaje"_s);
    EXPECT_EQ(html.textLabel()->textFormat(), Qt::RichText);
    EXPECT_TRUE(html.findChild<QLabel*>(u"StMensaje"_s)->isHidden());

    TFrMsgInfoCheck plain;
    // In plain text the markup stays literal and the carriage return becomes a newline, which
    // makes two lines.
    plain.setMessage(u"Atención"_s, u"<b>no</b> es negrita\rsegunda línea"_s, false, 0, 0);
    EXPECT_EQ(plain.textLabel()->objectName(), u"StMensaje"_s);
    EXPECT_EQ(plain.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(plain.findChild<QLabel*>(u"HtmlMensaje"_s)->isHidden());
    EXPECT_EQ(plain.textLabel()->text(), u"<b>no</b> es negrita\nsegunda línea"_s);
    EXPECT_EQ(plain.lineCount(), 2);
}

// Sends the key to whichever widget has the focus and returns the widget holding the focus
// afterwards.
QWidget* FocusAfter(TFrMsgInfoCheck& window, Qt::Key key) {
    QTest::keyClick(window.focusWidget(), key);
    return window.focusWidget();
}

TEST_F(InfoCheckWindow, LeftAndRightMoveTheFocusAroundTheButtons) {
    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) {
        // Sum 4 opens on Cancelar. Right from the last button wraps to Si, and Left from Si wraps
        // back to Cancelar.
        EXPECT_EQ(window.focusWidget(), window.cancelButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.yesButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.noButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.cancelButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.noButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.yesButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.cancelButton());
        // Enter presses the button that has the focus.
        FocusAfter(window, Qt::Key_Left);
        // The extra Left moved the focus from Cancelar to No, so Return answers AnswerNo.
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Atención"_s, u"¿Guardar los cambios?"_s, false, 0, 4),
              TFrMsgInfoCheck::AnswerNo);

    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) {
        // Sum 8 has two buttons and starts on No; the arrows wrap between them.
        EXPECT_EQ(window.focusWidget(), window.noButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.yesButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.noButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.yesButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.noButton());
        window.close();
    });
    // The answer is not used, since the action only closes the window.
    infocheck::ShowInfoCheck(u"Atención"_s, u"¿Seguir?"_s, false, 0, 8);

    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) {
        // With the single Aceptar of sum 9, both arrows leave the focus where it is.
        EXPECT_EQ(FocusAfter(window, Qt::Key_Right), window.yesButton());
        EXPECT_EQ(FocusAfter(window, Qt::Key_Left), window.yesButton());
        window.close();
    });
    infocheck::ShowInfoCheck(u"Atención"_s, u"Hecho"_s, false, 0, 9);
}

struct AnswerCase {
    const char* name;
    std::function<void(TFrMsgInfoCheck&)> press;
    int answer;
};

void PrintTo(const AnswerCase& row, std::ostream* out) {
    *out << row.name;
}

class Answers : public test::InfoCheckTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, AreTheCodesOfTheButtonPressed) {
    // Each row opens the sum-4 window with Si, No and Cancelar: they answer 6, 7 and 2. Return on
    // the preselected Cancelar answers 2, and closing without a button answers 0.
    test::OnNextInfoCheck(GetParam().press);
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Atención"_s, u"¿Guardar los cambios?"_s, false, 0, 4),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    InfoCheck, Answers,
    ::testing::Values(
        AnswerCase{"Yes", [](TFrMsgInfoCheck& w) { w.yesButton()->click(); }, 6},
        AnswerCase{"No", [](TFrMsgInfoCheck& w) { w.noButton()->click(); }, 7},
        AnswerCase{"Cancel", [](TFrMsgInfoCheck& w) { w.cancelButton()->click(); }, 2},
        AnswerCase{"Accelerator",
                   [](TFrMsgInfoCheck& w) {
                       // A button pressed by its accelerator shows the press before it clicks.
                       QTest::keyClick(w.windowHandle(), Qt::Key_N, Qt::AltModifier);
                       // Alt+N is sent to the window handle to press No. The wait lets the window
                       // hide before the action returns, as OnNextInfoCheck fails an action that
                       // leaves it open.
                       EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
                   },
                   7},
        AnswerCase{"EnterOnPreselected",
                   [](TFrMsgInfoCheck& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }, 2},
        AnswerCase{"ClosedOtherwise", [](TFrMsgInfoCheck& w) { w.close(); }, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(InfoCheckWindow, AceptarAnswersSix) {
    // With sum 15, the single Aceptar is the yes button, and pressing it answers AnswerYes.
    test::OnNextInfoCheck([](TFrMsgInfoCheck& w) { w.yesButton()->click(); });
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Error"_s, u"No se pudo"_s, false, 0, 15),
              TFrMsgInfoCheck::AnswerYes);
}

}  // namespace
