/*
 * Checks the message helpers: the title, text and style each one sends, how the answer it returns
 * is read, and the defaults used without scripted answers, on the console and off the window
 * thread. Recording responders installed by ScopedResponder capture each request and hand back
 * queued answers. HeadlessResponder writes boxes to standard error, which CaptureStandardError
 * catches. The last tests show real QMessageBox windows and click them through BoxClicker, which
 * must be scheduled before the blocking call.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <thread>

#include "framework/forms/dialogs/TFrMsgInputBox.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "tests/forms/FormsTesting.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

using fw::util::CR;

// One helper call: the title and style its request must carry, the box answer queued for it, and
// the boolean it should then return.
struct HelperCase {
    const char* name;
    std::function<bool()> call;
    QString title;
    unsigned style;
    int answer;
    bool expected;
};

TEST(MessageHelpers, EachHelperAsksWithItsTitleAndStyleAndReadsItsButton) {
    // The CR reaches the request unchanged, since the text check compares against this same
    // string.
    const QString text = u"Texto"_s + CR + u"segunda línea"_s;
    const auto t = u"Título"_s;
    const HelperCase cases[] = {
        {"AskYesNoDefaultNo yes", [&] { return AskYesNoDefaultNo(t, text); }, t, 0x134, 6, true},
        {"AskYesNoDefaultNo no", [&] { return AskYesNoDefaultNo(t, text); }, t, 0x134, 7, false},
        {"AskYesNo yes", [&] { return AskYesNo(t, text); }, t, 0x34, 6, true},
        {"AskYesNo no", [&] { return AskYesNo(t, text); }, t, 0x34, 7, false},
        {"ShowWarning ok", [&] { return ShowWarning(t, text); }, t, 0x30, 1, true},
        {"ShowWarning not shown", [&] { return ShowWarning(t, text); }, t, 0x30, 0, false},
        {"ShowWarning empty title", [&] { return ShowWarning(QString(), text); }, u"Atención"_s,
         0x30, 1, true},
        {"ShowInformation",
         [&] {
             // Helpers with no result are wrapped to return true so they fit the table.
             ShowInformation(text);
             return true;
         },
         u"Información"_s, 0x40, 1, true},
        {"ShowError",
         [&] {
             ShowError(text);
             return true;
         },
         u"Error"_s, 0x30, 1, true},
        {"AskConfirmation yes", [&] { return AskConfirmation(text); }, u"Confirmación"_s, 0x2044, 6,
         true},
        {"AskConfirmation no", [&] { return AskConfirmation(text); }, u"Confirmación"_s, 0x2044, 7,
         false},
        {"ShowMessageBox answer as given", [&] { return ShowMessageBox(text, t, 0x3) == 2; }, t,
         0x3, 2, true},
        {"ShowMessageBox empty title", [&] { return ShowMessageBox(text, QString(), 0x1) == 1; },
         u"Atención"_s, 0x1, 1, true},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so each call makes exactly one request.
        test::ScopedResponder<> recorder;
        recorder->queueBoxAnswer(c.answer);
        EXPECT_EQ(c.call(), c.expected);
        ASSERT_EQ(recorder->requests.size(), 1u);
        const MessageRequest& request = recorder->requests.front();
        EXPECT_EQ(request.kind, MessageRequest::Kind::Box);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.text, text);
        EXPECT_EQ(request.style, c.style);
    }
}

TEST(MessageHelpers, WithoutScriptedAnswersThePreselectedButtonAnswers) {
    test::ScopedResponder<> messages;
    // With nothing queued, each call gets the preselected button's answer: the default-no question
    // says no and the others say yes.
    EXPECT_FALSE(AskYesNoDefaultNo(u"T"_s, u"¿Seguro?"_s));
    EXPECT_TRUE(AskYesNo(u"T"_s, u"¿Seguro?"_s));
    EXPECT_TRUE(AskConfirmation(u"¿Seguro?"_s));
    EXPECT_TRUE(ShowWarning(u"T"_s, u"Aviso"_s));
}

TEST(MessageHelpers, ShowErrorAndAbortShowsTheErrorThenThrowsAbortError) {
    test::ScopedResponder<> recorder;
    try {
        // If this returns instead of throwing, FAIL reports it.
        ShowErrorAndAbort(u"No se pudo leer el fichero"_s);
        FAIL() << "no AbortError";
    } catch (const fw::AbortError& error) {
        // The error carries the same text that the box showed.
        EXPECT_EQ(error.message(), u"No se pudo leer el fichero"_s);
    }
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests.front().title, u"Error"_s);
    EXPECT_EQ(recorder->requests.front().style, 0x30u);
}

TEST(MessageHelpers, InputTextGoesThroughTheResponder) {
    test::ScopedResponder<> recorder;
    // Three answers: a text, a cancel, and an empty text, which counts as not accepted.
    recorder->queueInputAnswer(u"Lista nueva"_s);
    recorder->queueInputAnswer(std::nullopt);
    recorder->queueInputAnswer(QString());

    QString text = u"Inicial"_s;
    EXPECT_TRUE(InputText(u"Crear Lista"_s, u"Descripción"_s, text));
    EXPECT_EQ(text, u"Lista nueva"_s);
    EXPECT_FALSE(InputText(u"Crear Lista"_s, u"Descripción"_s, text));
    EXPECT_FALSE(InputText(u"Crear Lista"_s, u"Descripción"_s, text));
    // Neither refusal touched the text.
    EXPECT_EQ(text, u"Lista nueva"_s);

    ASSERT_EQ(recorder->requests.size(), 3u);
    const MessageRequest& first = recorder->requests.front();
    EXPECT_EQ(first.kind, MessageRequest::Kind::Input);
    EXPECT_EQ(first.caption, u"Crear Lista"_s);
    EXPECT_EQ(first.prompt, u"Descripción"_s);
    // The request offers the caller's text as it was before the call.
    EXPECT_EQ(first.inputText, u"Inicial"_s);
}

TEST(MessageStyleTest, DefaultAnswerFollowsTheButtonSetAndDefaultBits) {
    struct Case {
        unsigned style;
        int answer;
    };
    // The low bits pick the button set, and 0x100 or 0x200 move the default to the second or third
    // button: 0x2 answers 3, 0x102 answers 4 and 0x202 answers 5.
    const Case cases[] = {
        {0x0, 1},
        {0x1, 1},
        {0x101, 2},
        {0x2, 3},
        {0x102, 4},
        {0x202, 5},
        {0x3, 6},
        {0x203, 2},
        {0x4, 6},
        {0x134, 7},
        {0x5, 4},
        {0x105, 2},
        {0x204, 6},  // a third default on a
                     // two-button box falls
                     // back to the first
        {0x6, 0},    // unknown button set
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultAnswer(c.style), c.answer) << std::hex << c.style;
    }
}

TEST(MessageStyleTest, CarriageReturnsBecomeLineFeeds) {
    // A lone CR and a CR LF pair each make one line feed; two CRs in a row make two.
    EXPECT_EQ(MessageDisplayText(u"a\rb\r\nc\r\rd"_s), u"a\nb\nc\n\nd"_s);
}

TEST(HeadlessResponderTest, WritesTitleAndTextAndAnswersTheDefaultButton) {
    test::ScopedResponder<HeadlessResponder> console;
    bool defaultNo = true;
    bool yesNo = false;
    bool warning = false;
    // Each box writes its title, a colon and its text, with carriage returns turned into line
    // feeds; a CR followed by a line feed gives a single newline.
    const QString output = test::CaptureStandardError([&] {
        warning =
            ShowWarning(u"Aviso"_s, u"línea 1"_s + CR + u"línea 2"_s + CR + QChar(10) + u"fin"_s);
        defaultNo = AskYesNoDefaultNo(u"Borrar"_s, u"¿Borrar?"_s);
        // An empty title is written as Atención.
        yesNo = AskYesNo(QString(), u"¿Seguir?"_s);
    });
    EXPECT_TRUE(warning);
    EXPECT_FALSE(defaultNo);
    EXPECT_TRUE(yesNo);
    EXPECT_EQ(output,
              u"Aviso: línea 1\nlínea 2\nfin\n"
              "Borrar: ¿Borrar?\n"
              "Atención: ¿Seguir?\n"_s);
}

TEST(HeadlessResponderTest, AcceptsAnInputOnlyWithAText) {
    test::ScopedResponder<HeadlessResponder> console;
    QString filled = u"Antibióticos"_s;
    QString empty;
    bool acceptedFilled = false;
    bool acceptedEmpty = true;
    const QString output = test::CaptureStandardError([&] {
        // Each question writes its caption and prompt; a nonempty starting text is accepted as it
        // stands, while an empty one is refused and left empty.
        acceptedFilled = InputText(u"Lista"_s, u"Nombre"_s, filled);
        acceptedEmpty = InputText(u"Lista"_s, u"Nombre"_s, empty);
    });
    EXPECT_TRUE(acceptedFilled);
    EXPECT_EQ(filled, u"Antibióticos"_s);
    EXPECT_FALSE(acceptedEmpty);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(output, u"Lista: Nombre\nLista: Nombre\n"_s);
}

TEST(MessageHelpers, OffTheWindowThreadABoxIsAnsweredAsWithoutADisplay) {
    int box = -1;
    bool yes = true;
    bool input = true;
    QString text = u"sin cambios"_s;
    // Off the window thread no widget may be made; the window thread, waiting for this one,
    // takes no queued box, so each box is answered as in a run without a display.
    std::thread worker([&] {
        box = ShowMessageBox(u"Texto"_s, u"Título"_s, 0x4);
        yes = AskConfirmation(u"¿Seguro?"_s);
        input = InputText(u"Lista"_s, u"Nombre"_s, text);
    });
    // Joined before checking, since the variables are written on the worker thread.
    worker.join();
    // The box with style 0x4 gets Yes, the confirmation gets true, and the input is refused with
    // the text kept.
    EXPECT_EQ(box, MessageAnswer::Yes);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(input);
    EXPECT_EQ(text, u"sin cambios"_s);
}

// Clicks the button captioned `caption` of the next message box, noting what the box showed.
struct BoxClicker {
    explicit BoxClicker(QString wanted) : caption(std::move(wanted)) {}

    QString caption;
    QStringList buttons;
    QString title;
    QString text;
    // Filled in from the box once it is found; stays NoIcon if no box appeared.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Counts zero-timer retries; after 200 without a modal box, nothing is recorded.
    int attempts = 0;

    void schedule() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                if (++attempts < 200) {
                    schedule();
                }
                return;
            }
            // Read before clicking, since the box closes on the click.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QAbstractButton* target = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (button->text() == caption) {
                    target = button;
                }
            }
            // The order on screen follows the desktop's button layout.
            buttons.sort();
            if (target != nullptr) {
                target->click();
            } else {
                // When no button has that caption, the box is rejected so that the call under test
                // still returns.
                box->reject();
            }
        });
    }
};

TEST(MessageBoxWindow, ShowsSpanishButtonsAndAnswersTheirCodes) {
    BoxClicker yes(u"Sí"_s);
    yes.schedule();
    // Clicking Sí answers 6; the CR in the text shows as a newline, and this style gives three
    // buttons and a question icon.
    const int answerYes = ShowMessageBox(u"¿Guardar?"_s + CR + u"Ahora"_s, u"Pregunta"_s, 0x23);
    EXPECT_EQ(answerYes, 6);
    EXPECT_EQ(yes.buttons, (QStringList{u"Cancelar"_s, u"No"_s, u"Sí"_s}));
    EXPECT_EQ(yes.title, u"Pregunta"_s);
    EXPECT_EQ(yes.text, u"¿Guardar?\nAhora"_s);
    EXPECT_EQ(yes.icon, QMessageBox::Question);

    BoxClicker no(u"No"_s);
    no.schedule();
    // AskYesNo's box carries a warning icon.
    EXPECT_FALSE(AskYesNo(u"Pregunta"_s, u"¿Seguir?"_s));
    EXPECT_EQ(no.icon, QMessageBox::Warning);

    BoxClicker ok(u"Aceptar"_s);
    ok.schedule();
    // An empty title shows as Atención, with the single button Aceptar.
    EXPECT_TRUE(ShowWarning(QString(), u"Hecho"_s));
    EXPECT_EQ(ok.title, u"Atención"_s);
    EXPECT_EQ(ok.buttons, QStringList{u"Aceptar"_s});

    BoxClicker retry(u"Reintentar"_s);
    retry.schedule();
    // Style 0x12 shows Anular, Reintentar and Omitir with a critical icon; Reintentar answers 4.
    EXPECT_EQ(ShowMessageBox(u"Falló"_s, u"Error"_s, 0x12), 4);
    EXPECT_EQ(retry.buttons, (QStringList{u"Anular"_s, u"Omitir"_s, u"Reintentar"_s}));
    EXPECT_EQ(retry.icon, QMessageBox::Critical);
}

}  // namespace
