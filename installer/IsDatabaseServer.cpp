#include "installer/IsDatabaseServer.h"

#include "framework/db/Connections.h"
#include "framework/util/SystemHelpers.h"
#include "installer/IsIPv4Address.h"
#include "installer/ResolveIPv4.h"

namespace pendrako {

QString ServerHost(const QString& serverText) {
    QString host = serverText;
    host.remove(QStringLiteral("\\\\"));
    const qsizetype instance = host.indexOf(u'\\');
    if (instance >= 0)
        host.truncate(instance);
    return host.toUpper();
}

bool IsDatabaseServer() {
    const QString host = ServerHost(fw::db::GetAliasServerName());
    const QString local = fw::util::LocalComputerName().toUpper();
    if (local == host)
        return true;
    return IsIPv4Address(host) && ResolveIPv4(local) == host;
}

}  // namespace pendrako
