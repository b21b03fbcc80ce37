/*
 * Applies the global code settings to national-code typing. It decides which character fits at
 * each position, and whether a text is a whole code, either when asked or as soon as its length
 * reaches a completing value.
 */
#include "framework/controls/NationalCodeInput.h"

#include "framework/controls/TCharType.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"

namespace fw::controls {

namespace {

constexpr int BarcodeLength = 13;

}  // namespace

bool NationalCodeInput::accepts(QChar c, int position) {
    if (position == 0)
        return IsAsciiDigit(c) || IsAsciiLetter(c);
    const fw::util::TGlobalCodigo& settings = fw::util::GlobalCodigo();
    return IsAsciiDigit(c) || (position == 6 && settings.UseSeparator && c == settings.Separator);
}

bool NationalCodeInput::complete(const QString& text) {
    const fw::util::TGlobalCodigo& settings = fw::util::GlobalCodigo();
    const int length = int(text.size());
    const int codedLength = fw::util::CodedLength(text);
    // Six characters make a whole code outright in mode 0. In mode 1 the sixth character must
    // equal CheckDigitDC of the text, unless NewSeriesAccepted() is true.
    if (length == 6) {
        if (settings.CodingMode == 0)
            return true;
        if (settings.CodingMode == 1 &&
            (fw::util::NewSeriesAccepted() || text.at(5) == fw::util::CheckDigitDC(text)))
            return true;
    }
    if (length != 6 && length == codedLength)
        return true;
    // With a separator in use, a text one character short of the coded length also counts,
    // provided its last character is a digit.
    return settings.UseSeparator && length == codedLength - 1 && length > 0 &&
           IsAsciiDigit(text.back());
}

bool NationalCodeInput::completesWhileTyping(const QString& text, bool scannerMode) {
    const int length = int(text.size());
    // A bar code being read is complete only at its full length, not when it passes the
    // length of a typed code.
    if (scannerMode)
        return length == BarcodeLength;
    const int mode = fw::util::GlobalCodigo().CodingMode;
    // Typing completes at six characters in mode 0, at six with a matching check digit in mode 1,
    // and at seven in modes 1 and 2.
    return (length == 6 && mode == 0) ||
           (length == 6 && mode == 1 && text.at(5) == fw::util::CheckDigitDC(text)) ||
           (length == 7 && (mode == 1 || mode == 2));
}

}  // namespace fw::controls
