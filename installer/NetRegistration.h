#pragma once

#include <QString>

namespace pendrako {

// Registers the product's .NET components by running the script of its program folder, when
// the framework they need is installed and the installer asks for it with "TRUE".
class NetRegistration {
public:
    static constexpr int WaitMilliseconds = 3000;

    // The script runs on its own; the fixed wait afterwards is all the waiting there is. A
    // script that cannot be started is reported with the system's error and the wait follows
    // all the same.
    static void Run(const QString& flag);
};

}  // namespace pendrako
