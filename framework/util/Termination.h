#pragma once

#include <csignal>

namespace fw::util {

// The termination signal the program was asked to end by, as every long loop and every wait
// below the program's own layer sees it: the program's signal handler notes it, and the loops
// and waits ask between their steps, since no event loop runs during them.
class Termination {
public:
    // Safe inside a signal handler.
    static void Note(int signal) noexcept { s_received = signal; }
    static void Clear() noexcept { s_received = 0; }
    // The signal received, 0 while none was.
    static int Received() noexcept { return s_received; }
    // Raises fw::InterruptedError once a signal was received.
    static void Check();

private:
    static volatile sig_atomic_t s_received;
};

}  // namespace fw::util
