/*
 * Lays out a fixed 318 by 86 progress window with absolute child geometry and fills it from a
 * tracker it only reads. The tracker reference must stay valid for the window's whole life;
 * showProgress copies its header, position, foot and percentage into the widgets and repaints.
 */
#include "framework/forms/feedback/TFrBar.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "framework/forms/feedback/ProgressTracker.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

constexpr int PercentageRight = 309;
constexpr int LabelPointSize = 8;

}  // namespace

TFrBar::TFrBar(const ProgressTracker& tracker, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_tracker(tracker),
      m_pnBar(new QFrame(this)),
      m_lbHeader(new QLabel(m_pnBar)),
      m_pb(new QProgressBar(m_pnBar)),
      m_lbFoot(new QLabel(m_pnBar)),
      m_lbPorcen(new QLabel(m_pnBar)) {
    setObjectName(u"FrBar"_s);
    // Closing this window never ends the application, even when it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window the user works in keeps the focus, and stays the one others centre over.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(225.0 / 255.0);
    QFont windowFont = font();
    windowFont.setPointSize(LabelPointSize);
    setFont(windowFont);
    setFixedSize(318, 86);

    m_pnBar->setObjectName(u"PnBar"_s);
    m_pnBar->setFrameShape(QFrame::NoFrame);
    m_pnBar->setGeometry(rect());

    // Measured after the 8-point font is set, which the labels inherit, so both text lines get
    // this height.
    const int lineHeight = m_lbHeader->sizeHint().height();
    m_lbHeader->setObjectName(u"LbHeader"_s);
    m_lbHeader->setGeometry(7, 11, 295, lineHeight);
    m_pb->setObjectName(u"PB"_s);
    m_pb->setGeometry(6, 27, 306, 17);
    m_pb->setTextVisible(false);
    m_lbFoot->setObjectName(u"LbFoot"_s);
    m_lbFoot->setGeometry(7, 49, 250, lineHeight);
    m_lbPorcen->setObjectName(u"LBPorcen"_s);
    m_lbPorcen->setAlignment(Qt::AlignRight | Qt::AlignTop);
    showProgress();
}

void TFrBar::showProgress() {
    m_lbHeader->setText(m_tracker.header());
    // A bar with nothing to do is drawn full rather than as a busy indicator.
    if (m_tracker.maximum() == 0) {
        m_pb->setRange(0, 1);
        m_pb->setValue(1);
    } else {
        m_pb->setRange(0, m_tracker.maximum());
        m_pb->setValue(m_tracker.position());
    }
    m_lbFoot->setText(m_tracker.footText());
    // The label is measured and moved only when its text changes; its left edge is PercentageRight
    // minus its width, so an 80-pixel text starts at 229 and ends at 309.
    if (m_lbPorcen->text() != m_tracker.percentageText()) {
        m_lbPorcen->setText(m_tracker.percentageText());
        const QSize size = m_lbPorcen->sizeHint();
        m_lbPorcen->setGeometry(PercentageRight - size.width(), 49, size.width(), size.height());
    }
    repaint();
}

}  // namespace fw::forms
