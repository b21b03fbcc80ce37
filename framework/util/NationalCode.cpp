/*
 * Checks, completes and formats six-digit national codes under the rules held in GlobalCodigo.
 * CheckDigitDCV and CheckDigitDC compute the two check digits. CodeForm, StoredCodeForm and their
 * wrappers cut a code to six characters and append the D.C.V. when the code has a coded prefix.
 * ValidateCode resets one shared result record, runs the form check and then the older D.C. check.
 * It leaves the message, error range and new-series answer in that record for LastCodeMessage,
 * LastCodeErrorRange and NewSeriesAccepted, which must be read before the next ValidateCode call.
 */
#include "framework/util/NationalCode.h"

#include <QStringList>

#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

constexpr int BarcodeLength = 13;

struct ValidationResults {
    QString message;
    CodeErrorRange range;
    bool newSeriesAccepted = false;
};

ValidationResults& Results() {
    static ValidationResults results;
    return results;
}

int DigitAt(const QString& text, int index) {
    const int value = text.at(index).digitValue();
    return value < 0 ? 0 : value;
}

// The first six characters when they are all digits.
bool SixDigits(const QString& code) {
    return code.size() >= 6 && IsAllDigits(code.left(6));
}

// The comma-separated prefixes, split again only when the settings text changes.
const QStringList& PrefixPieces(const QString& prefixes) {
    static QString splitFrom;
    static QStringList pieces;
    if (prefixes != splitFrom) {
        splitFrom = prefixes;
        // SkipEmptyParts keeps a doubled or trailing comma from adding an empty prefix, which
        // every code would start with.
        pieces = prefixes.split(u',', Qt::SkipEmptyParts);
    }
    return pieces;
}

void Fail(const QString& message, int start, int length) {
    Results().message = message;
    Results().range = {start, length};
}

// The D.C.V. reached after the six digits and, with UseSeparator, the separator before it, for
// a code of 7 or 8 characters. Coding modes 1 and 2 share these rules.
bool ValidateCheckedForm(const QString& text, int length, const QString& info) {
    const TGlobalCodigo& settings = GlobalCodigo();
    const QChar dcv = CheckDigitDCV(text.left(6));
    if (length == 7) {
        if (text.at(6) == dcv)
            return true;
        Fail(u"El 7º dígito (D.C.V.) no es correcto."_s + info, 6, 1);
        return false;
    }
    // With a separator, both the separator and the D.C.V. are checked, so both faults can be
    // reported at once.
    if (length == 8 && settings.UseSeparator) {
        bool valid = true;
        if (text.at(6) != settings.Separator) {
            Fail(u"El 7º dígito difiere del separador "_s + QuotedSQL(QString(settings.Separator)) +
                     u" especificado en parámetros"_s,
                 6, 1);
            valid = false;
        }
        if (text.at(7) != dcv) {
            const QString message = u"El 8º dígito (D.C.V.) no es correcto."_s + info;
            if (valid)
                Fail(message, 7, 1);
            else
                Fail(Results().message + CR + message, 6, 2);
            valid = false;
        }
        return valid;
    }
    // Any other length, such as 8 without UseSeparator, or 9, fails over the whole text.
    Fail(u"La longitud del código introducido "_s + QuotedSQL(text) + u" es incorrecta."_s, 0,
         length);
    return false;
}

