/*
 * Works out whether this machine serves the main alias. It reduces the alias's server text to a
 * host with ServerHost, then matches that host against the local computer name with
 * NamesThisMachine. As a last resort, it resolves the local name to IPv4 and compares addresses.
 */
#include "installer/IsDatabaseServer.h"

#include "framework/db/Connections.h"
#include "framework/util/SystemHelpers.h"
#include "installer/IsIPv4Address.h"
#include "installer/ResolveIPv4.h"

using namespace Qt::StringLiterals;

namespace pendrako {

QString ServerHost(const QString& serverText) {
    QString host = serverText;
    // Removes every double backslash, not only a leading one; for example, \\srv01\SQLEXPRESS
    // becomes srv01\SQLEXPRESS, then SRV01.
    host.remove(u"\\\\"_s);
    const qsizetype instance = host.indexOf(u'\\');
    if (instance >= 0)
        host.truncate(instance);
    return host.toUpper();
}

bool NamesThisMachine(const QString& host, const QString& local) {
    if (host.compare(local, Qt::CaseInsensitive) == 0)
        return true;
    if (host.isEmpty() || IsIPv4Address(host))
        return false;
    const QString hostLabel = host.section(u'.', 0, 0);
    return !hostLabel.isEmpty() &&
           hostLabel.compare(local.section(u'.', 0, 0), Qt::CaseInsensitive) == 0;
}

bool IsDatabaseServer() {
    const QString host = ServerHost(fw::db::GetAliasServerName());
    const QString local = fw::util::LocalComputerName();
    if (NamesThisMachine(host, local))
        return true;
    return IsIPv4Address(host) && ResolveIPv4(local) == host;
}

}  // namespace pendrako
