/*
 * Computes where a window goes from its stored placement, using integer rectangle arithmetic only.
 * Apply chooses bounds and a maximize flag from the mode and the stored state. It uses
 * NearestScreen to pick a screen and CenteredOn to place a size on it. Every rectangle it chooses
 * passes through KeptOnScreen last, so the window lands reachable on the current screens.
 */
#include "framework/forms/window/PlacementRule.h"

#include <algorithm>
#include <limits>

namespace fw::forms {

namespace {

qint64 OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // The area is multiplied in 64 bits so that large rectangles cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 SquaredDistance(const QRect& a, const QRect& b) {
    // The gap on each axis is zero when the ranges overlap. Since QRect::right() is left + width -
    // 1, a rectangle at left 100 beside one ending at 99 gives a gap of 1. Squaring keeps the
    // order without a square root.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

QRect PlacementRule::NearestScreen(const QList<QRect>& screens, const QRect& rect) {
    QRect best;
    qint64 bestOverlap = 0;
    for (const QRect& screen : screens) {
        const qint64 overlap = OverlapArea(screen, rect);
        // The strict comparison keeps the earlier screen in the list on a tie, here and in the
        // distance pass.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = screen;
        }
    }
    if (bestOverlap > 0) {
        return best;
    }
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 distance = SquaredDistance(screen, rect);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = screen;
        }
    }
    return best;
}

QRect PlacementRule::CenteredOn(const QRect& screen, const QSize& size) {
    return QRect(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 2, size.width(), size.height());
}

QRect PlacementRule::KeptOnScreen(const QRect& bounds, const QList<QRect>& screens) {
    const QRect screen = NearestScreen(screens, bounds);
    if (screen.isNull() || screen.contains(bounds)) {
        return bounds;
    }
    const int width = std::min(bounds.width(), screen.width());
    const int height = std::min(bounds.height(), screen.height());
    // The width is first limited to the screen's, so the clamp's upper bound is never below its
    // lower one. A screen (0,0,1920,1080) and bounds at left 1800 with width 400 give left 1520.
    const int left =
        std::clamp(bounds.left(), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(bounds.top(), screen.top(), screen.top() + screen.height() - height);
    return QRect(left, top, width, height);
}

PlacementRule::Result PlacementRule::Apply(const Input& input) {
    const int width = input.width < 0 ? input.own.width() : input.width;
    const int height = input.height < 0 ? input.own.height() : input.height;
    const QRect stored(input.left, input.top, width, height);
    Result result;

    if (input.mode == Mode::StoredBounds) {
        // A maximized window's own rectangle is moved onto the origin of the screen nearest the
        // stored one, so it maximizes there. Own (10,20,800,600) with a screen at (1920,0) gives
        // (1930,20,800,600).
        if (input.state == 2) {
            const QRect origin = NearestScreen(input.screens, stored);
            result.setBounds = true;
            result.bounds = input.own.translated(origin.topLeft());
            result.maximize = true;
        } else if (input.state == 0 || input.state == 1) {
            // Beside a maximized window this one is maximized too, and its stored bounds are not
            // set.
            if (input.anotherMaximized) {
                result.maximize = true;
            } else {
                result.setBounds = true;
                result.bounds = stored;
            }
        }
    } else {
        // A following window ignores the stored state and is always treated as normal.
        const int state = input.followsMainWindow ? 0 : input.state;
        if (state == 0 || state == 1) {
            const QRect screen =
                input.followsMainWindow ? NearestScreen(input.screens, stored) : input.mainScreen;
            result.setBounds = true;
            result.bounds = CenteredOn(screen, stored.size());
        } else if (state == 2) {
            result.setBounds = true;
            result.bounds = CenteredOn(input.mainScreen, input.own.size());
            result.maximize = true;
        }
    }
    if (result.setBounds) {
        result.bounds = KeptOnScreen(result.bounds, input.screens);
    }
    return result;
}

}  // namespace fw::forms
