/*
 * A sunken frame that owns at most one SplashAnimation, sized to its inner area when started, and
 * paints the last frame it received over that area. Each frame is stored and only the inner area
 * is invalidated; stopping destroys the animation but keeps the frame on show.
 */
#include "framework/forms/feedback/TSplashPanel.h"

#include <QCoreApplication>
#include <QPainter>

#include "framework/forms/feedback/SplashAnimation.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

constexpr int BevelWidth = 2;
constexpr int FrameInterval = 100;

}  // namespace

TSplashPanel::TSplashPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(u"Panel1"_s);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BevelWidth);
}

TSplashPanel::~TSplashPanel() {
    stopAnimation();
}

QRect TSplashPanel::drawingRect() const {
    // A 100 by 30 panel gives a 92 by 22 area at (4, 4).
    const int inset = 2 * BevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TSplashPanel::startAnimation() {
    // A running animation keeps the size it started with, so taking a new size needs a stop and a
    // start.
    if (m_animation) {
        return;
    }
    SplashAnimation::Settings settings;
    settings.size = drawingRect().size();
    settings.background = palette().color(QPalette::Window);
    settings.frameInterval = FrameInterval;
    settings.firstColor = fw::util::GlobalColorEx().gradient1;
    settings.secondColor = fw::util::GlobalColorEx().gradient2;
    m_animation = std::make_unique<SplashAnimation>(settings);
    connect(m_animation.get(), &SplashAnimation::frameReady, this, [this](const QImage& frame) {
        m_frame = frame;
        update(drawingRect());
    });
    m_animation->start();
}

void TSplashPanel::stopAnimation() {
    if (!m_animation) {
        return;
    }
    m_animation.reset();
}

void TSplashPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!m_frame.isNull()) {
        QPainter painter(this);
        painter.drawImage(drawingRect().topLeft(), m_frame);
    }
}

}  // namespace fw::forms
