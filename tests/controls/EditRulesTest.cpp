/*
 * Checks the edit box's rules that sit outside the widget: which characters a box takes given its
 * limit, type, amount and national-code settings, how amount limits follow from a maximum length
 * and currency, how key timing tells a scanner from typing, how a currency toggle round-trips its
 * text, and when a national code counts as complete. Most checks are parameterized tables whose
 * rows gtest names through the PrintTo overloads. National-code rows write process-wide coding
 * settings in SetUp, so each row starts from its own settings.
 */
#include <gtest/gtest.h>

#include "framework/controls/AmountInput.h"
#include "framework/controls/CharacterFilter.h"
#include "framework/controls/CurrencyInversion.h"
#include "framework/controls/NationalCodeInput.h"
#include "framework/controls/ScannerDetector.h"
#include "framework/util/NationalCode.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace Qt::StringLiterals;
using namespace fw::controls;

namespace {

// ---- Characters beyond their type: limit, signs, decimal separator, amount digits.

struct FilterCase {
    // Name printed for the row in gtest output.
    const char* label;
    CharacterFilter::Box box;
    CharacterFilter::Edit edit;
    QChar typed;
    bool allowed;
    // A null QChar means the typed character itself is expected to go in. Set it only where the
    // filter rewrites the key, as with the point that becomes the decimal comma.
    QChar entered = QChar();  // the character that goes in, when not the one typed
};

// Lets gtest show the row's label instead of a byte dump of the struct.
void PrintTo(const FilterCase& row, std::ostream* os) {
    *os << row.label;
}

class TypedCharacters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TypedCharacters, GoInOnlyWhereTheBoxTakesThem) {
    const FilterCase& c = GetParam();
    // A local copy, because the point-to-comma row expects allows to rewrite the key it is given;
    // the check below reads it back after the call.
    QChar typed = c.typed;
    // The comma is passed as the decimal separator, so a typed point is expected to arrive as
    // u','.
    EXPECT_EQ(CharacterFilter(c.box).allows(typed, c.edit, u','), c.allowed);
    if (c.allowed) {
        // Only an allowed key has a result to compare.
        EXPECT_EQ(typed, c.entered.isNull() ? c.typed : c.entered);
    }
}

// Both amount settings use a maximum length of 10. Euros give 8 integer digits and 2 decimals,
// pesetas 10 digits and none, as the AmountInput test below works out.
const AmountInput Euros(10, false);
const AmountInput Pesetas(10, true);

// Each row gives the box settings, the edit state (current text, a position and, where given, a
// selected length), the key and the verdict. A key may replace a selection only when the selection
// starts before the limit. Number types refuse a plus, and a minus past the start. A second
// separator is refused unless it replaces the selected one. The euro rows hit the 8-digit and
// 2-decimal caps, and a national-code box ignores number rules.
INSTANTIATE_TEST_SUITE_P(
    CharacterFilter, TypedCharacters,
    ::testing::Values(
        FilterCase{
            "a text at its limit takes no more", {.textLimit = 3}, {u"abc"_s, 3}, u'x', false},
        FilterCase{"a selection before the limit is replaced",
                   {.textLimit = 3},
                   {u"abc"_s, 1, 2},
                   u'x',
                   true},
        FilterCase{"a selection that starts at the limit is not",
                   {.textLimit = 3},
                   {u"abcd"_s, 3, 1},
                   u'x',
                   false},
        FilterCase{"no limit", {}, {u"abcdefghij"_s, 10}, u'x', true},
        FilterCase{"numbers take no plus", {.type = TCharType::ctInteger}, {}, u'+', false},
        FilterCase{"a minus at the start", {.type = TCharType::ctInteger}, {}, u'-', true},
        FilterCase{"a minus later", {.type = TCharType::ctFloat}, {u"1"_s, 1}, u'-', false},
        FilterCase{"a point is the decimal separator",
                   {.type = TCharType::ctFloatPositive},
                   {u"1"_s, 1},
                   u'.',
                   true,
                   u','},
        FilterCase{"a second separator is refused",
                   {.type = TCharType::ctFloat},
                   {u"1,5"_s, 3},
                   u'.',
                   false},
        FilterCase{"a separator may replace the selected one",
                   {.type = TCharType::ctFloat},
                   {u"1,5"_s, 1, 1},
                   u',',
                   true},
        FilterCase{"whole numbers keep a point as typed",
                   {.type = TCharType::ctAll},
                   {u"1"_s, 1},
                   u'.',
                   true},
        FilterCase{"euros: eight integer digits",
                   {.type = TCharType::ctFloat, .amount = Euros},
                   {u"12345678"_s, 8},
                   u'9',
                   false},
        FilterCase{"euros: an integer digit before the decimals",
                   {.type = TCharType::ctFloat, .amount = Euros},
                   {u"1234567,12"_s, 0},
                   u'9',
                   true},
        FilterCase{"euros: two decimals",
                   {.type = TCharType::ctFloat, .amount = Euros},
                   {u"1,23"_s, 4},
                   u'4',
                   false},
        FilterCase{"euros: a decimal replacing the selected one",
                   {.type = TCharType::ctFloat, .amount = Euros},
                   {u"1,23"_s, 3, 1},
                   u'4',
                   true},
        FilterCase{"pesetas: ten digits",
                   {.type = TCharType::ctInteger, .textLimit = 10, .amount = Pesetas},
                   {u"123456789"_s, 9},
                   u'0',
                   true},
        FilterCase{"a national code has no number rules",
                   {.type = TCharType::ctInteger, .nationalCode = true},
                   {u"65"_s, 2},
                   u'+',
                   true}));

