#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace quorvial {

// While it lives, SIGTERM, SIGINT and SIGHUP ask the program to end its session instead of
// ending the process on the spot. The handler only notes the signal and writes to a pipe, all
// that is safe inside it; the event loop hears the pipe and emits requested(), and code that
// runs without the loop asks received(), as the framework's long loops and waits do
// (fw::util::Termination), until the instance ends. A second such signal ends the process at once,
// as if none were handled, for a program that cannot get back to its loop. A later instance takes
// the signals over until it ends.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The signal received, 0 while none was.
    static int received();
    // The status of a process ended by that signal, as shells report it.
    static int exitStatus() { return 128 + received(); }

signals:
    void requested(int signal);

private:
    void drain();

    std::array<int, 2> m_pipe{-1, -1};
    int m_previousPipe = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, 3> m_previous{};
};

}  // namespace quorvial
