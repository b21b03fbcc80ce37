/*
 * Connects named aliases through the database session. ConnectNamedDatabase runs the installed
 * login flow when no user is known, then calls ConnectAlias. ConnectAlias fills the global
 * record's credentials, completes them from the last login, builds the connection parameters from
 * the alias and opens the connection. Shared state is the global record, the session's alias store
 * and two function-local statics: the login flow and the flag that ignores the command line. The
 * remaining functions define aliases and read alias parameters or command-line login arguments.
 */
#include "framework/db/Connections.h"

#include <QCoreApplication>

#include "framework/db/Connection.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/SystemHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

const QString kLastLoginKey = u"\\SoftWare\\Delmaro\\Korvella\\Settings\\LastLogin"_s;

// User and password come from the global record, not from the alias. Example: "BUSY TIMEOUT=500"
// gives 500 ms, while "abc" or "-1" keeps the default of 3000.
ConnectionParameters parametersFor(const Alias& alias) {
    const TGlobalDataBase& record = GlobalDataBase();
    ConnectionParameters parameters;
    parameters.driver = alias.driver();
    parameters.serverName = alias.parameter(u"SERVER NAME"_s);
    parameters.databaseName = alias.parameter(u"DATABASE NAME"_s);
    parameters.hostName = alias.parameter(u"HOST NAME"_s);
    if (parameters.hostName.isEmpty())
        parameters.hostName = fw::util::LocalComputerName();
    for (const QString& line : ConnectionParameterLines()) {
        // 17 is the length of "APPLICATION NAME=", so mid answers only the value.
        if (line.startsWith(u"APPLICATION NAME="_s))
            parameters.applicationName = line.mid(17);
    }
    parameters.userName = record.UserName;
    parameters.password = record.Password;
    bool numeric = false;
    const int timeout = alias.parameter(u"BUSY TIMEOUT"_s).toInt(&numeric);
    if (numeric && timeout >= 0)
        parameters.busyTimeoutMs = timeout;
    return parameters;
}

LoginFlow& installedLoginFlow() {
    static LoginFlow flow;
    return flow;
}

bool& commandLineIgnored() {
    static bool ignored = false;
    return ignored;
}

// A value of only whitespace counts as missing; any other value is answered untrimmed.
QString mainAliasParameter(const QString& parameterName, const QString& fallback) {
    const QString value = GetAliasParam(GlobalDataBase().MainAlias, parameterName);
    return value.trimmed().isEmpty() ? fallback : value;
}

}  // namespace

QStringList ConnectionParameterLines() {
    const TGlobalDataBase& record = GlobalDataBase();
    QString application = ProductName();
    if (fw::util::IsRemoteSession())
        application += u"_(TS)"_s;
    // The password travels in these lines as plain text, alongside the user name.
    return {u"USER NAME="_s + record.UserName, u"PASSWORD="_s + record.Password,
            u"APPLICATION NAME="_s + application, u"BLOB SIZE=512"_s};
}

int ConnectAlias(const QString& alias, const QString& userName, const QString& password,
                 bool loginPrompt) {
    // There is no engine login prompt on this platform: the login window takes its place.
    Q_UNUSED(loginPrompt);
    DatabaseSession& session = DatabaseSession::instance();
    // An alias that is already open answers Connected without touching the record's credentials.
    if (session.findDatabase(alias))
        return Connected;

    TGlobalDataBase& record = GlobalDataBase();
    record.UserName = userName;
    record.Password = password;
    // May replace the credentials just written, so the connection uses the record's values, not
    // necessarily the arguments.
    ApplyLastLoginCredentials();

    WaitCursor waitCursor;
    try {
        const std::optional<Alias> definition = session.findAlias(alias);
        if (!definition)
            throw DatabaseError(u"No existe el alias de base de datos \"%1\"."_s.arg(alias));
        // The database is added before open, so the catch can release it when open or
        // ConfigureSession fails. Errors that are not fw::Error pass through.
        session.addDatabase(alias, CreateConnection(alias, parametersFor(*definition)));
        session.findDatabase(alias)->connection().open();
        ConfigureSession(alias);
        return Connected;
    } catch (const fw::Error& error) {
        // A connection that failed to open is not kept: a later connect must try again.
        session.releaseDatabase(alias);
        PresentWarning(u"Conexión con Base de Datos"_s, error.message());
        return ConnectFailed;
    }
}

int ConnectNamedDatabase(const QString& name) {
    ConfigureBDEDriver();
    TGlobalDataBase& record = GlobalDataBase();
    // The login flow runs only when no user name is known; without a flow, or when it answers
    // false, the result is LoginCancelled.
    if (record.UserName.isEmpty()) {
        // Without the login window no login can be confirmed.
        const LoginFlow& flow = installedLoginFlow();
        if (!flow || !flow(record.ServerName, record.UserName, record.Password))
            return LoginCancelled;
    }
    // Even after a login, an empty server name fails without trying to connect.
    if (record.ServerName.isEmpty())
        return ConnectFailed;
    return ConnectAlias(name, record.UserName, record.Password, false);
}

