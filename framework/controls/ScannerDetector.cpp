/*
 * Counts keystrokes that arrive within the interval after the previous one. press() reports each
 * keystroke's role; the fifth fast keystroke in a row turns on scanner mode, or marks the input as
 * refused in an amount box.
 */
#include "framework/controls/ScannerDetector.h"

namespace fw::controls {

namespace {

constexpr int FastKeystrokesForScanner = 5;

}  // namespace

ScannerDetector::Keystroke ScannerDetector::press(qint64 nowMs, int intervalMs, bool takesScanner,
                                                  bool amount) {
    // After reset() or abandonBurst() the count is 0, so the next keystroke is never fast,
    // whatever its time.
    const bool fast = m_fastKeystrokes > 0 && nowMs - m_lastKeystroke <= intervalMs;
    m_lastKeystroke = nowMs;
    if (!fast) {
        m_scannerInAmount = false;
        m_scannerMode = false;
        m_fastKeystrokes = 1;
        return Keystroke::FirstOfBurst;
    }
    // With intervalMs 30, keystrokes at 0, 20, 40, 60 and 80 ms count 1 to 5, and the one at 80 ms
    // is the first reported as scanner input.
    if (++m_fastKeystrokes < FastKeystrokesForScanner)
        return Keystroke::Typed;
    if (takesScanner) {
        m_scannerMode = true;
        return Keystroke::Scanner;
    }
    if (amount) {
        m_scannerInAmount = true;
        return Keystroke::RefusedInAmount;
    }
    return Keystroke::Typed;
}

void ScannerDetector::reset() {
    m_fastKeystrokes = 0;
    m_scannerMode = false;
    m_scannerInAmount = false;
}

void ScannerDetector::abandonBurst() {
    m_fastKeystrokes = 0;
    m_scannerInAmount = false;
}

}  // namespace fw::controls
