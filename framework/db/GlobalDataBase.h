#pragma once

#include <QString>

namespace fw::db {

using namespace Qt::StringLiterals;

// The process-wide connection record shared by every database user.
struct TGlobalDataBase {
    QString MainAlias = u"RERARAZ"_s;
    QString CatalogAlias = u"BOT98"_s;
    QString ProductName = u"Korvella"_s;
    QString DefaultDatabase = u"Korvella"_s;
    QString SpareName = u"Korvella"_s;
    QString ServerName;
    QString UserName;
    QString Password;
    int PoolSize = 0;
    bool ReportConfigsEnabled = true;
    bool FixedCredentials = false;
};

TGlobalDataBase& GlobalDataBase();

// The product name, set back to "Korvella" wherever it is found empty.
QString ProductName();

}  // namespace fw::db
