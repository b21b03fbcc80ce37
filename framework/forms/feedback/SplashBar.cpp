/*
 * Moves the bar Step pixels per call, keeping it Width wide, and reverses it once its right end
 * passes width or its left end reaches 0.
 */
#include "framework/forms/feedback/SplashBar.h"

namespace fw::forms {

void SplashBar::advance(int width) {
    if (m_movingRight) {
        m_right += Step;
        m_left = m_right - Width;
        if (m_right > width) {
            m_right = width;
            m_movingRight = false;
        }
    } else {
        m_left -= Step;
        m_right = m_left + Width;
        if (m_left <= 0) {
            m_left = 0;
            m_movingRight = true;
        }
    }
}

}  // namespace fw::forms
