/*
 * Connects the fixture database under the main alias before each test and closes every database
 * after it. column() runs SQL through the session's helper and collects each row's first column as
 * text.
 */
#include "tests/support/ConnectedPharmacy.h"

#include "framework/db/Connections.h"
#include "framework/db/SqlHelpers.h"

using namespace Qt::StringLiterals;

namespace test {

void ConnectedPharmacy::SetUp() {
    // Failing to connect fails SetUp, so the test body does not run.
    ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
}

void ConnectedPharmacy::TearDown() {
    fw::db::CloseAllDatabases();
}

QStringList ConnectedPharmacy::column(const QString& sql) {
    QStringList values;
    const auto query = fw::db::OpenSQLText(sql);
    for (auto& data = query->dataset(); !data.eof(); data.next())
        values << data.value(0).toString();
    return values;
}

}  // namespace test
