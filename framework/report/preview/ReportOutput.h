#pragma once

namespace fw::report {

class TConfigSQR;

// Whether the system has a printer to print on.
bool PrintersInstalled();

// The built report of the controller on the system's printer. Without a printer, or when the
// printer fails, the user is told and nothing else happens.
void PrintBuiltReport(TConfigSQR& config);

// The built report of the controller in the preview window, returning once the window closes.
// The application's other windows are disabled meanwhile and come back, with the window that
// was active, however the preview ends.
void PreviewBuiltReport(TConfigSQR& config);

}  // namespace fw::report
