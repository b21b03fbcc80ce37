#pragma once

#include <QFrame>
#include <QImage>
#include <memory>

namespace fw::forms {

class SplashAnimation;

// The sunken panel of the status splash. It runs the animation over its inner area and paints
// the latest frame.
class TSplashPanel : public QFrame {
    Q_OBJECT

public:
    explicit TSplashPanel(QWidget* parent = nullptr);
    ~TSplashPanel() override;

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animation != nullptr; }

    // The area the bar moves in: the panel shrunk by twice its bevel on every side.
    QRect drawingRect() const;
    QImage lastFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<SplashAnimation> m_animation;
    QImage m_frame;
};

}  // namespace fw::forms
