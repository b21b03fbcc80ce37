/*
 * Checks the national code helpers against the global coding settings: check digits, coded
 * prefixes, display and stored forms for each coding mode, and ValidateCode. ValidateCode answers
 * valid or not, and leaves a message and a character range to mark for LastCodeMessage and
 * LastCodeErrorRange to report.
 */
#include <gtest/gtest.h>

#include <QString>

#include "framework/util/NationalCode.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace fw::util;
using namespace Qt::StringLiterals;

namespace {

// Gives gtest a printable std::string for the code that failed.
std::string Named(const char16_t* text) {
    return QString::fromUtf16(text).toStdString();
}

// Every test starts from the defaults; the settings it found come back after it.
class NationalCodeTest : public ::testing::Test {
protected:
    // SetUp runs after the settings member has been built, so that member holds what it found
    // before the reset overwrites it.
    void SetUp() override { GlobalCodigo() = TGlobalCodigo(); }

    // Codes starting with 6 follow the 6+1 rules.
    static TGlobalCodigo& codingWithSeparator() {
        TGlobalCodigo& settings = GlobalCodigo();
        settings.CodingMode = 1;
        settings.UseSeparator = true;
        settings.Separator = u'.';
        settings.CodedPrefixes = u"6"_s;
        return settings;
    }

