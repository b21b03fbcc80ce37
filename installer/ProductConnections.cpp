/*
 * Lists the machines connected to the product's databases in one of two ways, chosen once in the
 * constructor. When the main alias's dialect provides a connections statement, the statement runs
 * on the master alias and each row's HOSTNAME is read. When the statement is empty, connecting is
 * skipped and the work-object registry is asked for the main alias's live hosts.
 */
#include "installer/ProductConnections.h"

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/db/WorkObjectRegistry.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

using fw::util::CR;

}  // namespace

ProductConnections::ProductConnections() {
    const QString mainAlias = fw::db::GlobalDataBase().MainAlias;
    const std::optional<fw::db::Alias> alias =
        fw::db::DatabaseSession::instance().findAlias(mainAlias);
    // An alias of no known engine is taken for the server's: the product's own is.
    const std::unique_ptr<fw::db::SqlDialect> dialect =
        fw::db::SqlDialect::forDriver(alias ? alias->driver() : u"MSSQL"_s);
    // A driver with no known dialect falls back to the MSSQL dialect's statement.
    m_statement = dialect ? dialect->productConnectionsQuery()
                          : fw::db::MssqlDialect().productConnectionsQuery();
}

int ProductConnections::Connect() {
    // With no statement there is nothing to query on the master alias, so connecting is skipped
    // and reported as done.
    if (m_statement.isEmpty())
        return fw::db::Connected;
    return fw::db::ConnectNamedDatabase(fw::db::MasterAliasName());
}

QStringList ProductConnections::Machines() const {
    if (m_statement.isEmpty())
        return fw::db::WorkObjectRegistry::forAlias(fw::db::GlobalDataBase().MainAlias).liveHosts();
    QStringList machines;
    const auto query = fw::db::OpenSQLOn(fw::db::MasterAliasName(), m_statement);
    fw::db::Dataset& rows = query->dataset();
    for (rows.first(); !rows.eof(); rows.next())
        machines << rows.value(u"HOSTNAME"_s).toString();
    return machines;
}

QString ProductConnections::MachineList(const QStringList& machines) {
    QString list;
    // Each name is quoted and ends its own line, including the last.
    for (const QString& machine : machines)
        list += fw::util::QuotedSQL(machine) + CR;
    return list;
}

}  // namespace pendrako