bool ValidateForm(const QString& original, const QString& text) {
    const TGlobalCodigo& settings = GlobalCodigo();
    const int length = int(text.size());
    // ValidateCode has already passed lengths of 5 or less, so left(6) holds six characters. Some
    // failure ranges use the size of the untrimmed original.
    if (!IsAllDigits(text.left(6))) {
        Fail(u"Los primeros 6 digitos deben ser numéricos."_s, 0, int(original.size()));
        return false;
    }
    const QString info = CR + u"El valor correcto del D.C.V. es "_s +
                         QuotedSQL(QString(CheckDigitDCV(text.left(6)))) + CR +
                         u"La presentación completa del código introducido es: "_s +
                         QuotedSQL(ScreenCode(text));
    switch (settings.CodingMode) {
        case 1:
            // Mode 1 applies to every code, prefixed or not. Six digits alone pass, and 7 or 8
            // characters must carry a correct D.C.V.
            return length == 6 || ValidateCheckedForm(text, length, info);
        case 2:
            // In mode 2 a code without a coded prefix must be exactly six digits, and one with a
            // prefix must carry the D.C.V.
            if (!HasCodedPrefix(text)) {
                if (length == 6)
                    return true;
                Fail(u"La longitud del código debe ser 6."_s, 0, length);
                return false;
            }
            if (length == 6) {
                Fail(u"La longitud del código introducido debe ser 7."_s, 0, length);
                return false;
            }
            if (length == 7 || (length == 8 && settings.UseSeparator))
                return ValidateCheckedForm(text, length, info);
            Fail(u"La longitud del código debe ser 7."_s, 0, length);
            return false;
        default:
            if (length == 6)
                return true;
            Fail(u"La longitud del código debe ser 6"_s, 0, int(original.size()));
            return false;
    }
}

// The older convention: the sixth digit checks the first five.
bool ValidateOldCheck(const QString& text, const NewSeriesQuestion& askNewSeries) {
    const TGlobalCodigo& settings = GlobalCodigo();
    // This is reached only when the first character is in OldCheckFirstChars, so CheckDigitDC
    // computes the Luhn digit here.
    if (text.at(5) == CheckDigitDC(text))
        return true;
    switch (settings.NewSeriesMode) {
        case 1:
            Results().newSeriesAccepted = true;
            return true;
        case 2: {
            const QString screen = QuotedSQL(ScreenCode(text));
            const QString question =
                u"El 6º dígito (D.C.) no cumple la restricción que imponía la norma 5+D.C."_s + CR +
                u"Este código ("_s + text +
                u") corresponde a la NUEVA SERIE de códigos 6 + (D.C.V.)"_s + CR +
                u"La presentación completa del código introducido es: "_s + screen + CR + CR +
                u"Por favor, verifique que dicho código es correcto."_s + CR + CR +
                u"¿ Desea aceptar el código "_s + screen + u" como válido ?"_s;
            // An empty question callback counts as a refusal.
            const bool accepted =
                askNewSeries && askNewSeries(u"Aviso Nueva Codificación"_s, question);
            Results().newSeriesAccepted = accepted;
            if (!accepted)
                Fail(QString(), 5, 1);
            return accepted;
        }
        default:
            Fail(
                u"El 6º dígito (D.C.) no cumple la norma 5+1."_s + CR +
                    u"Si no desea este control de codificación, cámbielo en Parámetros de Codificación 6+1"_s,
                5, 1);
            return false;
    }
}

}  // namespace

TGlobalCodigo& GlobalCodigo() {
    static TGlobalCodigo settings;
    return settings;
}

