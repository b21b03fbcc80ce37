/*
 * Shows the framework's message boxes through one path: ShowMessageBox packs the question into a
 * MessageRequest and hands it to the installed responder, answers 0 in a headless process, and
 * otherwise has WindowThread run a QMessageBox on the application's thread. A table ties each
 * answer code to its Qt standard button and Spanish caption, and serves both to build the buttons
 * and to read the click back. If the queued window is never taken up, the question falls back to
 * the headless responder, so the message still reaches standard error. The Ask/Show helpers fix
 * the style and title and turn the answer into a boolean.
 */
#include "framework/forms/messages/MessageHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "framework/forms/messages/ForeignOwner.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/forms/messages/StandardCaptions.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/messages/WindowThread.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

struct ButtonText {
    int answer;
    QMessageBox::StandardButton button;
    const char16_t* caption;  // nullptr: the caption of the button group's own button
};

// Looked up both ways, by answer and by Qt button; the Ok row doubles as the fallback of
// ButtonFor.
constexpr ButtonText Buttons[] = {
    {MessageAnswer::Ok, QMessageBox::Ok, nullptr},
    {MessageAnswer::Cancel, QMessageBox::Cancel, nullptr},
    {MessageAnswer::Abort, QMessageBox::Abort, u"Anular"},
    {MessageAnswer::Retry, QMessageBox::Retry, u"Reintentar"},
    {MessageAnswer::Ignore, QMessageBox::Ignore, u"Omitir"},
    {MessageAnswer::Yes, QMessageBox::Yes, u"Sí"},
    {MessageAnswer::No, QMessageBox::No, u"No"},
};

QMessageBox::Icon BoxIcon(unsigned style) {
    switch (style & MessageStyle::IconMask) {
        case MessageStyle::IconStop:
            return QMessageBox::Critical;
        case MessageStyle::IconQuestion:
            return QMessageBox::Question;
        case MessageStyle::IconWarning:
            return QMessageBox::Warning;
        case MessageStyle::IconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

const ButtonText& ButtonFor(int answer) {
    for (const ButtonText& entry : Buttons) {
        if (entry.answer == answer) {
            return entry;
        }
    }
    return Buttons[0];
}

// Aceptar and Cancelar read the same in every box and on every window's button group.
QString CaptionOf(const ButtonText& entry) {
    if (entry.caption != nullptr) {
        return QString::fromUtf16(entry.caption);
    }
    // Only the Ok and Cancel rows carry nullptr, so the choice here is between just those two.
    return QString::fromUtf16(entry.answer == MessageAnswer::Ok ? AcceptCaption : CancelCaption);
}

int AnswerFor(QMessageBox::StandardButton button) {
    for (const ButtonText& entry : Buttons) {
        if (entry.button == button) {
            return entry.answer;
        }
    }
    // A button with no row, such as NoButton, answers None (0).
    return MessageAnswer::None;
}

// The box is as wide as its longest line needs: Qt would wrap every text at 500 pixels,
// mid-sentence. Lines longer than the screen allows still wrap, between words.
void FitTextWidth(QMessageBox& box) {
    // The label is found by its Qt object name; without it the box keeps Qt's own wrapping.
    auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr)
        return;
    // Qt cuts words apart in a box wider than this; the icon and margins take the rest.
    constexpr int IconAndMargins = 150;
    // On a 1920-pixel-wide available area: min(1440, 1000) - 150 = 850 pixels at most.
    const int widest = std::min(screen->availableGeometry().width() - 480, 1000) - IconAndMargins;
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    // A longest line of 400 pixels asks for 402; one of 1200 is held to 850 and wraps.
    label->setMinimumWidth(std::min(longest + 2, widest));
}

int ShowBoxWindow(const QString& text, const QString& title, unsigned style) {
    const QList<int> answers = MessageButtons(style);
    // An unknown button set shows no box.
    if (answers.isEmpty()) {
        return MessageAnswer::None;
    }
    // Focus goes back where it was once the box is gone; the box itself blocks every other
    // window of the program while it is open.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QWidget* owner = active ? active.data() : MainWindow();

    // With a parent the box is no top-level window, so AttachToForeignOwner below leaves it alone.
    QMessageBox box(BoxIcon(style), title, MessageDisplayText(text), QMessageBox::NoButton, owner);
    box.setWindowModality(Qt::ApplicationModal);
    AttachToForeignOwner(&box);
    for (const int answer : answers) {
        const ButtonText& entry = ButtonFor(answer);
        // setText replaces Qt's own label with the table's caption.
        box.addButton(entry.button)->setText(CaptionOf(entry));
    }
    box.setDefaultButton(ButtonFor(DefaultAnswer(style)).button);
    FitTextWidth(box);
    box.exec();
    const int answer = AnswerFor(box.standardButton(box.clickedButton()));

    if (active) {
        active->activateWindow();
    }
    if (focused) {
        focused->setFocus();
    }
    return answer;
}

}  // namespace

