#pragma once

#include <QChar>

namespace fw::controls {

// The characters a coded edit box accepts (code 32 and above).
enum class TCharType {
    ctAll,
    ctInteger,
    ctIntegerPositive,
    ctFloat,
    ctFloatPositive,
    ctAlpha,
    ctAlphaNumeric,
    ctDate,
    ctTime,
    ctEAN,
    ctDateTime
};

bool CharTypeAccepts(TCharType type, QChar c);
// ctInteger to ctFloatPositive.
bool IsNumericType(TCharType type);
bool IsFloatType(TCharType type);
// Amounts in euros take decimals, in pesetas whole units, whatever the box was designed for.
TCharType AmountCharType(TCharType type, bool pesetas);
// Only 0-9: a box for numbers takes no other script's digits.
bool IsAsciiDigit(QChar c);
bool IsAsciiLetter(QChar c);

}  // namespace fw::controls