// In a national-code box a letter is taken only at position 0. The separator is taken only at
// index 6, and only while the coding settings enable it.
TEST(CharacterFilter, NationalCodesTakeALetterFirstAndTheSeparatorSeventh) {
    const CharacterFilter code({.nationalCode = true});
    EXPECT_TRUE(code.accepts(u'A', 0));
    EXPECT_FALSE(code.accepts(u'A', 1));
    EXPECT_TRUE(code.accepts(u'7', 6));
    EXPECT_FALSE(code.accepts(u'.', 6));
    {
        // Settings object scoped to this block, so the separator switch below is confined to these
        // checks.
        test::ScopedGlobalSettings settings;
        fw::util::GlobalCodigo().UseSeparator = true;
        EXPECT_TRUE(code.accepts(u'.', 6));
        EXPECT_FALSE(code.accepts(u'.', 5));
    }
    // Other boxes go by their type, in force for amounts by the shown currency.
    EXPECT_TRUE(CharacterFilter({.type = TCharType::ctFloat}).accepts(u',', 0));
    EXPECT_FALSE(CharacterFilter({.type = TCharType::ctInteger}).accepts(u',', 0));
}

// Worked numbers: a maximum of 10 in euros leaves 8 integer digits, the comma and 2 decimals, so
// the text limit is 8 + 1 + 2 = 11. A maximum of 6 gives 4 + 1 + 2 = 7. In pesetas there are no
// decimals, so all 10 characters are digits. A maximum of 0 behaves as 10.
TEST(AmountInput, LimitsFollowTheMaximumLengthAndTheShownCurrency) {
    const struct {
        int maximum;
        bool pesetas;
        int decimals, integerDigits, textLimit;
    } cases[] = {
        {10, false, 2, 8, 11},
        {10, true, 0, 10, 10},
        {0, false, 2, 8, 11},  // no maximum: ten characters
        {6, false, 2, 4, 7},
    };
    for (const auto& c : cases) {
        const AmountInput input(c.maximum, c.pesetas);
        // Streaming the inputs makes a failing row identifiable in the output.
        EXPECT_EQ(input.allowedDecimals(), c.decimals) << c.maximum << c.pesetas;
        EXPECT_EQ(input.integerDigits(), c.integerDigits) << c.maximum << c.pesetas;
        EXPECT_EQ(input.textLimit(), c.textLimit) << c.maximum << c.pesetas;
    }
}

// ---- Scanner bursts.

struct BurstCase {
    const char* label;
    // One entry per keystroke after the first, so n gaps make n + 1 presses.
    std::vector<int> gapsMs;  // before each keystroke after the first
    // This field and the next are passed, in this order, as press's third and fourth arguments.
    bool takesScanner;
    bool amount;
    // Expected result of the final press.
    ScannerDetector::Keystroke last;
    bool scannerMode;
    bool scannerInAmount;
};

void PrintTo(const BurstCase& row, std::ostream* os) {
    *os << row.label;
}

class ScannerBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(ScannerBursts, AreToldFromTyping) {
    const BurstCase& c = GetParam();
    ScannerDetector detector;
    qint64 now = 1000;
    // The first press, at time 1000, has no predecessor, so it always opens a burst. 148 is the
    // interval passed to every press.
    ScannerDetector::Keystroke last = detector.press(now, 148, c.takesScanner, c.amount);
    EXPECT_EQ(last, ScannerDetector::Keystroke::FirstOfBurst);
    // The clock advances by each gap before its press, so the gaps add up to absolute times.
    for (const int gap : c.gapsMs)
        last = detector.press(now += gap, 148, c.takesScanner, c.amount);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(detector.scannerMode(), c.scannerMode);
    EXPECT_EQ(detector.scannerInAmount(), c.scannerInAmount);
}

using K = ScannerDetector::Keystroke;

// Read with the interval of 148: a gap of at most 148 counts as fast, and 149 ends the burst. Four
// fast presses are still typing. The fifth turns the burst into a scanner, or, in a box that only
// takes amounts, refuses it and sets scannerInAmount. A box taking neither stays at Typed, and a
// slow key clears both flags and starts a new burst.
INSTANTIATE_TEST_SUITE_P(
    ScannerDetector, ScannerBursts,
    ::testing::Values(
        BurstCase{
            "typed by hand", {400, 400, 400, 400}, true, false, K::FirstOfBurst, false, false},
        BurstCase{
            "four fast keys are still typing", {20, 20, 20}, true, false, K::Typed, false, false},
        BurstCase{"the fifth fast key is a scanner",
                  {20, 20, 20, 20},
                  true,
                  false,
                  K::Scanner,
                  true,
                  false},
        BurstCase{"the interval itself still counts",
                  {148, 148, 148, 148},
                  false,
                  true,
                  K::RefusedInAmount,
                  false,
                  true},
        BurstCase{"a box without scanner or amount types on",
                  {20, 20, 20, 20, 20},
                  false,
                  false,
                  K::Typed,
                  false,
                  false},
        BurstCase{"a pause ends the scanner",
                  {20, 20, 20, 20, 149},
                  true,
                  false,
                  K::FirstOfBurst,
                  false,
                  false},
        BurstCase{"a pause clears a refused burst",
                  {20, 20, 20, 20, 500},
                  false,
                  true,
                  K::FirstOfBurst,
                  false,
                  false}));

// Five presses 10 ms apart in an amount box set scannerInAmount, and abandonBurst clears it. The
// second half repeats this with a scanner box and reset.
TEST(ScannerDetector, ResetAndAbandonStartANewBurst) {
    ScannerDetector detector;
    for (int i = 0; i < 5; ++i)
        detector.press(i * 10, 148, false, true);
    ASSERT_TRUE(detector.scannerInAmount());
    detector.abandonBurst();
    EXPECT_FALSE(detector.scannerInAmount());
    // 50 is only 10 ms after the last press, so FirstOfBurst here comes from abandonBurst, not
    // from a pause.
    EXPECT_EQ(detector.press(50, 148, false, true), K::FirstOfBurst);

    for (int i = 1; i <= 5; ++i)
        detector.press(50 + i * 10, 148, true, false);
    ASSERT_TRUE(detector.scannerMode());
    detector.reset();
    EXPECT_FALSE(detector.scannerMode());
    // Again only 10 ms after the previous press, so the new burst comes from reset.
    EXPECT_EQ(detector.press(110, 148, true, false), K::FirstOfBurst);
}

// ---- Currency inversion.

TEST(CurrencyInversion, InvertingBackWithoutAnEditRestoresTheTextExactly) {
    // Inverting 10,00 euros shows 1.664 in pesetas while the stored value stays 10. Restoring the
    // unchanged text returns the exact original, so cents survive a trip through whole pesetas.
    CurrencyInversion euros;
    EXPECT_EQ(euros.invert(u"10,00"_s, true), u"1.664"_s);
    EXPECT_DOUBLE_EQ(euros.storedValue(u"1.664"_s, true), 10.0);
    EXPECT_EQ(euros.restore(u"1.664"_s, true), u"10,00"_s);
    // Edited, the shown amount is converted back.
    EXPECT_DOUBLE_EQ(euros.storedValue(u"3.328"_s, true), 20.0);
    EXPECT_EQ(euros.restore(u"3.328"_s, true), u"20,00"_s);

    // The reverse case: a stored peseta amount is shown as euros and restored as pesetas.
    CurrencyInversion pesetas;
    EXPECT_EQ(pesetas.invertAmount(1664, false), u"10,00"_s);
    EXPECT_DOUBLE_EQ(pesetas.storedValue(u"10,00"_s, false), 1664.0);
    EXPECT_EQ(pesetas.restore(u"10,00"_s, false), u"1.664"_s);
    EXPECT_EQ(pesetas.restore(u"20,00"_s, false), u"3.328"_s);

    // A text that is no amount stays as it is both ways.
    CurrencyInversion text;
    // Text that parses as no amount is not converted. restore returns it only while it is
    // unchanged, and nullopt for any other text or for empty text.
    EXPECT_EQ(text.invert(u"abc"_s, true), u"abc"_s);
    EXPECT_EQ(text.restore(u"abc"_s, true), u"abc"_s);
    EXPECT_EQ(text.restore(u"abd"_s, true), std::nullopt);
    EXPECT_EQ(text.restore(u""_s, true), std::nullopt);
}