int ShowMessageBox(const QString& text, const QString& title, unsigned style) {
    const QString boxTitle = title.isEmpty() ? u"Atención"_s : title;
    MessageRequest request;
    request.kind = MessageRequest::Kind::Box;
    request.title = boxTitle;
    request.text = text;
    request.style = style;
    if (MessageResponder* responder = CurrentMessageResponder()) {
        return responder->answerBox(request);
    }
    if (HeadlessProcess()) {
        return MessageAnswer::None;
    }
    int answer = MessageAnswer::None;
    // Run returns only after the work has run or been given up, so capturing answer by reference
    // holds.
    switch (WindowThread::Run(boxTitle, [&] { answer = ShowBoxWindow(text, boxTitle, style); })) {
        case WindowThread::Outcome::Shown:
            return answer;
        case WindowThread::Outcome::Unreachable:
            // Said on standard error, never answered in silence.
            return HeadlessResponder().answerBox(request);
        case WindowThread::Outcome::NoWindows:
            // No widget application: nothing is shown and the answer is 0.
            break;
    }
    return MessageAnswer::None;
}

bool AskYesNoDefaultNo(const QString& title, const QString& text) {
    // DefaultSecond preselects No, so Enter and the headless responder both answer false.
    return ShowMessageBox(text, title,
                          MessageStyle::YesNo | MessageStyle::IconWarning |
                              MessageStyle::DefaultSecond) == MessageAnswer::Yes;
}

bool AskYesNo(const QString& title, const QString& text) {
    return ShowMessageBox(text, title, MessageStyle::YesNo | MessageStyle::IconWarning) ==
           MessageAnswer::Yes;
}

bool ShowWarning(const QString& title, const QString& text) {
    return ShowMessageBox(text, title, MessageStyle::Ok | MessageStyle::IconWarning) ==
           MessageAnswer::Ok;
}

void ShowInformation(const QString& text) {
    ShowMessageBox(text, u"Información"_s, MessageStyle::Ok | MessageStyle::IconInformation);
}

void ShowError(const QString& text) {
    if (CurrentMessageResponder() == nullptr && WidgetsAvailable()) {
        // Beeps only when no responder takes the question and widgets can be shown on this thread.
        QApplication::beep();
    }
    ShowWarning(u"Error"_s, text);
}

void ShowErrorAndAbort(const QString& text) {
    ShowError(text);
    // Thrown after the box is closed, so the user sees the error before the operation unwinds.
    throw AbortError(text);
}

bool AskConfirmation(const QString& text) {
    // YesNo without a default bit preselects Yes, so the headless responder answers true here.
    return ShowMessageBox(text, u"Confirmación"_s,
                          MessageStyle::YesNo | MessageStyle::IconInformation |
                              MessageStyle::TaskModal) == MessageAnswer::Yes;
}

}  // namespace fw::forms