QChar CheckDigitDCV(const QString& six) {
    // Example: "123456" gives 27+1+6+3+12+5+18 = 72, so the D.C.V. is 8.
    int sum = 27;
    for (int i = 0; i < 6 && i < six.size(); ++i)
        sum += (i % 2 == 0 ? 1 : 3) * DigitAt(six, i);
    // The outer % 10 turns a remainder of 0 into digit 0 rather than 10.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

QChar CheckDigitDC(const QString& code) {
    // Outside the listed first characters the code's own sixth character is returned, so a
    // comparison with it always matches.
    if (code.isEmpty() || !GlobalCodigo().OldCheckFirstChars.contains(code.at(0)))
        return code.size() >= 6 ? code.at(5) : QChar();
    int sum = 0;
    for (int i = 0; i < 5 && i < code.size(); ++i) {
        int value = DigitAt(code, i);
        // The 1st, 3rd and 5th digits are doubled, and a doubled value over 9 becomes its digit
        // sum (14 gives 5). For example, "12345" sums to 15, so its D.C. is 5.
        if (i % 2 == 0) {
            value *= 2;
            if (value >= 10)
                value = value % 10 + 1;
        }
        sum += value;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool HasCodedPrefix(const QString& code) {
    if (code.isEmpty())
        return false;
    const QString& prefixes = GlobalCodigo().CodedPrefixes;
    // Without a comma, each character of CodedPrefixes is a possible first character. An empty
    // setting marks no code as prefixed.
    if (!prefixes.contains(u','))
        return prefixes.contains(code.at(0));
    for (const QString& prefix : PrefixPieces(prefixes)) {
        if (code.startsWith(prefix))
            return true;
    }
    return false;
}

QString CodeForm(const QString& code, int mode) {
    // Longer codes are cut to six characters, so a typed D.C.V. is dropped and computed again.
    if (code.size() <= 5)
        return code;
    const QString six = code.left(6);
    if (!SixDigits(six) || !HasCodedPrefix(six))
        return six;
    switch (mode) {
        case 1:
            // Example: a prefixed "123456" with DisplaySeparator "." shows as "123456.8".
            return six + GlobalCodigo().DisplaySeparator + CheckDigitDCV(six);
        case 2:
            return six + CheckDigitDCV(six);
        default:
            return six;
    }
}

QString StoredCodeForm(const QString& code, int mode) {
    if (code.size() <= 5)
        return code;
    const QString six = code.left(6);
    // Unlike CodeForm, it does not require six digits, and it adds Separator only when
    // UseSeparator is set.
    if (!HasCodedPrefix(six) || (mode != 1 && mode != 2))
        return six;
    const TGlobalCodigo& settings = GlobalCodigo();
    return settings.UseSeparator ? six + settings.Separator + CheckDigitDCV(six)
                                 : six + CheckDigitDCV(six);
}

QString CodeForStorage(const QString& text) {
    return text.size() > 12 ? text : StoredCodeForm(text, GlobalCodigo().CodingMode);
}

QString ScreenCode(const QString& code) {
    return CodeForm(code, GlobalCodigo().ScreenMode);
}

QString ReportCode(const QString& code) {
    return CodeForm(code, GlobalCodigo().ReportMode);
}

bool ScreenFormOn() {
    return GlobalCodigo().ScreenMode != 0;
}

bool ReportFormOn() {
    return GlobalCodigo().ReportMode != 0;
}

bool CodingOn() {
    return GlobalCodigo().CodingMode != 0 || GlobalCodigo().NewSeriesMode != 0;
}

int ReportCodeLength() {
    switch (GlobalCodigo().ReportMode) {
        case 1:
            return 8;
        case 2:
            return 7;
        default:
            return 6;
    }
}

int CodedLength(const QString& text) {
    if (text.isEmpty() || !HasCodedPrefix(text))
        return 6;
    const TGlobalCodigo& settings = GlobalCodigo();
    // Example: a prefixed code under mode 2 with a separator is typed in 8 characters.
    const int digits = settings.CodingMode == 1 || settings.CodingMode == 2 ? 7 : 6;
    return digits + (settings.UseSeparator ? 1 : 0);
}

bool ValidateCode(const QString& text, const NewSeriesQuestion& askNewSeries) {
    // The record is reset first, so the readers never report an earlier call's outcome.
    Results() = ValidationResults();
    const QString trimmed = text.trimmed();
    const int length = int(trimmed.size());
    // Short texts, including empty ones, and 13-character texts pass with no message.
    if (length <= 5 || length == BarcodeLength)
        return true;

    bool valid = ValidateForm(text, trimmed);
    if (valid && GlobalCodigo().OldCheckFirstChars.contains(trimmed.at(0)))
        valid = ValidateOldCheck(trimmed, askNewSeries);
    if (!valid && !Results().message.isEmpty()) {
        Results().message =
            u"Código: "_s + QuotedSQL(text) + u" incorrecto."_s + CR + CR + Results().message;
    }
    return valid;
}

QString LastCodeMessage() {
    return Results().message;
}

CodeErrorRange LastCodeErrorRange() {
    return Results().range;
}

bool NewSeriesAccepted() {
    return Results().newSeriesAccepted;
}

}  // namespace fw::util
