/*
 * Answers only whether the version 2.0 registry key under the local machine root opens for
 * reading.
 */
#include "installer/HasDotNet20.h"

#include "framework/settings/Registry.h"

using namespace Qt::StringLiterals;

namespace pendrako {

bool HasDotNet20() {
    fw::util::Registry registry(fw::util::RootKey::LocalMachine);
    return registry.openKeyReadOnly(u"SOFTWARE\\Microsoft\\.NETFramework\\v2.0.50727"_s);
}

}  // namespace pendrako
