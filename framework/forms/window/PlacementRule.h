#pragma once

#include <QList>
#include <QRect>

namespace fw::forms {

// Where a window goes when its stored placement is applied: plain arithmetic on rectangles, so
// that every branch can be checked on numbers.
class PlacementRule {
public:
    // Qt has no multiple-document frames or children, so a window is of one of these two kinds.
    enum class Mode {
        // Reopens centred on a screen with its stored size.
        Centred,
        // Reopens where it was left, with its stored size.
        StoredBounds
    };

    struct Input {
        Mode mode = Mode::Centred;
        // The splash and login windows: always normal, centred on the screen nearest to where
        // the stored rectangle lies.
        bool followsMainWindow = false;
        QRect own;
        // Width and height below zero stand for the window's own.
        int left = 0;
        int top = 0;
        int width = -1;
        int height = -1;
        // 0 normal, 1 normal, 2 maximized; anything else leaves the window alone.
        int state = 0;
        bool anotherMaximized = false;
        // The screen of the application's main window, the primary one while there is none.
        QRect mainScreen;
        QList<QRect> screens;
    };

    struct Result {
        bool setBounds = false;
        QRect bounds;
        bool maximize = false;
    };

    static Result Apply(const Input& input);

    // The screen with the largest overlap with `rect`, else the closest one; a null rectangle
    // when there are no screens.
    static QRect NearestScreen(const QList<QRect>& screens, const QRect& rect);
    // `size` centred on `screen`, halves rounded toward zero.
    static QRect CenteredOn(const QRect& screen, const QSize& size);
    // A rectangle that lies off every screen, or is larger than its screen, brought onto the
    // nearest one; stored bounds from a screen arrangement that no longer exists must not leave
    // the window out of reach.
    static QRect KeptOnScreen(const QRect& bounds, const QList<QRect>& screens);
};

}  // namespace fw::forms
