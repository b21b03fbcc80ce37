/*
 * Derives an amount box's digit limits from its maximum length and checks a typed digit against
 * the limit on its side of the separator.
 */
#include "framework/controls/AmountInput.h"

#include <algorithm>

#include "framework/controls/TCharType.h"

namespace fw::controls {

namespace {

constexpr int DefaultAmountLength = 10;

int DigitCount(QStringView text) {
    return int(std::count_if(text.begin(), text.end(), IsAsciiDigit));
}

}  // namespace

AmountInput::AmountInput(int maximumLength, bool pesetas) {
    const int maximum = maximumLength > 0 ? maximumLength : DefaultAmountLength;
    if (pesetas) {
        m_allowedDecimals = 0;
        m_integerDigits = maximum;
        m_textLimit = maximum;
    } else {
        m_allowedDecimals = 2;
        // Euros reserve two decimals and one character for the separator: a limit of 10 gives 8
        // integer digits and a text limit of 11.
        m_integerDigits = maximum - 2;
        m_textLimit = maximum + 1;
    }
}

bool AmountInput::digitFits(const QString& text, int position, QChar digit, QChar separator) const {
    QString result = text;
    result.insert(position, digit);
    const qsizetype at = result.indexOf(separator);
    // A digit after the separator counts against the decimals; otherwise the integer part, or the
    // whole text, counts.
    if (at >= 0 && position > at)
        return DigitCount(QStringView(result).mid(at + 1)) <= m_allowedDecimals;
    return DigitCount(at < 0 ? QStringView(result) : QStringView(result).left(at)) <=
           m_integerDigits;
}

}  // namespace fw::controls
