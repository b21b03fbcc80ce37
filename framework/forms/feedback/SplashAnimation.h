#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <memory>

namespace fw::forms {

class SplashBar;

// Moves the status splash's bar. Widgets can be painted only from the main thread, so the frames
// come from a timer there; the long work that the splash stands over lets them through with
// the pending paints (PaintPendingWindows).
class SplashAnimation : public QObject {
    Q_OBJECT

public:
    struct Settings {
        QSize size;
        QColor background;
        int frameInterval = 100;
        QColor firstColor;
        QColor secondColor;
    };

    explicit SplashAnimation(const Settings& settings, QObject* parent = nullptr);
    ~SplashAnimation() override;

    // The first frame follows a short pause, the others the frame interval.
    void start();

    // One frame: the background with the bar as a vertical gradient, the lightened first colour
    // at the top and bottom edges and the second colour on the middle row.
    static QImage paintFrame(const Settings& settings, const SplashBar& bar);
    // The first colour as the bar's edges show it: HSL lightness raised by 100 on a 0..240
    // scale, at most 230.
    static QColor lightened(const QColor& color);

signals:
    void frameReady(const QImage& frame);

private:
    void nextFrame();

    const Settings m_settings;
    std::unique_ptr<SplashBar> m_bar;
    QTimer m_timer;
};

}  // namespace fw::forms
