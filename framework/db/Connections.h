#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace fw::db {

// Answers of the connect operations.
enum ConnectResult { Connected = 0, LoginCancelled = 1, ConnectFailed = 2 };

int ConnectAlias(const QString& alias, const QString& userName, const QString& password,
                 bool loginPrompt);
int ConnectNamedDatabase(const QString& name);
void ReleaseDatabase(const QString& name);
void CloseAllDatabases();
void ApplyLastLoginCredentials();
void ConfigureBDEDriver();
void DefineMSSQLAlias(const QString& alias, const QString& server, const QString& host,
                      const QString& database, const QString& user);
QString MasterAliasName();
QString GetAliasParam(const QString& alias, const QString& parameterName);
bool AliasHasServer(const QString& alias);
QString GetAliasServerName();
QString GetAliasUserName();
QString GetAliasDatabaseName();

// The parameter lines a connection is opened with, from the credentials of the shared record.
QStringList ConnectionParameterLines();

// The login window's flow, installed by the layer that has windows: it fills server, user and
// password and answers whether a login was confirmed. Without one, ConnectNamedDatabase answers
// LoginCancelled where a login would be asked for.
using LoginFlow = std::function<bool(QString& server, QString& user, QString& password)>;
void SetLoginFlow(LoginFlow flow);

// The program may name the server and the database as its first two command-line arguments.
// A library loaded by another program ignores its host's command line.
void SetCommandLineIgnored(bool ignored);
// Argument 1 (the server) or 2 (the database) when given and not an option ("-", "/" or "\"
// first); never once the command line is ignored.
std::optional<QString> CommandLineLoginArgument(int position);
bool HasCommandLineServer();

}  // namespace fw::db
