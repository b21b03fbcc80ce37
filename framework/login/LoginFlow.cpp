#include "framework/login/LoginFlow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "framework/db/Connections.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/forms/messages/WindowThread.h"
#include "framework/forms/platform/ApplicationRestart.h"
#include "framework/login/TFrLogin.h"

using namespace Qt::StringLiterals;

namespace fw::login {

namespace {

// The flow on the widget application's thread, where its window lives.
bool ShowLoginDialogHere(QString& server, QString& user, QString& password, bool restart,
                         bool force) {
    fw::db::TGlobalDataBase& record = fw::db::GlobalDataBase();
    bool valid = true;
    bool confirmed = false;

    TFrLogin window;
    QString skip;
    fw::db::ReadUserOrMachineValue(TFrLogin::LastLoginKey(), u"NoNextPrompt"_s, skip);
    const bool skipOnce = skip == u"1"_s;
    window.setRestart(restart);

    if (!force && fw::db::AliasHasServer(record.MainAlias)) {
        if (!skipOnce && !window.CBNoMostrar()->isChecked()) {
            confirmed = window.ShowModal();
        } else {
            if (skipOnce)
                fw::db::WriteUserValue(TFrLogin::LastLoginKey(), u"NoNextPrompt"_s, u"0"_s);
            valid = window.EnsureDatabaseExists(window.EdBaseDatos()->text(),
                                                window.EdUsuario()->text(),
                                                window.EdPassWord()->text());
            confirmed = true;
        }
    } else {
        confirmed = window.ShowModal();
    }

    if (valid) {
        server = TFrLogin::ServerNameOf(window.EdServerName()->text());
        user = window.EdUsuario()->text();
        password = window.EdPassWord()->text();
        // A window accepted has applied the login already; applying it twice would give a
        // user without rights the same warning twice.
        if (confirmed && !window.accepted())
            window.ApplyLogin(false);
    } else {
        server.clear();
    }
    if (restart && confirmed)
        fw::forms::RestartApplication();
    return confirmed;
}

}  // namespace

bool ShowLoginDialog(QString& server, QString& user, QString& password, bool restart, bool force) {
    fw::db::TGlobalDataBase& record = fw::db::GlobalDataBase();
    if (record.ProductName.isEmpty())
        record.ProductName = u"Korvella"_s;
    // The window's controls need a widget application; a process without one has no login.
    if (fw::forms::WindowThread::Application() == nullptr)
        return false;
    bool confirmed = false;
    const fw::forms::WindowThread::Outcome outcome = fw::forms::WindowThread::Run(
        u"Conexión con Base de Datos"_s,
        [&] { confirmed = ShowLoginDialogHere(server, user, password, restart, force); });
    // A login nobody could see is not confirmed: the stored login and the aliases are never
    // rewritten without the user.
    return outcome == fw::forms::WindowThread::Outcome::Shown && confirmed;
}

void InstallLoginFlow() {
    fw::db::SetLoginFlow([](QString& server, QString& user, QString& password) {
        return ShowLoginDialog(server, user, password, false, false);
    });
}

}  // namespace fw::login
