#pragma once

#include <optional>

#include "declaration/CommandLine.h"

namespace quorvial {

class DeclarationSession;

// The declaration session without windows: every message goes to standard error and is answered
// with its default button; the rows can be written to a CSV file.
class HeadlessRun {
public:
    enum ExitStatus { Ready = 0, StartFailed = 1, UsageError = 2, OutputFailed = 3 };

    explicit HeadlessRun(CommandLine options) : m_options(std::move(options)) {}
    int run();

private:
    // Opens the session, narrows its rows and composes every output. Answers the exit status
    // when the run ends before anything is written; otherwise the session has closed and
    // `status` says how its outputs went.
    std::optional<int> runSession(int& status);
    // The filter boxes and the column criteria of the options; the exit status if they were
    // refused, with the session closed.
    std::optional<int> narrow(DeclarationSession& session) const;

    CommandLine m_options;
};

}  // namespace quorvial
