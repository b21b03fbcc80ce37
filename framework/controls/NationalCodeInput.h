#pragma once

#include <QString>

namespace fw::controls {

// The rules of an edit box holding a national code, on the process's code settings: which
// characters it takes and when the code typed is complete.
class NationalCodeInput {
public:
    // A digit or a letter first, digits after it, and at position 6 the separator when the
    // settings put one between the code and its check digit.
    static bool accepts(QChar c, int position);
    // Whether typed input (no bar code) is a whole code when it is completed.
    static bool complete(const QString& text);
    // Whether the text just reached the length at which a code completes by itself: a bar code
    // at its full length, a typed code at six or seven characters by the coding mode.
    static bool completesWhileTyping(const QString& text, bool scannerMode);
};

}  // namespace fw::controls
