/*
 * Replaces the application's tool tips with a single label window. An application-wide HintFilter
 * catches each tool-tip event, creates or reparents the one TCHintWindow held in a guarded static
 * pointer, and calls ActivateHint. ActivateHint sizes the label to its text, picks the screen
 * under the point and moves the label in from that screen's bottom and right edges before showing
 * it. The same filter hides the window on the events that end a tool tip.
 */
#include "framework/forms/window/TCHintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>

#include "framework/forms/window/PlacementRule.h"
#include "framework/forms/window/WindowSettingsKeys.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

QPointer<TCHintWindow>& Instance() {
    // The pointer turns null when the window is deleted along with its owner, so the next tool tip
    // creates a new one.
    static QPointer<TCHintWindow> instance;
    return instance;
}

// Takes every tool tip of the application to the hint window, and hides it on the events that
// end a tool tip.
class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ToolTip: {
                if (!watched->isWidgetType()) {
                    return false;
                }
                const QString text = static_cast<QWidget*>(watched)->toolTip();
                if (text.isEmpty()) {
                    // A widget without a tool tip hides any hint still showing and lets the event
                    // go on as usual.
                    hide();
                    return false;
                }
                // Owned by the window it serves, which frees it when it goes.
                QWidget* owner = static_cast<QWidget*>(watched)->window();
                if (Instance() == nullptr) {
                    Instance() = new TCHintWindow(owner);
                } else if (Instance()->parentWidget() != owner) {
                    // The current flags are passed so it stays a tool-tip window, since
                    // reparenting without flags resets them.
                    Instance()->setParent(owner, Instance()->windowFlags());
                }
                Instance()->ActivateHint(
                    static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 20), text);
                // Consuming the event keeps Qt's own tool tip from showing as well.
                return true;
            }
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::WindowDeactivate:
                hide();
                // These events are only observed; returning false lets them reach their targets.
                return false;
            default:
                return false;
        }
    }

private:
    static void hide() {
        if (Instance() != nullptr) {
            Instance()->hide();
        }
    }
};

}  // namespace

TCHintWindow::TCHintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(u"CHintWindow"_s);
    // Showing the hint leaves the active window and keyboard focus where they are.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(1);
    setWordWrap(false);
}

QObject* TCHintWindow::InstallAsApplicationHint() {
    if (qApp == nullptr) {
        return nullptr;
    }
    auto* installed = new HintFilter;
    qApp->installEventFilter(installed);
    return installed;
}

TCHintWindow* TCHintWindow::Current() {
    return Instance();
}

QRect TCHintWindow::KeptOnScreen(const QRect& hint, const QRect& screen) {
    QRect kept = hint;
    if (hint.top() + hint.height() > screen.top() + screen.height()) {
        // The new top leaves 3 pixels to the screen's bottom edge, and the new left leaves 3
        // pixels to its right edge. A screen (0,0,1920,1080) and a hint (1850,1060,100,24) give
        // top 1053 and left 1817.
        kept.moveTop(screen.top() + screen.height() - hint.height() - 3);
    }
    if (hint.left() + hint.width() > screen.left() + screen.width()) {
        kept.moveLeft(screen.left() + screen.width() - 1 - hint.width() - 2);
    }
    return kept;
}

void TCHintWindow::ActivateHint(const QPoint& position, const QString& text) {
    setText(text);
    // The size is taken after setText, so it fits the new text.
    const QSize usual = sizeHint();
    const QRect wanted(position, QSize(usual.width(), usual.height() + ExtraHeight));
    const QRect screen = PlacementRule::NearestScreen(WindowSettingsKeys::CurrentScreens(),
                                                      QRect(position, QSize(1, 1)));
    setGeometry(screen.isNull() ? wanted : KeptOnScreen(wanted, screen));
    show();
    raise();
}

}  // namespace fw::forms
