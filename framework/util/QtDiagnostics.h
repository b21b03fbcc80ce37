#pragma once

namespace fw::util {

// Qt's own diagnostics: what a platform plug-in does not support, font fallbacks and the like.
// They are notes for Qt's developers, printed on every start by cron jobs, root shells, CI
// and the offscreen platform; the program speaks to its users through its own messages.
class QtDiagnostics {
public:
    // From now on Qt's debug, information and warning messages are dropped; critical and fatal
    // ones still reach standard error.
    static void KeepOnlyFailures();
};

}  // namespace fw::util
