#pragma once

#include <QString>
#include <functional>

class QApplication;

namespace fw::forms {

// Windows come from the thread of the widget application only. A question asked on another
// thread (a program that calls the installer library from a worker) is shown there, queued,
// while the asking thread waits for its answer.
class WindowThread {
public:
    enum class Outcome {
        Shown,        // the work ran on the application's thread
        NoWindows,    // no widget application, or a headless process
        Unreachable,  // the application's thread runs no event loop: nothing was shown
    };

    // How long a queued window waits for the application's thread to take it up.
    static constexpr int PickupMilliseconds = 3000;

    // The widget application, the provider's when none runs; nullptr when there is none.
    static QApplication* Application();

    // Runs `work` (which shows a window and waits for its answer) on the application's thread:
    // at once when called there, else queued to it. Exceptions reach the caller. An
    // unreachable thread is reported on standard error under `title`, once per question.
    static Outcome Run(const QString& title, const std::function<void()>& work);
};

}  // namespace fw::forms