    test::ScopedGlobalSettings settings;
};

// For 000000 the weighted sum of 847000000000 is 8 + 4·3 + 7 = 27, which gives check digit 3.
TEST_F(NationalCodeTest, CheckDigitDCVIsTheEan13DigitAfter847000) {
    const struct {
        const char16_t* six;
        char16_t digit;
    } cases[] = {{u"000000", u'3'}, {u"654321", u'4'}, {u"123456", u'8'}, {u"999999", u'5'}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckDigitDCV(QString::fromUtf16(c.six)), QChar(c.digit)) << Named(c.six);
}

TEST_F(NationalCodeTest, CheckDigitDCIsLuhnOverTheFirstFiveOnlyForOldCheckCodes) {
    GlobalCodigo().OldCheckFirstChars = u"1"_s;
    // For 12345 the doubled positions give 2, 6 and 10→1, and 2+2+6+4+1 = 15 gives 5. A sixth
    // character is ignored, so 123450 also gives 5.
    EXPECT_EQ(CheckDigitDC(u"12345"_s), QChar(u'5'));
    EXPECT_EQ(CheckDigitDC(u"123450"_s), QChar(u'5'));
    // 1 doubled 2, 9 doubled 18 -> 9, 9 doubled 18 -> 9: 2+9+9+9+9 = 38.
    EXPECT_EQ(CheckDigitDC(u"19999"_s), QChar(u'2'));
    // Codes outside the set check nothing: the sixth character answers for itself.
    EXPECT_EQ(CheckDigitDC(u"654327"_s), QChar(u'7'));
    // Outside the set, text with no sixth character, including empty text, gives a null QChar.
    EXPECT_EQ(CheckDigitDC(u"6543"_s), QChar());
    EXPECT_EQ(CheckDigitDC(QString()), QChar());
}

TEST_F(NationalCodeTest, CodedPrefixesAreFirstCharactersOrAListFollowedWhenItChanges) {
    // The default prefixes match nothing. Without commas each character is a prefix, so 67 means 6
    // or 7. With commas each piece is a whole prefix, so 65 matches 654321 but not 612345.
    EXPECT_FALSE(HasCodedPrefix(u"654321"_s));
    GlobalCodigo().CodedPrefixes = u"67"_s;
    EXPECT_TRUE(HasCodedPrefix(u"654321"_s));
    EXPECT_TRUE(HasCodedPrefix(u"712345"_s));
    EXPECT_FALSE(HasCodedPrefix(u"812345"_s));
    EXPECT_FALSE(HasCodedPrefix(QString()));

    GlobalCodigo().CodedPrefixes = u"65,80"_s;
    EXPECT_TRUE(HasCodedPrefix(u"654321"_s));
    EXPECT_TRUE(HasCodedPrefix(u"801234"_s));
    EXPECT_FALSE(HasCodedPrefix(u"612345"_s));
    // A changed list is split again instead of answering from the pieces of the old one.
    GlobalCodigo().CodedPrefixes = u"61,70"_s;
    EXPECT_TRUE(HasCodedPrefix(u"612345"_s));
    EXPECT_FALSE(HasCodedPrefix(u"654321"_s));
}

// Mode 1 adds the check digit after a separator: '.' when displayed, and the stored form uses '/'
// only when UseSeparator is set. Mode 2 adds the digit bare, and mode 0 keeps six digits.
TEST_F(NationalCodeTest, CodeFormsFollowTheModeForPrefixedNumericCodes) {
    TGlobalCodigo& settings = GlobalCodigo();
    settings.CodedPrefixes = u"6"_s;
    settings.DisplaySeparator = u'.';
    settings.Separator = u'/';
    const struct {
        const char16_t* code;
        int mode;
        bool useSeparator;
        const char16_t* display;
        const char16_t* stored;
    } cases[] = {
        {u"654321", 1, false, u"654321.4", u"6543214"},
        {u"654321", 1, true, u"654321.4", u"654321/4"},
        {u"654321", 2, false, u"6543214", u"6543214"},
        {u"654321", 0, true, u"654321", u"654321"},
        // Longer texts are cut to the six digits first.
        {u"6543219999", 2, false, u"6543214", u"6543214"},
        // Five characters or fewer come back as they are.
        {u"65432", 1, true, u"65432", u"65432"},
        // Without the prefix only the six.
        {u"754321", 1, true, u"754321", u"754321"},
    };
    for (const auto& c : cases) {
        settings.UseSeparator = c.useSeparator;
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(CodeForm(code, c.mode), QString::fromUtf16(c.display)) << Named(c.code) << c.mode;
        EXPECT_EQ(StoredCodeForm(code, c.mode), QString::fromUtf16(c.stored))
            << Named(c.code) << c.mode;
    }
}

// By default nothing is on and the report length is six. After codingWithSeparator the report
// length is 8: six digits, the separator and the check digit.
TEST_F(NationalCodeTest, ScreenReportAndCodedLengthsFollowTheSettings) {
    EXPECT_FALSE(ScreenFormOn());
    EXPECT_FALSE(ReportFormOn());
    EXPECT_FALSE(CodingOn());
    EXPECT_EQ(ReportCodeLength(), 6);
    EXPECT_EQ(CodedLength(u"654321"_s), 6);

    TGlobalCodigo& settings = codingWithSeparator();
    settings.ScreenMode = 2;
    settings.ReportMode = 1;
    EXPECT_TRUE(ScreenFormOn());
    EXPECT_TRUE(ReportFormOn());
    EXPECT_TRUE(CodingOn());
    EXPECT_EQ(ReportCodeLength(), 8);
    EXPECT_EQ(ScreenCode(u"654321"_s), u"6543214"_s);
    EXPECT_EQ(ReportCode(u"654321"_s), u"654321.4"_s);
    // Only whether the text starts with a coded prefix matters: 6 gives 8, while 7 and empty give
    // 6. Without a separator it is 7, and with coding mode 0 it is 6.
    EXPECT_EQ(CodedLength(u"6"_s), 8);
    EXPECT_EQ(CodedLength(u"7"_s), 6);
    EXPECT_EQ(CodedLength(QString()), 6);
    settings.UseSeparator = false;
    EXPECT_EQ(CodedLength(u"6"_s), 7);
    settings.CodingMode = 0;
    EXPECT_EQ(CodedLength(u"6"_s), 6);
    settings.NewSeriesMode = 1;
    EXPECT_TRUE(CodingOn());
    // A bar code is stored as read.
    EXPECT_EQ(CodeForStorage(u"8470006543214"_s), u"8470006543214"_s);
}

// info is the tail added to each check-digit error: the correct digit and the six-digit form.
TEST_F(NationalCodeTest, ValidationWithSeparatorReportsTheWrongCharacter) {
    codingWithSeparator();
    const QString info =
        u"\rEl valor correcto del D.C.V. es '4'\rLa presentación completa del "
        u"código introducido es: '654321'"_s;
    // start and length mark the characters to highlight, and both are -1 when the code is valid. A
    // wrong separator marks position 6, a wrong digit after a correct separator marks 7, and both
    // wrong mark 6 for 2. A bad length or non-digits mark the whole text.
    const struct {
        const char16_t* text;
        bool valid;
        int start;
        int length;
        QString message;
    } cases[] = {
        {u"6543214", true, -1, -1, QString()},
        {u"654321.4", true, -1, -1, QString()},
        {u"654321", true, -1, -1, QString()},
        {u"12345", true, -1, -1, QString()},
        {u"8470006543214", true, -1, -1, QString()},
        {u"6543218", false, 6, 1, u"El 7º dígito (D.C.V.) no es correcto."_s + info},
        {u"654321-4", false, 6, 1,
         u"El 7º dígito difiere del separador '.' especificado en parámetros"_s},
        {u"654321.8", false, 7, 1, u"El 8º dígito (D.C.V.) no es correcto."_s + info},
        {u"654321-8", false, 6, 2,
         u"El 7º dígito difiere del separador '.' especificado en parámetros\r"
         u"El 8º dígito (D.C.V.) no es correcto."_s +
             info},
        {u"654321.40", false, 0, 9,
         u"La longitud del código introducido '654321.40' es incorrecta."_s},
        {u"65A321.4", false, 0, 8, u"Los primeros 6 digitos deben ser numéricos."_s},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ValidateCode(text, {}), c.valid) << Named(c.text);
        EXPECT_EQ(LastCodeErrorRange().start, c.start) << Named(c.text);
        EXPECT_EQ(LastCodeErrorRange().length, c.length) << Named(c.text);
        // Each message starts with the code as typed and two carriage returns; a valid code leaves
        // a null message.
        const QString expected = c.message.isEmpty()
                                     ? QString()
                                     : u"Código: '"_s + text + u"' incorrecto.\r\r"_s + c.message;
        EXPECT_EQ(LastCodeMessage(), expected) << Named(c.text);
    }
}