void ReleaseDatabase(const QString& name) {
    DatabaseSession::instance().releaseDatabase(name);
}

void CloseAllDatabases() {
    DatabaseSession::instance().closeAll();
}

// Stored values are read only when credentials are not fixed, the password is empty and the user
// is empty or "sa". Example: user "ana" with no password stays unchanged. User "sa" reads the
// stored pair, and if no user is stored, the record falls back to "sa" with an empty password.
void ApplyLastLoginCredentials() {
    TGlobalDataBase& record = GlobalDataBase();
    if (record.FixedCredentials)
        return;
    if (!record.Password.isEmpty())
        return;
    if (!record.UserName.isEmpty() && record.UserName != u"sa"_s)
        return;
    ReadUserOrMachineValue(kLastLoginKey, u"UserName"_s, record.UserName);
    ReadUserOrMachineValue(kLastLoginKey, u"PassWord"_s, record.Password);
    if (record.UserName.isEmpty()) {
        record.UserName = u"sa"_s;
        record.Password.clear();
    }
}

void ConfigureBDEDriver() {
    const QString key = u"\\SoftWare\\Borland\\Database Engine\\Settings\\Drivers\\Mssql\\Init\\"_s;
    try {
        WriteSettingValue(key, u"MAX DBPROCESSES"_s, u"64"_s);
        WriteSettingValue(key, u"CONNECT TIMEOUT"_s, u"2"_s);
    } catch (const fw::Error&) {
        // Driver tuning only; a settings store that cannot be written changes nothing else.
    }
}

void DefineMSSQLAlias(const QString& alias, const QString& server, const QString& host,
                      const QString& database, const QString& user) {
    // All databases close first, so none keeps using the old definition.
    CloseAllDatabases();
    DatabaseSession& session = DatabaseSession::instance();
    // Removing before put moves the alias to the end of the list; put alone would replace it in
    // place.
    session.aliases().remove(alias);
    session.aliases().put(
        Alias{alias,
              {u"TYPE=MSSQL"_s, u"HOST NAME="_s + host, u"APPLICATION NAME="_s + ProductName(),
               u"SERVER NAME="_s + server, u"DATABASE NAME="_s + database, u"LANGDRIVER=DBWINUS0"_s,
               u"DATE MODE=1"_s, u"USER NAME="_s + user, u"TDS PACKET SIZE=4096"_s,
               u"ENABLE SCHEMA CACHE=FALSE"_s, u"MAX QUERY TIME=3600"_s}});
    // With a server given on the command line, the new definition stays in memory only.
    if (!HasCommandLineServer() && CanWriteMachineSettings())
        session.aliases().save();
}

void SetLoginFlow(LoginFlow flow) {
    installedLoginFlow() = std::move(flow);
}

void SetCommandLineIgnored(bool ignored) {
    commandLineIgnored() = ignored;
}

std::optional<QString> CommandLineLoginArgument(int position) {
    const QStringList arguments = QCoreApplication::arguments();
    // Position 0 is the program itself. Arguments starting with '-', '/' or '\' are options, not
    // login values. Example: "app srv1" answers "srv1" at position 1, while "app /x" answers
    // nothing.
    if (commandLineIgnored() || position < 1 || position >= arguments.size())
        return std::nullopt;
    const QString& argument = arguments.at(position);
    if (argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/')) ||
        argument.startsWith(QLatin1Char('\\')))
        return std::nullopt;
    return argument;
}

bool HasCommandLineServer() {
    return CommandLineLoginArgument(1).has_value();
}

QString MasterAliasName() {
    const QString& main = GlobalDataBase().MainAlias;
    // For any other main alias its name is appended: "Ventas" gives "MasterSQLVentas".
    return main == u"RERARAZ"_s ? u"MasterSQL"_s : u"MasterSQL"_s + main;
}

QString GetAliasParam(const QString& alias, const QString& parameterName) {
    const std::optional<Alias> definition = DatabaseSession::instance().aliases().find(alias);
    return definition ? definition->parameter(parameterName) : QString();
}

bool AliasHasServer(const QString& alias) {
    // A server name of only whitespace counts as none.
    return !GetAliasParam(alias, u"SERVER NAME"_s).trimmed().isEmpty();
}

QString GetAliasServerName() {
    return mainAliasParameter(u"SERVER NAME"_s, fw::util::LocalComputerName());
}

QString GetAliasUserName() {
    return mainAliasParameter(u"USER NAME"_s, u"sa"_s);
}

QString GetAliasDatabaseName() {
    return mainAliasParameter(u"DATABASE NAME"_s, u"Korvella"_s);
}

}  // namespace fw::db
