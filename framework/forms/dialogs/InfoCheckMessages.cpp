/*
 * Front ends for the information-check window that turn a switch sum into an answer code.
 * ShowInfoCheck first offers the request, with plain text, to an installed message responder.
 * Otherwise it runs TFrMsgInfoCheck through WindowThread::Run. When the window thread is
 * unreachable it falls back to HeadlessResponder, and when no windows exist it takes the default
 * button's answer. BoxStyle and WindowAnswer translate between the switch look and message-box
 * styles and answers, so every path returns the window's codes.
 */
#include "framework/forms/dialogs/InfoCheckMessages.h"

#include <QApplication>
#include <QTextDocumentFragment>

#include "framework/forms/dialogs/InfoCheckSwitches.h"
#include "framework/forms/dialogs/SoundHelper.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/messages/WindowThread.h"

using namespace Qt::StringLiterals;

namespace fw::forms::infocheck {

namespace {

// Five 40 ms tones with 40 ms pauses between them: 5 × 40 + 4 × 40 = 360 ms of sound before the
// window.
constexpr int ErrorBeeps = 5;
constexpr int ErrorBeepHertz = 2000;
constexpr int ErrorBeepMilliseconds = 40;
constexpr int ErrorPauseMilliseconds = 40;

// The box a responder is asked in the window's place: same buttons, icon and preselection.
unsigned BoxStyle(int sum) {
    const InfoCheckLook look = LookOfSwitches(sum);
    unsigned style = MessageStyle::Ok;
    if (look.buttons == 2) {
        style = MessageStyle::YesNo;
    } else if (look.buttons == 3) {
        style = MessageStyle::YesNoCancel;
    }
    switch (look.icon) {
        case InfoCheckIcon::Information:
            style |= MessageStyle::IconInformation;
            break;
        case InfoCheckIcon::Warning:
            style |= MessageStyle::IconWarning;
            break;
        case InfoCheckIcon::Error:
            style |= MessageStyle::IconStop;
            break;
        case InfoCheckIcon::Question:
            style |= MessageStyle::IconQuestion;
            break;
    }
    if (look.preselected == 1) {
        style |= MessageStyle::DefaultSecond;
    } else if (look.preselected == 2) {
        style |= MessageStyle::DefaultThird;
    }
    return style;
}

// Ok and Yes both become AnswerYes, matching the window, whose single button is its Yes button.
// Any answer not listed becomes AnswerNone.
int WindowAnswer(int boxAnswer) {
    switch (boxAnswer) {
        case MessageAnswer::Ok:
        case MessageAnswer::Yes:
            return TFrMsgInfoCheck::AnswerYes;
        case MessageAnswer::No:
            return TFrMsgInfoCheck::AnswerNo;
        case MessageAnswer::Cancel:
            return TFrMsgInfoCheck::AnswerCancel;
        default:
            return TFrMsgInfoCheck::AnswerNone;
    }
}

}  // namespace

int ShowInfoCheck(const QString& caption, const QString& text, bool html, int width, int sum) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::Box;
    request.title = caption;
    // Whoever answers in the user's place reads the text, not its markup.
    request.text = html ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    request.style = BoxStyle(sum);
    // A responder answers at once: no window is shown and nothing is played.
    if (MessageResponder* responder = CurrentMessageResponder()) {
        return WindowAnswer(responder->answerBox(request));
    }
    int answer = TFrMsgInfoCheck::AnswerNone;
    // Runs on the window thread. `answer` is captured by reference and read only when Run reports
    // Shown.
    const auto show = [&] {
        QWidget* owner = QApplication::activeWindow();
        TFrMsgInfoCheck window(owner != nullptr ? owner : MainWindow());
        window.setMessage(caption, text, html, width, sum);
        answer = window.ShowModal();
    };
    // A headless process never tries the window thread.
    const WindowThread::Outcome outcome =
        HeadlessProcess() ? WindowThread::Outcome::NoWindows : WindowThread::Run(caption, show);
    switch (outcome) {
        case WindowThread::Outcome::Shown:
            return answer;
        case WindowThread::Outcome::Unreachable:
            // Said on standard error, never answered in silence.
            return WindowAnswer(HeadlessResponder().answerBox(request));
        case WindowThread::Outcome::NoWindows:
            break;
    }
    // Nobody to ask: the answer of the button Enter would press.
    return WindowAnswer(DefaultAnswer(BoxStyle(sum)));
}

void ShowInformation(const QString& text) {
    ShowInfoCheck(u"Atención"_s, text, false, 0,
                  InfoCheckSwitch::SingleButton | InfoCheckSwitch::Warning);
}

void ShowError(const QString& text) {
    // Beeps only when no responder is installed and WidgetsAvailable reports true; otherwise the
    // message goes out silently.
    if (CurrentMessageResponder() == nullptr && WidgetsAvailable()) {
        SoundHelper& sound = CurrentSoundHelper();
        for (int beep = 0; beep < ErrorBeeps; ++beep) {
            if (beep > 0) {
                sound.pause(ErrorPauseMilliseconds);
            }
            sound.playTone(ErrorBeepHertz, ErrorBeepMilliseconds);
        }
    }
    // The sum sets all four switches (15), which LookOfSwitches shows as the error icon with a
    // single button.
    ShowInfoCheck(u"Error"_s, text, false, 0,
                  InfoCheckSwitch::SingleButton | InfoCheckSwitch::NoPreselected |
                      InfoCheckSwitch::WithCancel | InfoCheckSwitch::Warning);
}

bool AskYesNo(const QString& title, const QString& text, bool html, int width) {
    const QString caption = title.isEmpty() ? u"Atención"_s : title;
    // Warning alone gives two buttons, the warning icon and the second button, No, preselected.
    return ShowInfoCheck(caption, text, html, width, InfoCheckSwitch::Warning) ==
           TFrMsgInfoCheck::AnswerYes;
}

bool AskConfirmation(const QString& text, bool html, int width) {
    // Sum 0 gives the question icon with Yes, the first button, preselected.
    return ShowInfoCheck(u"Confirmación"_s, text, html, width, 0) == TFrMsgInfoCheck::AnswerYes;
}

}  // namespace fw::forms::infocheck
