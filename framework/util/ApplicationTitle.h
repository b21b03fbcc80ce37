#pragma once

#include <QString>

namespace fw::util {

// The program's own title, shown in messages that name the program. It is kept apart from Qt's
// application display name, which the X11 platform appends to every window title.
void SetApplicationTitle(const QString& title);
// The title set, else the application's name.
QString ApplicationTitle();

}  // namespace fw::util
