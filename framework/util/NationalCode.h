#pragma once

#include <QChar>
#include <QColor>
#include <QString>
#include <functional>

namespace fw::util {

// How national codes are checked, typed and shown. The defaults switch every rule off: codes
// are shown as typed and no check digit is required.
struct TGlobalCodigo {
    // 0 no 6+1 control, 1 the 6+1 form is accepted, 2 it is required for prefixed codes.
    int CodingMode = 0;
    // A separator is typed between the six digits and the D.C.V.
    bool UseSeparator = false;
    QChar Separator = u'.';
    // Code form on screen and in reports: 0 six digits, 1 with separator and D.C.V., 2 with
    // D.C.V.
    int ScreenMode = 0;
    int ReportMode = 0;
    // The separator of the forms with mode 1.
    QChar DisplaySeparator = u'.';
    // The codes the 6+1 rules apply to: a set of first characters or, when it holds a ",", a
    // comma-separated list of prefixes.
    QString CodedPrefixes;
    // First characters of the codes whose sixth digit is a D.C. of the first five.
    QString OldCheckFirstChars;
    // A code failing the D.C. check: 0 refused, 1 accepted, 2 the user is asked.
    int NewSeriesMode = 0;
    // The check digit drawn in grids.
    QColor CheckDigitColour = QColor(0x80, 0x80, 0x80);
};

TGlobalCodigo& GlobalCodigo();

// The D.C.V. that follows the six digits: the EAN-13 check digit of 847000 and the six.
QChar CheckDigitDCV(const QString& six);
// The D.C. the sixth character must be (Luhn over the first five) when the code's first
// character is in OldCheckFirstChars; otherwise the code's own sixth character, or a null
// character for a shorter code.
QChar CheckDigitDC(const QString& code);
bool HasCodedPrefix(const QString& code);
// The code in the display form of `mode`; codes of five characters or fewer unchanged.
QString CodeForm(const QString& code, int mode);
// The code in the typed form the coding `mode` requires.
QString StoredCodeForm(const QString& code, int mode);
// A bar code (over 12 characters) unchanged, otherwise StoredCodeForm with CodingMode.
QString CodeForStorage(const QString& text);
QString ScreenCode(const QString& code);
QString ReportCode(const QString& code);
bool ScreenFormOn();
bool ReportFormOn();
bool CodingOn();
int ReportCodeLength();
// The length a complete code starting like `text` has when typed.
int CodedLength(const QString& text);

// Characters of the text ValidateCode found wrong, 0-based; -1 and -1 when none.
struct CodeErrorRange {
    int start = -1;
    int length = -1;
};

// Asks the user whether a code of the new series is accepted; true for yes.
using NewSeriesQuestion = std::function<bool(const QString& title, const QString& text)>;

// Checks a typed code against the settings and keeps the outcome for LastCodeMessage,
// LastCodeErrorRange and NewSeriesAccepted. `askNewSeries` is asked only with NewSeriesMode 2.
bool ValidateCode(const QString& text, const NewSeriesQuestion& askNewSeries);
QString LastCodeMessage();
CodeErrorRange LastCodeErrorRange();
bool NewSeriesAccepted();

}  // namespace fw::util