// Mode 0 demands six characters. Mode 2 demands seven for prefixed codes and six for others, with
// its own wording when a prefixed code is too short. Every length error marks the whole text.
TEST_F(NationalCodeTest, ValidationLengthsOfTheOtherCodingModes) {
    TGlobalCodigo& settings = GlobalCodigo();
    settings.CodedPrefixes = u"6"_s;
    const struct {
        int mode;
        const char16_t* text;
        bool valid;
        const char16_t* message;
    } cases[] = {
        {0, u"654321", true, u""},
        {0, u"6543214", false, u"La longitud del código debe ser 6"},
        {1, u"65432140", false, u"La longitud del código introducido '65432140' es incorrecta."},
        {2, u"654321", false, u"La longitud del código introducido debe ser 7."},
        {2, u"6543214", true, u""},
        {2, u"65432140", false, u"La longitud del código debe ser 7."},
        {2, u"754321", true, u""},
        {2, u"7543210", false, u"La longitud del código debe ser 6."},
    };
    for (const auto& c : cases) {
        settings.CodingMode = c.mode;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ValidateCode(text, {}), c.valid) << c.mode << Named(c.text);
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(LastCodeMessage(), message.isEmpty()
                                         ? QString()
                                         : u"Código: '"_s + text + u"' incorrecto.\r\r"_s + message)
            << c.mode << Named(c.text);
        if (!c.valid) {
            EXPECT_EQ(LastCodeErrorRange().start, 0);
            EXPECT_EQ(LastCodeErrorRange().length, text.size());
        }
    }
}

// With OldCheckFirstChars 1, 123455 passes the 5+1 check and 123456 fails it. NewSeriesMode picks
// what happens on a failure: by default it is refused with the sixth character marked, 1 accepts
// it, and 2 asks through the callback.
TEST_F(NationalCodeTest, OldCheckMismatchIsRefusedAcceptedOrAskedAfterTheNewSeriesMode) {
    TGlobalCodigo& settings = GlobalCodigo();
    settings.OldCheckFirstChars = u"1"_s;

    // 123455 passes the D.C. check; 123456 fails it.
    EXPECT_TRUE(ValidateCode(u"123455"_s, {}));
    EXPECT_FALSE(NewSeriesAccepted());

    EXPECT_FALSE(ValidateCode(u"123456"_s, {}));
    EXPECT_EQ(LastCodeMessage(),
              u"Código: '123456' incorrecto.\r\rEl 6º dígito (D.C.) no cumple la norma 5+1.\r"
              u"Si no desea este control de codificación, cámbielo en Parámetros de "
              u"Codificación 6+1"_s);
    EXPECT_EQ(LastCodeErrorRange().start, 5);
    EXPECT_EQ(LastCodeErrorRange().length, 1);

    settings.NewSeriesMode = 1;
    EXPECT_TRUE(ValidateCode(u"123456"_s, {}));
    EXPECT_TRUE(NewSeriesAccepted());

    settings.NewSeriesMode = 2;
    QString title;
    QString question;
    bool answer = false;
    // Records the title and question shown, and answers with the current value of answer.
    const NewSeriesQuestion ask = [&](const QString& t, const QString& q) {
        title = t;
        question = q;
        return answer;
    };
    // Declining answers false with no message but marks start 5. Accepting answers true, sets
    // NewSeriesAccepted and clears the range to -1.
    EXPECT_FALSE(ValidateCode(u"123456"_s, ask));
    EXPECT_EQ(title, u"Aviso Nueva Codificación"_s);
    EXPECT_EQ(question,
              u"El 6º dígito (D.C.) no cumple la restricción que imponía la norma 5+D.C.\r"
              u"Este código (123456) corresponde a la NUEVA SERIE de códigos 6 + (D.C.V.)\r"
              u"La presentación completa del código introducido es: '123456'\r\r"
              u"Por favor, verifique que dicho código es correcto.\r\r"
              u"¿ Desea aceptar el código '123456' como válido ?"_s);
    // No is invalid without a message, the sixth character marked.
    EXPECT_TRUE(LastCodeMessage().isEmpty());
    EXPECT_EQ(LastCodeErrorRange().start, 5);
    EXPECT_FALSE(NewSeriesAccepted());

    answer = true;
    EXPECT_TRUE(ValidateCode(u"123456"_s, ask));
    EXPECT_TRUE(NewSeriesAccepted());
    EXPECT_EQ(LastCodeErrorRange().start, -1);
}

}  // namespace
