#include "declaration/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "framework/util/Termination.h"

namespace quorvial {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t wakeUpPipe = -1;

void onSignal(int signal) {
    const int savedErrno = errno;
    // Noted where the framework's loops and waits look, so that they end too.
    fw::util::Termination::Note(signal);
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing else can be done here.
    [[maybe_unused]] const ssize_t written = ::write(wakeUpPipe, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent), m_previousPipe(wakeUpPipe) {
    fw::util::Termination::Clear();
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeUpPipe = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::drain);
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on; the handler's own action is the default again afterwards.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &m_previous[i]);
        // A signal ignored from the start stays ignored: nohup asks that of SIGHUP.
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    wakeUpPipe = m_previousPipe;
    // The request was for this run: the framework's loops must not see it after it.
    fw::util::Termination::Clear();
    m_notifier.reset();
    for (const int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

int TerminationSignals::received() {
    return fw::util::Termination::Received();
}

void TerminationSignals::drain() {
    char bytes[16];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (received() != 0)
        emit requested(received());
}

}  // namespace quorvial
