#pragma once

#include <QtGlobal>

namespace fw::controls {

// Tells a bar-code scanner from typing: a scanner sends its keystrokes faster than anybody
// types. Keystrokes at most the scanner interval apart count as one burst; the fifth of a
// burst makes it scanner input.
class ScannerDetector {
public:
    enum class Keystroke {
        FirstOfBurst,     // the first keystroke, or one after a pause
        Typed,            // a fast one that is not (yet) scanner input
        Scanner,          // scanner input where the box takes it
        RefusedInAmount,  // scanner input into an amount, which takes none
    };

    // A keystroke at `nowMs` (any fixed origin); `takesScanner` for a box that reads bar codes.
    Keystroke press(qint64 nowMs, int intervalMs, bool takesScanner, bool amount);

    bool scannerMode() const { return m_scannerMode; }
    bool scannerInAmount() const { return m_scannerInAmount; }
    // Entering the box: no burst, no scanner input.
    void reset();
    // Refused scanner input was undone: the next keystroke starts a new burst.
    void abandonBurst();

private:
    int m_fastKeystrokes = 0;
    qint64 m_lastKeystroke = 0;
    bool m_scannerMode = false;
    bool m_scannerInAmount = false;
};

}  // namespace fw::controls
