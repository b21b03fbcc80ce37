#include "framework/forms/window/ModalLoop.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace fw::forms {

namespace {

// Ends the loop when the window stops being shown by the program or the user; a window that
// the platform hides on its own (minimized) still waits for its answer.
class ModalEnd : public QObject {
public:
    explicit ModalEnd(QEventLoop& loop) : m_loop(loop) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

}  // namespace

void RunModal(QWidget& window, const std::function<void()>& shown) {
    // Modality takes effect when the window is shown.
    window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (shown)
        shown();
    window.raise();
    window.activateWindow();
    if (!window.isVisible())
        return;
    QEventLoop loop;
    ModalEnd end(loop);
    const QPointer<QWidget> watched(&window);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.installEventFilter(&end);
    loop.exec();
    if (watched)
        watched->removeEventFilter(&end);
}

}  // namespace fw::forms
