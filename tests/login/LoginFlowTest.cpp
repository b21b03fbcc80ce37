/*
 * Exercises ShowLoginDialog and ConnectNamedDatabase with recording connections and a scripted
 * message responder in place of a real server and real dialogs. Each test sets up aliases and the
 * stored last login through the LoginTest fixture. It then checks which boxes were asked, which
 * SQL reached the master connection, what the flow put in its three output strings and what it
 * stored back. Outputs start as "<sin tocar>", so a test can tell a value the flow left alone from
 * one it cleared.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "framework/controls/TGroupButtons.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/login/LoginFlow.h"
#include "framework/login/TFrLogin.h"
#include "tests/login/LoginTesting.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;
namespace MessageAnswer = fw::forms::MessageAnswer;
using fw::login::ShowLoginDialog;

namespace {

const QString WindowTitle = u"Conexión con Base de Datos"_s;
// The one query the flow is expected to send to the master connection; connectMaster sets the
// count it returns.
const QString CountSql = u"Select Count(*) from SysDataBases Where Name='Korvella'"_s;

struct Outputs {
    QString server = u"<sin tocar>"_s;
    QString user = u"<sin tocar>"_s;
    QString password = u"<sin tocar>"_s;
};

class LoginFlow : public test::LoginTest {
protected:
    // The fourth argument is always false here; force is true only in the cases that want the
    // window even when the silent path would do.
    bool run(bool force = false) {
        return ShowLoginDialog(out.server, out.user, out.password, false, force);
    }
    Outputs out;
};

TEST_F(LoginFlow, AConfiguredAliasWithoutStoredLoginWorksSilently) {
    definePharmacyAliases();
    // A count of 1 answers the query as if the database exists.
    connectMaster(1);
    EXPECT_TRUE(run());
    EXPECT_TRUE(responder->requests.empty()) << boxTitles().join(u", "_s).toStdString();
    EXPECT_EQ(*sent, QStringList{CountSql});
    EXPECT_EQ(out.server, u"SRV"_s);
    EXPECT_EQ(out.user, u"sa"_s);
    EXPECT_EQ(out.password, QString());
    // The confirmed login is stored as the last one.
    EXPECT_EQ(storedUserValue(u"ServerName"_s), u"\\\\SRV"_s);
    EXPECT_EQ(storedUserValue(u"NoShowWindow"_s), u"1"_s);
    EXPECT_EQ(storedUserValue(u"SaveWindow"_s), u"1"_s);
}

TEST_F(LoginFlow, AStoredSkipIsUsedOnceAndReset) {
    definePharmacyAliases();
    storeLogin(u"NoShowWindow"_s, u"0"_s);
    // NoShowWindow 0 together with NoNextPrompt 1 skips the window once; the run resets
    // NoNextPrompt to 0.
    storeLogin(u"NoNextPrompt"_s, u"1"_s);
    connectMaster(1);
    EXPECT_TRUE(run());
    EXPECT_TRUE(responder->requests.empty());
    EXPECT_EQ(storedUserValue(u"NoNextPrompt"_s), u"0"_s);

    // The next time the window is there again; cancelling it confirms nothing.
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(run());
    EXPECT_EQ(boxTitles(), QStringList{WindowTitle});
    // Still only the first run's query: the cancelled window sent nothing.
    EXPECT_EQ(*sent, QStringList{CountSql});
}

TEST_F(LoginFlow, WithoutAServerOrWhenForcedTheWindowIsAsked) {
    struct Case {
        bool aliasHasServer;
        bool force;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // SetUp is called again by hand so each case starts with no aliases and no stored login;
        // the local responder takes the answers in place of the fixture's one.
        SetUp();
        test::ScopedResponder<> answered;
        // A server of a single space counts as no server, so the first case reaches the window
        // without force.
        definePharmacyAliases(c.aliasHasServer ? u"SRV"_s : u" "_s);
        storeLogin(u"ServerName"_s, u"\\\\ELEGIDO"_s);
        storeLogin(u"UserName"_s, u"maria"_s);
        storeLogin(u"PassWord"_s, u"secreta"_s);
        storeLogin(u"SaveWindow"_s, u"1"_s);
        answered->queueBoxAnswer(MessageAnswer::Cancel);
        out = Outputs{};
        EXPECT_FALSE(run(c.force));
        ASSERT_EQ(boxTitles(*answered), QStringList{WindowTitle});
        const fw::forms::MessageRequest& asked = answered->requests[0];
        // Lines are separated by carriage returns, and the server is shown without the backslashes
        // it was stored with.
        EXPECT_EQ(asked.text,
                  u"Servidor: ELEGIDO\rBase de Datos: Korvella\rInicio de sesión: maria"_s);
        EXPECT_EQ(asked.style,
                  fw::forms::MessageStyle::OkCancel | fw::forms::MessageStyle::IconQuestion);
        // Cancelled, the window still hands out what it shows.
        EXPECT_EQ(out.server, u"ELEGIDO"_s);
        EXPECT_EQ(out.user, u"maria"_s);
        EXPECT_EQ(out.password, u"secreta"_s);
        EXPECT_TRUE(sent->isEmpty());
    }
}

TEST_F(LoginFlow, WithoutAUsableLoginTheAnswerIsCancelEvenIfOkIsPressed) {
    // The stored server has no leading backslashes; with this login, pressing Ok still counts as
    // Cancel, because Cancel is the box's default answer.
    storeLogin(u"ServerName"_s, u"SIN-BARRAS"_s);
    storeLogin(u"UserName"_s, u"maria"_s);
    storeLogin(u"SaveWindow"_s, u"1"_s);
    responder->queueBoxAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(run());
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(fw::forms::DefaultAnswer(responder->requests[0].style), MessageAnswer::Cancel);
    EXPECT_TRUE(sent->isEmpty());
}

TEST_F(LoginFlow, AMissingDatabaseOnTheSilentPathConfirmsWithoutServer) {
    definePharmacyAliases();
    // A count of 0 answers as if the database is missing; the flow still confirms but clears the
    // server and leaves user and password untouched.
    connectMaster(0);
    bool confirmed = false;
    {
        test::NoMachineRights noMachineRights;
        confirmed = run();
    }
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(boxTitles(), QStringList{u"Creación de Base de Datos"_s});
    EXPECT_TRUE(out.server.isEmpty());
    EXPECT_EQ(out.user, u"<sin tocar>"_s);
    EXPECT_EQ(out.password, u"<sin tocar>"_s);
}

TEST_F(LoginFlow, AConfirmedWindowHandsOutTheLoginWarningOnceWithoutRights) {
    definePharmacyAliases(u" "_s);
    storeLogin(u"ServerName"_s, u"\\\\NUEVO"_s);
    storeLogin(u"UserName"_s, u"maria"_s);
    storeLogin(u"PassWord"_s, u"secreta"_s);
    storeLogin(u"SaveWindow"_s, u"1"_s);
    // Answering the "Atención" box first runs connectMaster(1), so the master query only gets its
    // answer after the warning has been shown.
    test::ScopedResponder<test::ServerAfterWarning> scripted([this] { connectMaster(1); });
    bool confirmed = false;
    {
        test::NoMachineRights noMachineRights;
        confirmed = run();
    }
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(boxTitles(*scripted), (QStringList{WindowTitle, u"Atención"_s}));
    EXPECT_EQ(*sent, QStringList{CountSql});
    EXPECT_EQ(out.server, u"NUEVO"_s);
    EXPECT_EQ(out.user, u"maria"_s);
    EXPECT_EQ(out.password, u"secreta"_s);
    EXPECT_EQ(storedUserValue(u"ServerName"_s), u"\\\\NUEVO"_s);
    // Without rights the aliases stay as they were.
    EXPECT_FALSE(fw::db::AliasHasServer(u"RERARAZ"_s));
}

TEST_F(LoginFlow, ConnectNamedDatabaseRunsTheFlowAndKeepsItsLogin) {
    definePharmacyAliases();
    // Before InstallLoginFlow, asking for the named database ends as LoginCancelled.
    EXPECT_EQ(fw::db::ConnectNamedDatabase(u"RERARAZ"_s), fw::db::LoginCancelled);

    fw::login::InstallLoginFlow();
    connectMaster(1);
    // The pharmacy connection shares the sent list, so sent holds the SQL of both connections.
    auto pharmacy = std::make_unique<test::RecordingConnection>(sent);
    fw::db::DatabaseSession::instance().addDatabase(u"RERARAZ"_s, std::move(pharmacy));
    EXPECT_EQ(fw::db::ConnectNamedDatabase(u"RERARAZ"_s), fw::db::Connected);
    const fw::db::TGlobalDataBase& record = fw::db::GlobalDataBase();
    EXPECT_EQ(record.ServerName, u"SRV"_s);
    EXPECT_EQ(record.UserName, u"sa"_s);
    EXPECT_EQ(record.Password, QString());
    EXPECT_EQ(*sent, QStringList{CountSql});

    // A missing database leaves no server: the connection is not tried.
    fw::db::GlobalDataBase() = fw::db::TGlobalDataBase{};
    connectMaster(0);
    test::NoMachineRights noMachineRights;
    EXPECT_EQ(fw::db::ConnectNamedDatabase(u"OTRA"_s), fw::db::ConnectFailed);
    EXPECT_TRUE(fw::db::GlobalDataBase().ServerName.isEmpty());
}

TEST_F(LoginFlow, TheRealWindowIsModalUntilCancelled) {
    // With nullptr in place of a recorder, the real dialogs are shown.
    test::ScopedResponder<> realWindows(nullptr);
    bool wasShown = false;
    // Runs inside the modal dialog's event loop: it finds the visible TFrLogin among the top-level
    // widgets, notes whether it is modal and presses its cancel button.
    QTimer::singleShot(0, [&wasShown] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<fw::login::TFrLogin*>(widget);
            if (window != nullptr && window->isVisible()) {
                wasShown = window->isModal();
                window->GroupButtons1()->button(fw::controls::TNavigateBtnText::nbtCancel)->click();
            }
        }
    });
    EXPECT_FALSE(run(true));
    EXPECT_TRUE(wasShown);
    // Even when cancelled, the server output is the alias server with two backslashes in front,
    // passed through ServerNameOf.
    EXPECT_EQ(out.server,
              fw::login::TFrLogin::ServerNameOf(u"\\\\"_s + fw::db::GetAliasServerName()));
}

}  // namespace
