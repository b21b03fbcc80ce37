#pragma once

#include <functional>

class QCoreApplication;

namespace fw::util {

// Code that needs a Qt application (database drivers are plugins, windows need widgets) asks
// for it here. A program makes its own at start and never needs a provider; the installer
// library, loaded into programs that may have none, makes one for the length of a call.
using ApplicationProvider = std::function<QCoreApplication*()>;

// Replaces the provider; an empty one makes nothing.
void SetApplicationProvider(ApplicationProvider provider);

// The running application, else the one the provider makes; nullptr when neither.
QCoreApplication* RequireApplication();

}  // namespace fw::util
