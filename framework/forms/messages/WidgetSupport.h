#pragma once

namespace fw::forms {

// True when windows can be shown: a QApplication runs, the caller is on its thread and the
// process was not declared headless. A headless run (QCoreApplication only, or a QApplication
// that only lays out report pages) or a call from another thread shows nothing.
bool WidgetsAvailable();

// A headless process may run a QApplication for fonts and page layout; its splash, progress
// and message windows still stay away.
void SetHeadless(bool headless);
bool HeadlessProcess();

}  // namespace fw::forms
