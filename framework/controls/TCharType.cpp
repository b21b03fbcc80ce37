/*
 * Classifies characters for the coded edit box: which characters each TCharType accepts, which
 * types are numeric, and how an amount box turns its designed type into the shown currency's.
 * Digits and letters are ASCII only.
 */
#include "framework/controls/TCharType.h"

#include "framework/util/GlobalSettings.h"

namespace fw::controls {

bool CharTypeAccepts(TCharType type, QChar c) {
    // The separators are read from the global settings on every call.
    const QChar dateSeparator = fw::util::DateSeparator();
    const QChar timeSeparator = fw::util::TimeSeparator();
    switch (type) {
        case TCharType::ctInteger:
            return IsAsciiDigit(c) || c == u'+' || c == u'-';
        case TCharType::ctIntegerPositive:
            return IsAsciiDigit(c) || c == u'+';
        case TCharType::ctFloat:
            // Float types take both ',' and '.' whatever the configured decimal separator is.
            return IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u',' || c == u'.';
        case TCharType::ctFloatPositive:
            return IsAsciiDigit(c) || c == u'+' || c == u',' || c == u'.';
        case TCharType::ctAlpha:
            return IsAsciiLetter(c);
        case TCharType::ctAlphaNumeric:
            return IsAsciiDigit(c) || IsAsciiLetter(c);
        case TCharType::ctDate:
            return IsAsciiDigit(c) || c == u',' || c == u'-' || c == u'.' || c == dateSeparator;
        case TCharType::ctTime:
            return IsAsciiDigit(c) || c == timeSeparator;
        case TCharType::ctDateTime:
            return IsAsciiDigit(c) || c == u' ' || c == u',' || c == u'-' || c == u'.' ||
                   c == dateSeparator || c == timeSeparator;
        // ctAll and ctEAN accept any character; the return after the switch covers values outside
        // the enum.
        case TCharType::ctAll:
        case TCharType::ctEAN:
            return true;
    }
    return true;
}

bool IsNumericType(TCharType type) {
    return type == TCharType::ctInteger || type == TCharType::ctIntegerPositive ||
           type == TCharType::ctFloat || type == TCharType::ctFloatPositive;
}

bool IsFloatType(TCharType type) {
    return type == TCharType::ctFloat || type == TCharType::ctFloatPositive;
}

// Only the sign rule is kept: e.g. ctFloatPositive in pesetas gives ctIntegerPositive, and
// ctInteger in euros gives ctFloat; other types come back unchanged.
TCharType AmountCharType(TCharType type, bool pesetas) {
    switch (type) {
        case TCharType::ctInteger:
        case TCharType::ctFloat:
            return pesetas ? TCharType::ctInteger : TCharType::ctFloat;
        case TCharType::ctIntegerPositive:
        case TCharType::ctFloatPositive:
            return pesetas ? TCharType::ctIntegerPositive : TCharType::ctFloatPositive;
        default:
            return type;
    }
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace fw::controls