// ---- National codes.

struct CodeCase {
    const char* label;
    // Coding settings that SetUp installs globally for this row.
    fw::util::TGlobalCodigo settings;
    QString text;
    // The two columns go to separate predicates on the same text: complete, and
    // completesWhileTyping without the bar-code flag.
    bool complete;           // when completed by Enter
    bool completesByTyping;  // while typed by hand
};

void PrintTo(const CodeCase& row, std::ostream* os) {
    *os << row.label;
}

class NationalCodes : public ::testing::TestWithParam<CodeCase> {
protected:
    void SetUp() override {
        // Each row overwrites the process-wide coding settings before its checks.
        fw::util::GlobalCodigo() = GetParam().settings;
        // No earlier validation's acceptance of a new series counts.
        fw::util::ValidateCode(QString(), {});
        ASSERT_FALSE(fw::util::NewSeriesAccepted());
    }

    // Constructed before SetUp runs, so it already exists when SetUp overwrites the globals.
    test::ScopedGlobalSettings settings;
};

TEST_P(NationalCodes, AreCompleteAtTheirCodingModesLength) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(NationalCodeInput::complete(c.text), c.complete);
    EXPECT_EQ(NationalCodeInput::completesWhileTyping(c.text, false), c.completesByTyping);
}

// Every row treats codes that begin with 6 as prefixed. oldFirst fills OldCheckFirstChars, which
// the wrong-D.C. row sets to 1 to make 123456 fail in mode 1.
fw::util::TGlobalCodigo coding(int mode, bool separator = false, const char* oldFirst = "") {
    fw::util::TGlobalCodigo settings;
    settings.CodingMode = mode;
    settings.UseSeparator = separator;
    settings.CodedPrefixes = u"6"_s;
    settings.OldCheckFirstChars = QString::fromLatin1(oldFirst);
    return settings;
}

// Mode 0 is complete at six characters, mode 1 at six or seven, and mode 2 only at seven. With a
// separator, the separated form completes by Enter but not while typing. An unprefixed
// seven-character code in mode 2 completes while typing but not by Enter.
INSTANTIATE_TEST_SUITE_P(
    NationalCodeInput, NationalCodes,
    ::testing::Values(
        CodeCase{"mode 0: six characters", coding(0), u"654321"_s, true, true},
        CodeCase{"mode 0: five are not", coding(0), u"65432"_s, false, false},
        CodeCase{"mode 1: six with their D.C.", coding(1), u"654321"_s, true, true},
        CodeCase{"mode 1: a wrong D.C.", coding(1, false, "1"), u"123456"_s, false, false},
        CodeCase{"mode 1: with the D.C.V.", coding(1), u"6543214"_s, true, true},
        CodeCase{"mode 2: six are not enough", coding(2), u"654321"_s, false, false},
        CodeCase{"mode 2: seven", coding(2), u"6543214"_s, true, true},
        CodeCase{"with a separator: the D.C.V. still to come", coding(1, true), u"6543214"_s, true,
                 true},
        CodeCase{"with a separator: the whole code", coding(1, true), u"654321.4"_s, true, false},
        CodeCase{"an unprefixed code of seven", coding(2), u"1234567"_s, false, true}));

// With the bar-code flag, neither six characters nor twelve digits complete; thirteen do.
TEST(NationalCodeInput, ABarCodeCompletesOnlyAtItsFullLength) {
    EXPECT_FALSE(NationalCodeInput::completesWhileTyping(u"654321"_s, true));
    EXPECT_FALSE(NationalCodeInput::completesWhileTyping(u"847000654321"_s, true));
    EXPECT_TRUE(NationalCodeInput::completesWhileTyping(u"8470006543214"_s, true));
}

}  // namespace
