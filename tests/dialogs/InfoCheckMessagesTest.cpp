/*
 * Tests the info-check message helpers in their three ways of answering. With a real window, a
 * callback inspects it and answers. Through a responder, the helper sends a box request. Headless,
 * the preselected button is the answer. The sounds asked for are recorded in order, each with
 * whether the window was already showing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "framework/forms/dialogs/InfoCheckMessages.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "tests/dialogs/CountingSoundHelper.h"
#include "tests/dialogs/InfoCheckTesting.h"
#include "tests/support/ScopedResponder.h"

using namespace fw::forms;
using namespace Qt::StringLiterals;
using Sound = test::CountingSoundHelper::Sound;

namespace {

class InfoCheckHelpers : public test::InfoCheckTest {};

// Five 2000 Hz tones of 40 ms, with 40 ms pauses between them, then the default sound. Every flag
// is false, so all of it plays before the window is visible.
TEST_F(InfoCheckHelpers, ShowErrorBeepsFiveTimesBeforeTheWindowShows) {
    test::CountingSoundHelper& sounds = test::InstallCountingSounds();
    QString caption;
    QString image;
    // Runs when the next info-check window shows; clicking Yes closes it so that ShowError
    // returns.
    test::OnNextInfoCheck([&](TFrMsgInfoCheck& window) {
        caption = window.windowTitle();
        EXPECT_EQ(window.icon(), InfoCheckIcon::Error);
        EXPECT_EQ(window.visibleButtons().size(), 1);
        window.yesButton()->click();
    });
    infocheck::ShowError(u"No se ha podido abrir el fichero"_s);
    EXPECT_EQ(caption, u"Error"_s);

    const Sound tone{Sound::Kind::Tone, 2000, 40, false};
    const Sound pause{Sound::Kind::Pause, 0, 40, false};
    const std::vector<Sound> expected = {
        tone,  pause, tone,  pause, tone,
        pause, tone,  pause, tone,  Sound{Sound::Kind::Default, 0, 0, false}};
    EXPECT_EQ(sounds.sounds, expected);
}

// A plain information message asks for the default sound once and nothing else.
TEST_F(InfoCheckHelpers, EveryShowingPlaysTheDefaultSoundOnce) {
    test::CountingSoundHelper& sounds = test::InstallCountingSounds();
    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) { window.yesButton()->click(); });
    infocheck::ShowInformation(u"Lista guardada"_s);
    ASSERT_EQ(sounds.sounds.size(), 1u);
    EXPECT_EQ(sounds.sounds[0].kind, Sound::Kind::Default);
}

// One helper call and the window it must show: caption, icon, count of visible buttons, object
// name of the preselected button, and the result expected once Yes is clicked.
struct WindowCase {
    const char* name;
    std::function<bool()> call;
    QString caption;
    InfoCheckIcon icon;
    int buttons;
    const char16_t* preselected;
    bool answer;
};

void PrintTo(const WindowCase& row, std::ostream* out) {
    *out << row.name;
}

class HelperWindows : public test::InfoCheckTest,
                      public ::testing::WithParamInterface<WindowCase> {};

// Each helper's window, answered with Yes (or Aceptar).
TEST_P(HelperWindows, ShowTheirCaptionAndSwitches) {
    const WindowCase& row = GetParam();
    // Installed so the helper calls record sounds instead of playing them.
    test::InstallCountingSounds();
    test::OnNextInfoCheck([&row](TFrMsgInfoCheck& window) {
        EXPECT_EQ(window.windowTitle(), row.caption);
        EXPECT_EQ(window.icon(), row.icon);
        EXPECT_EQ(window.visibleButtons().size(), row.buttons);
        // The question rows preselect No, except AskConfirmation, which preselects Yes.
        EXPECT_EQ(window.preselectedButton()->objectName(), QString::fromUtf16(row.preselected));
        window.yesButton()->click();
    });
    // ShowInformation and ShowError give no result, so their lambdas return true to match the row.
    EXPECT_EQ(row.call(), row.answer);
}

// ShowInformation uses the warning icon and Atención as caption. AskYesNo takes its caption from
// the title when one is given.
INSTANTIATE_TEST_SUITE_P(
    InfoCheck, HelperWindows,
    ::testing::Values(
        WindowCase{"ShowInformation",
                   [] {
                       infocheck::ShowInformation(u"Lista guardada"_s);
                       return true;
                   },
                   u"Atención"_s, InfoCheckIcon::Warning, 1, u"BtYes", true},
        WindowCase{"ShowError",
                   [] {
                       infocheck::ShowError(u"Fallo"_s);
                       return true;
                   },
                   u"Error"_s, InfoCheckIcon::Error, 1, u"BtYes", true},
        WindowCase{"AskYesNoUntitled", [] { return infocheck::AskYesNo(QString(), u"¿Seguir?"_s); },
                   u"Atención"_s, InfoCheckIcon::Warning, 2, u"BtNo", true},
        WindowCase{"AskYesNoTitled",
                   [] { return infocheck::AskYesNo(u"Desinstalar"_s, u"¿Seguir?"_s, true, 300); },
                   u"Desinstalar"_s, InfoCheckIcon::Warning, 2, u"BtNo", true},
        WindowCase{"AskConfirmation", [] { return infocheck::AskConfirmation(u"¿Instalar?"_s); },
                   u"Confirmación"_s, InfoCheckIcon::Question, 2, u"BtYes", true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Clicking No and closing the window both give false.
TEST_F(InfoCheckHelpers, QuestionsAreFalseForNo) {
    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) { window.noButton()->click(); });
    EXPECT_FALSE(infocheck::AskConfirmation(u"¿Instalar?"_s));
    test::OnNextInfoCheck([](TFrMsgInfoCheck& window) { window.close(); });
    EXPECT_FALSE(infocheck::AskYesNo(u"Desinstalar"_s, u"¿Seguir?"_s));
}

struct BoxCase {
    const char* name;
    std::function<void()> call;
    QString title;
    QString text;
    unsigned style;
};

void PrintTo(const BoxCase& row, std::ostream* out) {
    *out << row.name;
}

class ResponderRequests : public test::InfoCheckTest,
                          public ::testing::WithParamInterface<BoxCase> {};

// A responder is asked for a box with the window's buttons, icon and preselected button; nothing
// sounds and no window opens.
TEST_P(ResponderRequests, CarryTheWindowsButtonsAsBoxStyle) {
    const BoxCase& row = GetParam();
    // Installed before the call. While it is in scope, the helpers send it a request instead of
    // opening a window.
    test::ScopedResponder<> recorder;
    test::CountingSoundHelper& sounds = test::InstallCountingSounds();
    row.call();
    // Exactly one request per helper call.
    ASSERT_EQ(recorder->requests.size(), 1u);
    const MessageRequest& request = recorder->requests[0];
    EXPECT_EQ(request.kind, MessageRequest::Kind::Box);
    EXPECT_EQ(request.title, row.title);
    EXPECT_EQ(request.text, row.text);
    // The style combines the button set, the icon and the preselection flag. AskYesNo, for
    // example, asks for Yes/No with the warning icon and the second button preselected.
    EXPECT_EQ(request.style, row.style);
    // With a responder, no sound is asked for, not even the default one.
    EXPECT_TRUE(sounds.sounds.empty());
}

// The HTML row strips the tags from the request text, so "<b>¿Seguir</b> ahora?" arrives as
// "¿Seguir ahora?". Sum 12 asks for Yes, No and Cancel, with the third button preselected.
INSTANTIATE_TEST_SUITE_P(
    InfoCheck, ResponderRequests,
    ::testing::Values(
        BoxCase{"ShowInformation", [] { infocheck::ShowInformation(u"Hecho"_s); }, u"Atención"_s,
                u"Hecho"_s, MessageStyle::Ok | MessageStyle::IconWarning},
        BoxCase{"ShowError", [] { infocheck::ShowError(u"Fallo"_s); }, u"Error"_s, u"Fallo"_s,
                MessageStyle::Ok | MessageStyle::IconStop},
        BoxCase{"AskYesNo", [] { infocheck::AskYesNo(QString(), u"¿Seguir?"_s); }, u"Atención"_s,
                u"¿Seguir?"_s,
                MessageStyle::YesNo | MessageStyle::IconWarning | MessageStyle::DefaultSecond},
        BoxCase{"AskYesNoHtml",
                [] { infocheck::AskYesNo(u"Aviso"_s, u"<b>¿Seguir</b> ahora?"_s, true, 0); },
                u"Aviso"_s, u"¿Seguir ahora?"_s,
                MessageStyle::YesNo | MessageStyle::IconWarning | MessageStyle::DefaultSecond},
        BoxCase{"AskConfirmation", [] { infocheck::AskConfirmation(u"¿Instalar?"_s); },
                u"Confirmación"_s, u"¿Instalar?"_s,
                MessageStyle::YesNo | MessageStyle::IconQuestion},
        BoxCase{
            "YesNoCancel",
            [] { infocheck::ShowInfoCheck(u"Copia"_s, u"¿Sustituir?"_s, false, 0, 12); },
            u"Copia"_s, u"¿Sustituir?"_s,
            MessageStyle::YesNoCancel | MessageStyle::IconWarning | MessageStyle::DefaultThird}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Each queued answer is taken by the next helper call.
TEST_F(InfoCheckHelpers, ResponderAnswersBecomeWindowAnswers) {
    test::ScopedResponder<> recorder;
    recorder->queueBoxAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(infocheck::AskYesNo(QString(), u"¿Seguir?"_s));
    recorder->queueBoxAnswer(MessageAnswer::No);
    EXPECT_FALSE(infocheck::AskConfirmation(u"¿Instalar?"_s));
    recorder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Copia"_s, u"¿Sustituir?"_s, false, 0, 4),
              TFrMsgInfoCheck::AnswerCancel);
    // An Ok from the responder comes back as AnswerYes.
    recorder->queueBoxAnswer(MessageAnswer::Ok);
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Copia"_s, u"Hecho"_s, false, 0, 9),
              TFrMsgInfoCheck::AnswerYes);
}

// A button sum passed to ShowInfoCheck, and the answer code expected when nobody chooses.
struct DefaultCase {
    int sum;
    int answer;
};

void PrintTo(const DefaultCase& row, std::ostream* out) {
    *out << "sum " << row.sum;
}

// Runs without windows take the preselected button, whether the headless responder answers or
// nobody is there to ask. No window may open: one would wait for an answer that never comes.
class HeadlessAnswers : public test::InfoCheckTest,
                        public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(HeadlessAnswers, AreThePreselectedButtons) {
    // Every 10 ms, any modal window that appears is flagged and closed, so an opened window cannot
    // hang the test.
    bool windowOpened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&windowOpened] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            windowOpened = true;
            window->close();
        }
    });
    watch.start(10);
    {
        // The headless responder is only in place for this block; the second call runs with no
        // responder at all.
        test::ScopedResponder<HeadlessResponder> console;
        EXPECT_EQ(infocheck::ShowInfoCheck(u"Atención"_s, u"Texto"_s, false, 0, GetParam().sum),
                  GetParam().answer);
    }
    // With headless mode on and no responder, the same preselected answer must come back without a
    // window.
    SetHeadless(true);
    EXPECT_EQ(infocheck::ShowInfoCheck(u"Atención"_s, u"Texto"_s, false, 0, GetParam().sum),
              GetParam().answer);
    EXPECT_FALSE(windowOpened);
}

// Eight button sums, each paired with its expected answer code.
INSTANTIATE_TEST_SUITE_P(InfoCheck, HeadlessAnswers,
                         ::testing::Values(DefaultCase{0, 6}, DefaultCase{1, 6}, DefaultCase{2, 7},
                                           DefaultCase{4, 2}, DefaultCase{8, 7}, DefaultCase{9, 6},
                                           DefaultCase{12, 2}, DefaultCase{15, 6}),
                         [](const ::testing::TestParamInfo<DefaultCase>& info) {
                             return "Sum" + std::to_string(info.param.sum);
                         });

}  // namespace
