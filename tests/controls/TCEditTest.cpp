/*
 * Exercises TCEdit as a focused widget in a shown window, driving it with real key events. SetUp
 * installs a clock that returns m_now, and type advances m_now before each key, so the test's
 * gaps, not real time, decide scanner speed. Messages go to a recording responder instead of
 * appearing, so tests read their titles and texts. Leaving the box by moving focus to m_other is
 * what triggers its checks on exit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "framework/controls/TCEdit.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "tests/forms/FormsTesting.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
using fw::controls::TCEdit;
using fw::controls::TCharType;

namespace {

// Text the box is expected to show once a fast burst in an amount was refused.
const QString ScannerWarning = u"No se permite la lectura con scanner en campos de importes."_s;

// A window holding the box and a second field to move the focus to; keystrokes carry the
// times of a clock the test moves, so scanner speed is played without waiting.
class TCEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&m_window);
        m_edit = new TCEdit(&m_window);
        m_other = new QLineEdit(&m_window);
        column->addWidget(m_edit);
        column->addWidget(m_other);
        // The box reads time through this clock, so m_now alone decides the gaps.
        m_edit->setClock([this] { return m_now; });
        m_window.show();
        m_window.activateWindow();
        // Key events need an active window; otherwise the focus calls below would not take.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_other->setFocus();
    }

    // A euro amount with a maximum length of 10, which allows 8 integer digits and 2 decimals.
    void amountBox() {
        m_edit->setCharType(TCharType::ctFloat);
        m_edit->SetInEuros(true);
        m_edit->setMaxLength(10);
    }

    // Each key `gapMs` after the one before.
    void type(const QString& keys, int gapMs = 400) {
        // Each key, the first included, is stamped gapMs after the clock's previous value, so a
        // call's first key is timed against the last key of the previous call.
        for (QChar key : keys) {
            m_now += gapMs;
            // toLatin1 limits keys to Latin-1; every string typed here is plain ASCII.
            QTest::keyClick(m_edit, key.toLatin1());
        }
    }

    void enter() {
        m_edit->setFocus();
        ASSERT_TRUE(m_edit->hasFocus());
    }

    void leave() {
        m_other->setFocus();
        // Processes pending events, so focus-out work such as the scanner warning and reformatting
        // is done before the test checks.
        QCoreApplication::processEvents();
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const fw::forms::MessageRequest& request : m_recorder->requests)
            texts << request.text;
        return texts;
    }

    // Outlive the window, so that it closes with the test's settings and responder.
    test::ScopedGlobalSettings m_settings;
    // Declared before the window, like the settings above, so both are destroyed after it.
    test::ScopedResponder<> m_recorder;
    QWidget m_window;
    TCEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
    qint64 m_now = 100000;
};

// Each type keeps only its own characters. Integers take a minus only first. Floats turn a point
// into the comma and refuse a second separator, so "-1.5,2" keeps "-1,52".
TEST_F(TCEditTest, CharacterTypesAcceptOnlyTheirCharacters) {
    const struct {
        TCharType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {TCharType::ctInteger, "+-12-a3", "-123"},  {TCharType::ctIntegerPositive, "-+12", "12"},
        {TCharType::ctFloat, "-1.5,2", "-1,52"},    {TCharType::ctAlpha, "a1B-", "aB"},
        {TCharType::ctAlphaNumeric, "a1-B", "a1B"}, {TCharType::ctDate, "01/02.x3", "01/02.3"},
        {TCharType::ctTime, "12:3a", "12:3"},       {TCharType::ctDateTime, "1/2 3:4x", "1/2 3:4"},
        {TCharType::ctAll, "a -1", "a -1"},
    };
    for (const auto& c : cases) {
        m_edit->setCharType(c.type);
        m_edit->clear();
        enter();
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(m_edit->text(), QString::fromLatin1(c.kept)) << c.typed;
        leave();
    }
}

TEST_F(TCEditTest, EuroAmountTakesEightIntegerDigitsAndTwoDecimals) {
    amountBox();
    enter();
    type(u"123456789"_s);
    // The ninth integer digit is refused. The comma goes in and decimals stop at two, so the 3 and
    // the second comma are dropped.
    EXPECT_EQ(m_edit->text(), u"12345678"_s);
    type(u",123,"_s);
    EXPECT_EQ(m_edit->text(), u"12345678,12"_s);
    leave();
    // Painting adds thousands points, while text() keeps the raw digits.
    EXPECT_EQ(m_edit->paintedText(), u"12.345.678,12"_s);
    EXPECT_DOUBLE_EQ(m_edit->Value(), 12345678.12);

    // A point typed is the decimal comma; a second one is refused.
    m_edit->clear();
    enter();
    type(u"5.25."_s);
    EXPECT_EQ(m_edit->text(), u"5,25"_s);
    leave();
    EXPECT_EQ(m_edit->paintedText(), u"5,25"_s);
    EXPECT_TRUE(m_recorder->requests.empty());
}

// The five keys at 148 ms make one burst in which the fifth fast key is refused, so the 5 is lost
// after the preset 7.
TEST_F(TCEditTest, FastKeystrokesInAnAmountAreRefusedAndWarnedOnLeaving) {
    amountBox();
    m_edit->setText(u"7"_s);
    enter();
    m_edit->end(false);
    // Gaps of 148 ms still count as a scanner: the fifth fast key is refused.
    type(u"12345"_s, 148);
    EXPECT_EQ(m_edit->text(), u"71234"_s);
    leave();
    EXPECT_EQ(messageTexts(), QStringList{ScannerWarning});
    // What was typed is undone and the box keeps the focus.
    EXPECT_EQ(m_edit->text(), u"7"_s);
    EXPECT_TRUE(test::ServeEventsUntil([this] { return m_edit->hasFocus(); }));

    // A pause ends the burst: typed by hand, the same keys go in.
    m_recorder->requests.clear();
    m_edit->clear();
    // The first two keys are 10 ms apart, but 3, 4 and 5 each come 149 ms after the key before and
    // start a new burst, so no run reaches five.
    type(u"12"_s, 10);
    type(u"345"_s, 149);
    EXPECT_EQ(m_edit->text(), u"12345"_s);
    leave();
    EXPECT_TRUE(m_recorder->requests.empty());
}

// F3 switches the display to pesetas: 10,00 shows as 1.664 while Value stays 10, painted with the
// Pt suffix and the pesetas tint. A second F3 restores the exact text and the original base
// colour.
TEST_F(TCEditTest, F3ShowsPesetasAndBackWithoutLosingCents) {
    amountBox();
    m_edit->setValue(10);
    EXPECT_EQ(m_edit->text(), u"10,00"_s);
    const QColor design = m_edit->palette().color(QPalette::Base);
    enter();
    QTest::keyClick(m_edit, Qt::Key_F3);
    EXPECT_TRUE(m_edit->MonedaInversa());
    EXPECT_EQ(m_edit->text(), u"1.664"_s);
    EXPECT_DOUBLE_EQ(m_edit->Value(), 10.0);
    leave();
    EXPECT_EQ(m_edit->paintedText(), u"1.664Pt"_s);
    EXPECT_EQ(m_edit->palette().color(QPalette::Base), fw::util::GlobalMoneda().pesetasTint);

    enter();
    QTest::keyClick(m_edit, Qt::Key_F3);
    EXPECT_EQ(m_edit->text(), u"10,00"_s);
    leave();
    EXPECT_EQ(m_edit->paintedText(), u"10,00"_s);
    EXPECT_EQ(m_edit->palette().color(QPalette::Base), design);

    // An amount typed in pesetas is stored in euros; decimals cannot be typed in pesetas.
    enter();
    QTest::keyClick(m_edit, Qt::Key_F3);
    m_edit->selectAll();
    // In pesetas the comma is refused, and 3.328 pesetas are stored as 20 euros, which F3 then
    // shows as 20,00.
    type(u"3328,"_s);
    EXPECT_EQ(m_edit->text(), u"3328"_s);
    EXPECT_DOUBLE_EQ(m_edit->Value(), 20.0);
    QTest::keyClick(m_edit, Qt::Key_F3);
    EXPECT_EQ(m_edit->text(), u"20,00"_s);
}

// With pesetas as the stored base, the text is in pesetas from the start. Inverting shows euros
// with € and the euro tint, while Value stays in pesetas.
TEST_F(TCEditTest, StoredPesetasShowTheirSymbolAndTint) {
    amountBox();
    m_edit->SetMonedaInversaBase(true);
    m_edit->setValue(1664);
    EXPECT_EQ(m_edit->text(), u"1.664"_s);
    EXPECT_EQ(m_edit->paintedText(), u"1.664Pt"_s);
    EXPECT_EQ(m_edit->palette().color(QPalette::Base), fw::util::GlobalMoneda().pesetasTint);
    m_edit->SetMonedaInversa(true);
    EXPECT_EQ(m_edit->paintedText(), u"10,00€"_s);
    EXPECT_EQ(m_edit->palette().color(QPalette::Base), fw::util::GlobalMoneda().eurosTint);
    EXPECT_DOUBLE_EQ(m_edit->Value(), 1664.0);
}

// At 20 ms per key, the bar code goes in whole, past the six-character limit for typing by hand.
// OnAutoLook fires once when the code completes and again on Return.
TEST_F(TCEditTest, ScannerReadsABarcodeIntoANationalCodeBox) {
    m_edit->SetInCode61(true);
    m_edit->setAutoScanner(true);
    m_edit->setAutoLook(true);
    QSignalSpy looked(m_edit, &TCEdit::OnAutoLook);
    enter();
    type(u"8470006543214"_s, 20);
    EXPECT_EQ(m_edit->text(), u"8470006543214"_s);
    EXPECT_EQ(looked.count(), 1);
    QTest::keyClick(m_edit, Qt::Key_Return);
    EXPECT_EQ(looked.count(), 2);

    // Typed by hand, a code stops at six characters and is complete there.
    leave();
    m_edit->clear();
    looked.clear();
    enter();
    // Typed by hand, the seventh key is refused and the six characters complete the code.
    type(u"6543214"_s);
    EXPECT_EQ(m_edit->text(), u"654321"_s);
    EXPECT_EQ(looked.count(), 1);
}

// With OldCheckFirstChars set to 1, 123456 fails its check digit in mode 1. Return shows the
// message, selects the sixth digit and does not fire OnAutoLook.
TEST_F(TCEditTest, AWrongCheckDigitIsShownAndTheInputAbandoned) {
    fw::util::TGlobalCodigo& settings = fw::util::GlobalCodigo();
    settings.CodingMode = 1;
    settings.OldCheckFirstChars = u"1"_s;
    m_edit->SetInCode61(true);
    m_edit->setAutoLook(true);
    QSignalSpy looked(m_edit, &TCEdit::OnAutoLook);
    enter();
    type(u"123456"_s);
    QTest::keyClick(m_edit, Qt::Key_Return);
    EXPECT_EQ(looked.count(), 0);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Codificación 6+1"_s);
    EXPECT_TRUE(m_recorder->requests[0].text.startsWith(
        u"Código: '123456' incorrecto.\r\rEl 6º dígito (D.C.) no cumple la norma 5+1."_s));
    EXPECT_EQ(m_edit->selectedText(), u"6"_s);

    // Asked, the user may take it as a code of the new series.
    settings.NewSeriesMode = 2;
    m_recorder->requests.clear();
    m_recorder->queueBoxAnswer(fw::forms::MessageAnswer::Yes);
    QTest::keyClick(m_edit, Qt::Key_Return);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Aviso Nueva Codificación"_s);
    EXPECT_EQ(looked.count(), 1);
}

// With auto search, a letter typed into the empty box goes to the global pendingKeys instead of
// the text and raises OnActionSearch. Once the box holds a digit, letters are typed. F5 raises
// search again and F6 raises OnActionNew.
TEST_F(TCEditTest, SearchKeysAndFunctionKeysRaiseTheirEvents) {
    m_edit->setAutoSearch(true);
    QSignalSpy searched(m_edit, &TCEdit::OnActionSearch);
    QSignalSpy added(m_edit, &TCEdit::OnActionNew);
    enter();
    type(u"b"_s);
    EXPECT_TRUE(m_edit->text().isEmpty());
    EXPECT_EQ(fw::util::GlobalMiscelanea().pendingKeys, u"b"_s);
    EXPECT_EQ(searched.count(), 1);
    // Digits and later letters are typed.
    type(u"1b"_s);
    EXPECT_EQ(m_edit->text(), u"1b"_s);
    QTest::keyClick(m_edit, Qt::Key_F5);
    QTest::keyClick(m_edit, Qt::Key_F6);
    EXPECT_EQ(searched.count(), 2);
    EXPECT_EQ(added.count(), 1);
}

// Integers are painted with thousands points, and a display format adds decimals. The password
// echo masks the formatted text, one mask character for each character of 1.234,00.
TEST_F(TCEditTest, NumbersArePaintedWithTheirDisplayFormat) {
    m_edit->setCharType(TCharType::ctInteger);
    m_edit->setText(u"1234567"_s);
    EXPECT_EQ(m_edit->paintedText(), u"1.234.567"_s);
    m_edit->SetDisplayFormat(u"#,##0.00"_s);
    EXPECT_EQ(m_edit->paintedText(), u"1.234.567,00"_s);
    // A lone minus left behind becomes 0.
    m_edit->clear();
    enter();
    // The lone minus is replaced by 0 when the focus leaves.
    type(u"-"_s);
    leave();
    EXPECT_EQ(m_edit->text(), u"0"_s);
    m_edit->setText(u"1234"_s);
    m_edit->setEchoMode(QLineEdit::Password);
    // One mask character for each of "1.234,00".
    EXPECT_EQ(m_edit->paintedText().size(), 8);
    EXPECT_FALSE(m_edit->paintedText().contains(u'1'));
}

}  // namespace
