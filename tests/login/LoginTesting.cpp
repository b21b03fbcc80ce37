/*
 * Implements the LoginTest fixture and its helpers. SetUp closes the databases and clears every
 * alias, the global database record and the stored last login under both the current user and the
 * default user, so each test starts from nothing. Tests then add aliases, stored values and the
 * master connection's answer, and sent collects the SQL. ServerAfterWarning and NoMachineRights
 * set up conditions for just one part of a test.
 */
#include "tests/login/LoginTesting.h"

#include "framework/db/AliasStore.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/login/TFrLogin.h"
#include "framework/settings/Registry.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;
using fw::util::RootKey;

namespace test {

namespace {

QString valueIn(RootKey root, const QString& key, const QString& name) {
    Registry registry(root);
    if (!registry.openKeyReadOnly(key) || !registry.valueExists(name))
        return u"<none>"_s;
    return registry.readString(name);
}

}  // namespace

void LoginTest::SetUp() {
    fw::db::CloseAllDatabases();
    fw::db::AliasStore& aliases = fw::db::DatabaseSession::instance().aliases();
    // Removes the first alias each time until none is left, which avoids iterating over the list
    // while it shrinks.
    while (!aliases.aliases().isEmpty())
        aliases.remove(aliases.aliases().first().name);
    fw::db::GlobalDataBase() = fw::db::TGlobalDataBase{};
    Registry().deleteKey(fw::login::TFrLogin::LastLoginKey());
    // The default user's copy lives under Users, at "\.DEFAULT" followed by the same key.
    Registry(RootKey::Users).deleteKey(u"\\.DEFAULT"_s + fw::login::TFrLogin::LastLoginKey());
}

void LoginTest::TearDown() {
    // An empty login flow undoes InstallLoginFlow before the databases are closed.
    fw::db::SetLoginFlow({});
    fw::db::CloseAllDatabases();
}

void LoginTest::definePharmacyAliases(const QString& server) {
    fw::db::AliasStore& aliases = fw::db::DatabaseSession::instance().aliases();
    // The given server follows "SERVER NAME=" unchanged, so " " yields an alias with a blank
    // server; both aliases share it and differ only in database name.
    const QString serverLine = u"SERVER NAME="_s + server;
    aliases.put({u"RERARAZ"_s,
                 {u"TYPE=MSSQL"_s, serverLine, u"DATABASE NAME=Korvella"_s, u"USER NAME=sa"_s}});
    aliases.put({u"MasterSQL"_s,
                 {u"TYPE=MSSQL"_s, serverLine, u"DATABASE NAME=Master"_s, u"USER NAME=sa"_s}});
}

void LoginTest::storeLogin(const QString& name, const QString& value) {
    fw::db::WriteUserValue(fw::login::TFrLogin::LastLoginKey(), name, value);
}

QString LoginTest::storedUserValue(const QString& name) {
    return valueIn(RootKey::CurrentUser, fw::login::TFrLogin::LastLoginKey(), name);
}

QString LoginTest::storedDefaultUserValue(const QString& name) {
    return valueIn(RootKey::Users, u"\\.DEFAULT"_s + fw::login::TFrLogin::LastLoginKey(), name);
}

RecordingConnection& LoginTest::connectMaster(int count) {
    // Serves the master alias with a recording connection that logs into sent, and queues one
    // result: a "Cuenta" column holding count.
    RecordingConnection& server = RecordingConnection::Serve(fw::db::MasterAliasName(), sent);
    server.results.push_back(RecordingConnection::column(u"Cuenta"_s, {count}));
    return server;
}

QStringList LoginTest::boxTitles(const fw::forms::RecordingResponder& answered) {
    QStringList titles;
    for (const fw::forms::MessageRequest& request : answered.requests)
        titles << request.title;
    return titles;
}

int ServerAfterWarning::answerBox(const fw::forms::MessageRequest& request) {
    // The extra step runs before the box is answered; the answer is then recorded as for any other
    // box.
    if (request.title == u"Atención"_s)
        m_connect();
    return RecordingResponder::answerBox(request);
}

NoMachineRights::NoMachineRights() {
    // Points the machine folder of m_settings at a path under the test root.
    m_settings.setMachineFolder(TestEnvironment::instance().root() + u"/sin/derechos"_s);
}

}  // namespace test
