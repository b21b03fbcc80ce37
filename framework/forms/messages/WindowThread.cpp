#include "framework/forms/messages/WindowThread.h"

#include <QApplication>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

#include "framework/forms/messages/WidgetSupport.h"
#include "framework/util/ApplicationProvider.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

// One queued window: the asking thread waits for it to be taken up, then for it to end.
struct QueuedWindow {
    std::mutex mutex;
    std::condition_variable changed;
    bool taken = false;
    bool cancelled = false;
    bool done = false;
    std::exception_ptr failure;
};

// While the window is shown, the application's event loop does not end with it: a program
// without a visible window of its own would otherwise stop when the window closes.
void RunKeepingLoop(const std::function<void()>& work) {
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    struct Restore {
        bool quit;
        ~Restore() { QGuiApplication::setQuitOnLastWindowClosed(quit); }
    } restore{quitOnLast};
    work();
}

WindowThread::Outcome RunQueued(QApplication& application, const QString& title,
                                const std::function<void()>& work) {
    auto state = std::make_shared<QueuedWindow>();
    // The call goes through an object of the application's thread, so that a call given up
    // can be taken back out of its queue.
    auto* receiver = new QObject;
    receiver->moveToThread(application.thread());
    QMetaObject::invokeMethod(
        receiver,
        [state, &work] {
            {
                const std::lock_guard lock(state->mutex);
                if (state->cancelled)
                    return;
                state->taken = true;
            }
            state->changed.notify_all();
            try {
                RunKeepingLoop(work);
            } catch (...) {
                state->failure = std::current_exception();
            }
            {
                const std::lock_guard lock(state->mutex);
                state->done = true;
            }
            state->changed.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock lock(state->mutex);
    if (!state->changed.wait_for(lock, std::chrono::milliseconds(WindowThread::PickupMilliseconds),
                                 [&] { return state->taken; })) {
        state->cancelled = true;
        lock.unlock();
        QCoreApplication::removePostedEvents(receiver);
        receiver->deleteLater();
        const QString notice = title +
                               u": no se puede mostrar la ventana: el hilo de la aplicación "
                               "Qt no atiende su cola de eventos. Se responde sin ventana.\n"_s;
        std::fputs(notice.toUtf8().constData(), stderr);
        std::fflush(stderr);
        return WindowThread::Outcome::Unreachable;
    }
    state->changed.wait(lock, [&] { return state->done; });
    lock.unlock();
    receiver->deleteLater();
    if (state->failure)
        std::rethrow_exception(state->failure);
    return WindowThread::Outcome::Shown;
}

}  // namespace

QApplication* WindowThread::Application() {
    return qobject_cast<QApplication*>(fw::util::RequireApplication());
}

WindowThread::Outcome WindowThread::Run(const QString& title, const std::function<void()>& work) {
    QApplication* application = Application();
    if (application == nullptr)
        return Outcome::NoWindows;
    if (application->thread() != QThread::currentThread())
        return RunQueued(*application, title, work);
    work();
    return Outcome::Shown;
}

}  // namespace fw::forms
