#pragma once

#include <QString>

namespace pendrako {

// The first IPv4 address the system's resolver knows for the host, in dotted form; empty when
// there is none.
QString ResolveIPv4(const QString& hostName);

}  // namespace pendrako
