/*
 * Produces the splash bar's frames on a main-thread timer: each timeout advances the SplashBar
 * across the frame width and emits a freshly painted image. The timer first fires after 200 ms,
 * and nextFrame then switches it to the settings' frame interval.
 */
#include "framework/forms/feedback/SplashAnimation.h"

#include <algorithm>
#include <cmath>

#include "framework/forms/feedback/SplashBar.h"

namespace fw::forms {

namespace {

constexpr int FirstPause = 200;
constexpr double LightnessScale = 240.0;
constexpr double LightnessRaise = 100.0;
constexpr double LightnessLimit = 230.0;

}  // namespace

SplashAnimation::SplashAnimation(const Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_bar(std::make_unique<SplashBar>()) {
    connect(&m_timer, &QTimer::timeout, this, &SplashAnimation::nextFrame);
}

SplashAnimation::~SplashAnimation() = default;

void SplashAnimation::start() {
    m_timer.start(FirstPause);
}

void SplashAnimation::nextFrame() {
    m_timer.setInterval(m_settings.frameInterval);
    m_bar->advance(m_settings.size.width());
    emit frameReady(paintFrame(m_settings, *m_bar));
}

QColor SplashAnimation::lightened(const QColor& color) {
    const QColor hsl = color.toHsl();
    // Lightness is worked on a 0..240 scale: 0.25 becomes 60 + 100 = 160, about 0.67, while 0.6
    // gives 244 and is capped at 230.
    const double lightness =
        std::min(hsl.lightnessF() * LightnessScale + LightnessRaise, LightnessLimit);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness / LightnessScale)
        .toRgb();
}

QImage SplashAnimation::paintFrame(const Settings& settings, const SplashBar& bar) {
    QImage frame(settings.size, QImage::Format_RGB32);
    frame.fill(settings.background);
    const int left = std::max(bar.left(), 0);
    const int right = std::min(bar.right(), frame.width());
    const int height = frame.height();
    if (left >= right || height == 0) {
        return frame;
    }
    const QColor edge = lightened(settings.firstColor);
    const QColor& centre = settings.secondColor;
    const int middle = height / 2;
    for (int y = 0; y < height; ++y) {
        // Share of the middle colour: 1 on the middle row, 0 on the top and bottom rows.
        const int span = y <= middle ? middle : height - 1 - middle;
        // With a height of 20 the middle is row 10; rows above it divide by 10 and rows below it
        // by 9, so rows 0 and 19 both get share 0. A height of 1 gives the full middle colour.
        const double share = span == 0 ? 1.0 : 1.0 - double(std::abs(y - middle)) / span;
        const auto mix = [share](int from, int to) {
            return int(std::lround(from + (to - from) * share));
        };
        const QRgb colour = qRgb(mix(edge.red(), centre.red()), mix(edge.green(), centre.green()),
                                 mix(edge.blue(), centre.blue()));
        // Format_RGB32 rows hold 32-bit QRgb values, and left and right are already clipped to the
        // row.
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        std::fill(line + left, line + right, colour);
    }
    return frame;
}

}  // namespace fw::forms
