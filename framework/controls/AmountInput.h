#pragma once

#include <QString>

namespace fw::controls {

// The digits an amount box takes while typing. Euros take two decimals and the integer digits
// that leave room for them and the separator; pesetas take whole units only.
class AmountInput {
public:
    AmountInput() = default;
    // `maximumLength`: the box's limit when the focus came, 0 for none (then ten characters).
    AmountInput(int maximumLength, bool pesetas);

    int allowedDecimals() const { return m_allowedDecimals; }
    int integerDigits() const { return m_integerDigits; }
    int textLimit() const { return m_textLimit; }

    // Whether `text` with the digit inserted at `position` keeps within the digits allowed on
    // the digit's side of the decimal separator `separator`.
    bool digitFits(const QString& text, int position, QChar digit, QChar separator) const;

private:
    int m_allowedDecimals = 0;
    int m_integerDigits = 0;
    int m_textLimit = 0;
};

}  // namespace fw::controls
