#pragma once

namespace quorvial {

extern const char* const kApplicationTitle;

// Names the application and starts the framework: separators, script progress, the warning
// presenter and, for a headless run, the responder that answers every message.
void PrepareApplication(bool headless);

// The whole program: options, framework start-up, then the window or the headless session.
// Answers the process's exit status.
int RunQuorvial(int argc, char** argv);

}  // namespace quorvial
