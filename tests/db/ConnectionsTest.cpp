/*
 * Exercises the connection layer: parsing and round-tripping alias definitions, connecting an
 * alias by name, reusing an open connection, completing credentials from the stored last login,
 * and building parameter lines and the ODBC connection string. Several tests write an AliasStore
 * and save it before connecting, and some then reload the session's aliases so its readers see the
 * saved store. Failing connects are wrapped in Warnings to check that exactly one warning is
 * shown. State is shared through the DatabaseSession singleton and the GlobalDataBase record,
 * which tests set directly before each call.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>

#include "framework/db/AliasStore.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/QtSqlConnection.h"
#include "framework/db/SettingsHelpers.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

namespace {

// Settings key under which the test stores the "UserName" and "PassWord" values that
// ApplyLastLoginCredentials reads back.
const QString kLastLogin = u"\\SoftWare\\Delmaro\\Korvella\\Settings\\LastLogin"_s;

// Captures every warning in the two lists for as long as it lives; the presenter lambda captures
// this, so the destructor must clear the presenter or a later warning would write into a destroyed
// object.
struct Warnings {
    Warnings() {
        SetWarningPresenter([this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
        });
    }
    ~Warnings() { SetWarningPresenter({}); }
    QStringList titles;
    QStringList texts;
};

}  // namespace

// Alias names match without regard to case, a repeated parameter keeps its last value, and the ';'
// comment line, CRLF endings and blank lines are all accepted.
TEST(AliasStore, ReadsWhatItWritesAndTheLastParameterLineWins) {
    AliasStore store = AliasStore::parse(
        u"; pharmacy\n[RERARAZ]\nTYPE=SQLITE\nDATABASE NAME=/a/b.db\r\nDATABASE NAME=/c/d.db\n\n"
        "[MasterSQL]\nTYPE=MSSQL\nSERVER NAME=SRV\n"_s);
    ASSERT_TRUE(store.contains(u"rerAraz"_s));
    EXPECT_EQ(store.find(u"RERARAZ"_s)->parameter(u"DATABASE NAME"_s), u"/c/d.db"_s);
    EXPECT_EQ(store.find(u"MasterSQL"_s)->driver(), u"MSSQL"_s);
    // Serialize, parse and serialize again must give identical text, so serialize writes nothing
    // that parse reads differently.
    const AliasStore again = AliasStore::parse(store.serialize());
    EXPECT_EQ(again.serialize(), store.serialize());
    EXPECT_EQ(again.aliases().size(), 2);
}

// Three failures: an SQLITE alias whose file does not exist, a PARADOX alias (no dialect exists
// for it), and an alias absent from the store; each must return ConnectFailed with one titled
// warning and leave no database registered.
TEST(Connections, AnUnknownDriverOrMissingFileFailsWithOneWarningAndNoConnectionLeft) {
    const QString folder = test::TestEnvironment::instance().machineDir();
    AliasStore store;
    store.put(Alias{u"RERARAZ"_s,
                    {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + QDir(folder).filePath(u"none.db"_s)}});
    store.put(Alias{u"OTRA"_s, {u"TYPE=PARADOX"_s}});
    ASSERT_TRUE(store.save());
    for (const QString& alias : {u"RERARAZ"_s, u"OTRA"_s, u"NINGUNA"_s}) {
        // Built inside the loop so the count checked below covers only this alias's attempt.
        Warnings warnings;
        EXPECT_EQ(ConnectAlias(alias, u"sa"_s, QString(), false), ConnectFailed);
        ASSERT_EQ(warnings.titles.size(), 1) << alias.toStdString();
        EXPECT_EQ(warnings.titles[0], u"Conexión con Base de Datos"_s);
        EXPECT_EQ(DatabaseSession::instance().findDatabase(alias), nullptr);
    }
    // SQLite normally creates a missing file on open; the failed connect must not leave none.db
    // behind.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u"none.db"_s)));
}

// Stored credentials fill in only the default login: user "sa" or empty with an empty password.
// Row 3 shows that a stored password alone is not taken when the stored user is empty, and rows 4
// and 5 show that another user or a given password is kept.
TEST(Connections, TheStoredLastLoginCompletesOnlyTheDefaultCredentials) {
    struct Case {
        const char* user;
        const char* password;
        const char* storedUser;
        const char* storedPassword;
        const char* expectedUser;
        const char* expectedPassword;
    };
    const Case cases[] = {
        {"sa", "", "farma", "clave", "farma", "clave"},
        {"", "", "farma", "clave", "farma", "clave"},
        {"sa", "", "", "clave", "sa", ""},
        {"otro", "", "farma", "clave", "otro", ""},
        {"sa", "secreto", "farma", "clave", "sa", "secreto"},
    };
    for (const Case& c : cases) {
        WriteUserValue(kLastLogin, u"UserName"_s, QString::fromUtf8(c.storedUser));
        WriteUserValue(kLastLogin, u"PassWord"_s, QString::fromUtf8(c.storedPassword));
        TGlobalDataBase& record = GlobalDataBase();
        record.UserName = QString::fromUtf8(c.user);
        record.Password = QString::fromUtf8(c.password);
        ApplyLastLoginCredentials();
        EXPECT_EQ(record.UserName, QString::fromUtf8(c.expectedUser))
            << c.user << "/" << c.storedUser;
        EXPECT_EQ(record.Password, QString::fromUtf8(c.expectedPassword))
            << c.user << "/" << c.storedUser;
    }
    // The last row left farma/clave stored, so without FixedCredentials "sa" would become "farma";
    // the flag keeps it.
    GlobalDataBase().FixedCredentials = true;
    GlobalDataBase().UserName = u"sa"_s;
    GlobalDataBase().Password.clear();
    ApplyLastLoginCredentials();
    EXPECT_EQ(GlobalDataBase().UserName, u"sa"_s);
}

// The fixture supplies the RERARAZ alias; the second call with other credentials must return the
// same Database, looked up in another case.
TEST(Connections, ASecondConnectReusesTheOpenConnection) {
    test::PharmacyFixture pharmacy;
    ASSERT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), Connected);
    Database* first = DatabaseSession::instance().findDatabase(u"RERARAZ"_s);
    // A marker value: if the reuse path rewrote the record from its user argument, the check two
    // lines below would fail.
    GlobalDataBase().UserName = u"sin cambios"_s;
    EXPECT_EQ(ConnectAlias(u"RERARAZ"_s, u"otro"_s, u"x"_s, false), Connected);
    EXPECT_EQ(DatabaseSession::instance().findDatabase(u"rerAraz"_s), first);
    EXPECT_EQ(GlobalDataBase().UserName, u"sin cambios"_s);
    ReleaseDatabase(u"RERARAZ"_s);
    EXPECT_EQ(DatabaseSession::instance().findDatabase(u"RERARAZ"_s), nullptr);
}

// With a connection open, defining an alias closes every connection and stores eleven lines in
// this exact order, built from the arguments alias, server, host, database and user.
TEST(Connections, DefiningAnAliasClosesConnectionsAndWritesTheElevenParameters) {
    test::PharmacyFixture pharmacy;
    ASSERT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), Connected);
    DefineMSSQLAlias(u"MasterSQL"_s, u"SERVIDOR"_s, u"PC1"_s, u"Master"_s, u"sa"_s);
    EXPECT_TRUE(DatabaseSession::instance().databaseNames().isEmpty());
    const auto alias = DatabaseSession::instance().aliases().find(u"MasterSQL"_s);
    ASSERT_TRUE(alias);
    EXPECT_EQ(
        alias->parameters,
        (QStringList{u"TYPE=MSSQL"_s, u"HOST NAME=PC1"_s, u"APPLICATION NAME=Korvella"_s,
                     u"SERVER NAME=SERVIDOR"_s, u"DATABASE NAME=Master"_s, u"LANGDRIVER=DBWINUS0"_s,
                     u"DATE MODE=1"_s, u"USER NAME=sa"_s, u"TDS PACKET SIZE=4096"_s,
                     u"ENABLE SCHEMA CACHE=FALSE"_s, u"MAX QUERY TIME=3600"_s}));
    EXPECT_EQ(MasterAliasName(), u"MasterSQL"_s);
    EXPECT_TRUE(AliasHasServer(u"MasterSQL"_s));
}

// A SERVER NAME of only blanks counts as no server, yet GetAliasServerName still returns a
// non-blank default; the user falls back to "sa", and an unknown alias yields a null string.
TEST(Connections, AliasReadersFallBackToTheDefaults) {
    AliasStore store;
    store.put(
        Alias{u"RERARAZ"_s, {u"TYPE=MSSQL"_s, u"SERVER NAME=  "_s, u"DATABASE NAME=Farmacia"_s}});
    ASSERT_TRUE(store.save());
    // Reloads so the session's readers see the store just saved.
    DatabaseSession::instance().reloadAliases();
    EXPECT_FALSE(AliasHasServer(u"RERARAZ"_s));
    EXPECT_FALSE(GetAliasServerName().trimmed().isEmpty());
    EXPECT_EQ(GetAliasUserName(), u"sa"_s);
    EXPECT_EQ(GetAliasDatabaseName(), u"Farmacia"_s);
    EXPECT_EQ(GetAliasParam(u"NINGUNA"_s, u"TYPE"_s), QString());
}

// Only the application line is matched by prefix, since it may carry more after the name.
TEST(Connections, ConnectionParametersCarryTheCredentialsAndTheApplicationName) {
    GlobalDataBase().UserName = u"farma"_s;
    GlobalDataBase().Password = u"clave"_s;
    const QStringList parameters = ConnectionParameterLines();
    ASSERT_EQ(parameters.size(), 4);
    EXPECT_EQ(parameters[0], u"USER NAME=farma"_s);
    EXPECT_EQ(parameters[1], u"PASSWORD=clave"_s);
    EXPECT_TRUE(parameters[2].startsWith(u"APPLICATION NAME=Korvella"_s));
    EXPECT_EQ(parameters[3], u"BLOB SIZE=512"_s);
}

// An empty user name returns LoginCancelled; with a user but no server name the result is
// ConnectFailed.
TEST(Connections, NamedDatabasesNeedAKnownLogin) {
    GlobalDataBase().UserName.clear();
    EXPECT_EQ(ConnectNamedDatabase(u"RERARAZ"_s), LoginCancelled);
    GlobalDataBase().UserName = u"sa"_s;
    GlobalDataBase().ServerName.clear();
    EXPECT_EQ(ConnectNamedDatabase(u"RERARAZ"_s), ConnectFailed);
}

// "host,port" is split into SERVER and PORT, every value is wrapped in braces, and a '}' inside a
// value is doubled, so "cla;ve}" becomes "{cla;ve}}}" and its ';' stays part of the password.
TEST(Connections, TheServerDriverSpeaksTds74InUtf8WithTheApplicationName) {
    ConnectionParameters parameters;
    parameters.serverName = u"127.0.0.1,1"_s;
    parameters.databaseName = u"Korvella"_s;
    parameters.userName = u"sa"_s;
    parameters.password = u"cla;ve}"_s;
    parameters.applicationName = u"Korvella"_s;
    parameters.hostName = u"MOSTRADOR1"_s;
    EXPECT_EQ(
        QtSqlConnection::odbcConnectionString(parameters),
        u"DRIVER={FreeTDS};SERVER={127.0.0.1};PORT={1};DATABASE={Korvella};UID={sa};"
        "PWD={cla;ve}}};APP={Korvella};WSID={MOSTRADOR1};TDS_Version=7.4;ClientCharset=UTF-8"_s);
}

// Port 1 on the loopback address refuses the connection; the one warning must carry a non-empty
// text.
TEST(Connections, AnUnreachableServerFailsWithOneWarning) {
    AliasStore store;
    store.put(Alias{u"RERARAZ"_s,
                    {u"TYPE=MSSQL"_s, u"SERVER NAME=127.0.0.1,1"_s, u"DATABASE NAME=Korvella"_s}});
    ASSERT_TRUE(store.save());
    DatabaseSession::instance().reloadAliases();
    Warnings warnings;
    EXPECT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), ConnectFailed);
    ASSERT_EQ(warnings.titles.size(), 1);
    EXPECT_FALSE(warnings.texts[0].isEmpty());
    EXPECT_EQ(DatabaseSession::instance().findDatabase(u"RERARAZ"_s), nullptr);
}

// SQLite itself would open a zero-length file as an empty database, yet both files must be refused
// with the "not a database" text and keep exactly their bytes.
TEST(Connections, AFileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("IdArticu;Descripcion\r\n578001;CLAMOXYL\r\n")},
    };
    const QString folder = test::TestEnvironment::instance().makeFolder(u"nodb"_s);
    for (const Case& c : cases) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        AliasStore store;
        store.put(Alias{u"RERARAZ"_s, {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + path}});
        ASSERT_TRUE(store.save());
        DatabaseSession::instance().reloadAliases();
        Warnings warnings;
        EXPECT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), ConnectFailed) << c.name;
        ASSERT_EQ(warnings.texts.size(), 1) << c.name;
        EXPECT_TRUE(warnings.texts[0].contains(u"no es una base de datos"_s))
            << warnings.texts[0].toStdString();
        EXPECT_EQ(DatabaseSession::instance().findDatabase(u"RERARAZ"_s), nullptr);
        // Reopening the file and comparing its bytes shows the failed connect wrote nothing to it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.content) << c.name;
        file.close();
    }
}
