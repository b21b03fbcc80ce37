#include "installer/HasDotNet20.h"

#include "framework/settings/Registry.h"

namespace pendrako {

bool HasDotNet20() {
    fw::util::Registry registry(fw::util::RootKey::LocalMachine);
    return registry.openKeyReadOnly(QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework\\v2.0.50727"));
}

}  // namespace pendrako
