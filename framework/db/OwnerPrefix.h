#pragma once

#include <QString>

namespace fw::db {

// The statement without the "dbo." owner before its object names. The pharmacy's SQL names
// some tables with their owner, as the server allows; the embedded engine has no owners and
// would take "dbo" for a database. Literals and quoted names are left alone.
QString WithoutOwnerPrefix(const QString& sql);

}  // namespace fw::db
