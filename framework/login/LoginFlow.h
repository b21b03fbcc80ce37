#pragma once

#include <QString>

namespace fw::login {

// Decides whether the login window is shown, applies a confirmed login and hands out server (no
// leading "\\"), user and password; true when a login was confirmed. Once the pharmacy alias has
// a server and the user asked not to see the window again (or one skip was stored), the stored
// login is used without showing it; `force` always shows it. `restart` starts the program again
// after a confirmed login.
bool ShowLoginDialog(QString& server, QString& user, QString& password, bool restart, bool force);

// Makes the connections run the flow above (not forced, no restart) where a login is missing.
void InstallLoginFlow();

}  // namespace fw::login
