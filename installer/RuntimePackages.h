#pragma once

#include <QString>

namespace pendrako {

// Puts the runtime package built for newer systems in place of the standard one in the program
// folder below the install folder: the standard one is deleted and, only when that worked, the
// other renamed to its name. Failures are left silent: the installation goes on either way.
void SwapRuntimePackage(const QString& installFolder);

}  // namespace pendrako
