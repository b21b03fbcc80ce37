#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <stdexcept>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/WorkObjectRegistry.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/settings/Registry.h"
#include "framework/util/SystemHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "installer/ExportGuard.h"
#include "installer/InUseChecks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/RecordingResponder.h"

namespace MessageAnswer = fw::forms::MessageAnswer;
namespace MessageStyle = fw::forms::MessageStyle;
using pendrako::InUseChecks;
using test::RecordingConnection;

namespace {

using fw::util::CR;
const QString kStatement = QStringLiteral(
    "SELECT HOSTNAME,PROGRAM_NAME FROM MASTER..SYSPROCESSES A LEFT JOIN MASTER..SYSDATABASES B ON "
    "A.DBID =B.DBID WHERE A.PROGRAM_NAME = 'Korvella' AND B.NAME LIKE 'Korvella%' AND "
    "A.NT_USERNAME <> 'SYSTEM' group by hostname,program_name");

class InstallerChecks : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<fw::forms::RecordingResponder>();
        responder = recording.get();
        fw::forms::SetMessageResponder(std::move(recording));
    }
    void TearDown() override {
        fw::forms::SetMessageResponder(nullptr);
        fw::db::CloseAllDatabases();
        fw::db::DatabaseSession::instance().aliases().remove(QStringLiteral("RERARAZ"));
        fw::db::GlobalDataBase() = fw::db::TGlobalDataBase();
    }

    // The pharmacy on a server whose master database only records what it is sent, with a
    // login already made unless the test makes its own.
    RecordingConnection* onServer(bool loggedIn = true) {
        fw::db::DefineMSSQLAlias(QStringLiteral("RERARAZ"), QStringLiteral("SERVIDOR"),
                                 QStringLiteral("PC"), QStringLiteral("Korvella"),
                                 QStringLiteral("sa"));
        if (loggedIn) {
            fw::db::GlobalDataBase().ServerName = QStringLiteral("SERVIDOR");
            fw::db::GlobalDataBase().UserName = QStringLiteral("sa");
        }
        return &RecordingConnection::Serve(QStringLiteral("MasterSQL"), log);
    }

    fw::forms::RecordingResponder* responder = nullptr;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

}  // namespace

TEST_F(InstallerChecks, MachinesUsingTheServerAreListedUntilTheyLeave) {
    RecordingConnection* master = onServer();
    master->results.push_back(RecordingConnection::column(
        QStringLiteral("HOSTNAME"), {QStringLiteral("CAJA1"), QStringLiteral("D'ALMACÉN")}));
    master->results.push_back(RecordingConnection::column(QStringLiteral("HOSTNAME"), {}));
    responder->queueBoxAnswer(MessageAnswer::Retry);

    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    EXPECT_EQ(*log, (QStringList{kStatement, kStatement}));
    ASSERT_EQ(responder->requests.size(), 1u);
    const fw::forms::MessageRequest& box = responder->requests.front();
    EXPECT_EQ(box.title, QStringLiteral("Korvella Windows"));
    EXPECT_EQ(box.style, MessageStyle::RetryCancel);
    EXPECT_EQ(box.text, QStringLiteral("Korvella Windows está siendo utilizada por las siguientes "
                                       "máquinas:") +
                            CR + CR + QStringLiteral("'CAJA1'") + CR +
                            QStringLiteral("'D''ALMACÉN'") + CR + CR +
                            QStringLiteral("Por favor, salga en dichas máquinas de la aplicación "
                                           "Korvella"));
    // The check leaves no connection behind.
    EXPECT_TRUE(fw::db::DatabaseSession::instance().databaseNames().isEmpty());
}

TEST_F(InstallerChecks, CancellingWhileMachinesStillUseTheServerAnswersInUse) {
    RecordingConnection* master = onServer();
    master->results.push_back(
        RecordingConnection::column(QStringLiteral("HOSTNAME"), {QStringLiteral("CAJA1")}));
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);

    // The reminder shows the same list once, with the information icon, and answers 0.
    master = onServer();
    master->results.push_back(
        RecordingConnection::column(QStringLiteral("HOSTNAME"), {QStringLiteral("CAJA1")}));
    EXPECT_EQ(InUseChecks::CheckUseKorvellaAviso(), 0);
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[1].title, QStringLiteral("Instalación"));
    EXPECT_EQ(responder->requests[1].style, MessageStyle::Ok | MessageStyle::IconInformation);
    EXPECT_TRUE(responder->requests[1].text.endsWith(
        QStringLiteral("'CAJA1'") + CR + CR +
        QStringLiteral("Asegúrese de ejecutar la instalación de esta nueva versión en cada una "
                       "de ellas.")));
    EXPECT_TRUE(fw::db::DatabaseSession::instance().databaseNames().isEmpty());
}

TEST_F(InstallerChecks, AServerThatCannotBeReachedCountsAsInUseButNotForTheReminder) {
    fw::db::DefineMSSQLAlias(QStringLiteral("RERARAZ"), QStringLiteral("SERVIDOR"),
                             QStringLiteral("PC"), QStringLiteral("Korvella"),
                             QStringLiteral("sa"));
    // A login is known but no server: no connection can be made.
    fw::db::GlobalDataBase().UserName = QStringLiteral("sa");
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);
    EXPECT_EQ(InUseChecks::CheckUseKorvellaAviso(), 0);
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(InstallerChecks, OnTheEmbeddedEngineTheRecordedSessionsAnswer) {
    fw::db::WorkObjectRegistry registry =
        fw::db::WorkObjectRegistry::forAlias(QStringLiteral("RERARAZ"));
    // Nobody recorded: free, without a word.
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    EXPECT_TRUE(responder->requests.empty());

    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    registry.add(fw::db::WorkObjectRegistry::ofThisProcess(QStringLiteral("Quorvial_Tmp1"),
                                                           QStringLiteral("vQuorvial1")));
    registry.add({QStringLiteral("Quorvial_Tmp2"), QStringLiteral("vQuorvial2"),
                  QStringLiteral("CAJA2"), 4242, QStringLiteral("x:1")});
    registry.add({QStringLiteral("Quorvial_Tmp3"), QStringLiteral("vQuorvial3"),
                  QStringLiteral("CAJA2"), 4243, QStringLiteral("x:2")});
    // A session of this machine whose process has ended uses nothing.
    registry.add({QStringLiteral("Quorvial_Tmp4"), QStringLiteral("vQuorvial4"),
                  fw::util::LocalComputerName(), ended.processId(), QStringLiteral("x:3")});

    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);
    ASSERT_EQ(responder->requests.size(), 1u);
    QStringList expected = {QStringLiteral("CAJA2"), fw::util::LocalComputerName()};
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(
        responder->requests[0].text.section(CR, 2, 3),
        QStringLiteral("'%1'").arg(expected[0]) + CR + QStringLiteral("'%1'").arg(expected[1]));

    registry.remove(QStringLiteral("Quorvial_Tmp1"));
    registry.remove(QStringLiteral("Quorvial_Tmp2"));
    registry.remove(QStringLiteral("Quorvial_Tmp3"));
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
}

TEST_F(InstallerChecks, ALockedDataAccessLibraryIsReportedUntilReleasedOrCancelled) {
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 0);  // no engine recorded

    QTemporaryDir engine;
    {
        fw::util::Registry registry(fw::util::RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Borland\\BLW32"), true));
        registry.writeString(QStringLiteral("BLAPIPATH"), engine.path() + u'/');
    }
    const QString library = engine.path() + QStringLiteral("/idapi32.dll");
    QFile(library).open(QIODevice::WriteOnly);
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 0);
    EXPECT_TRUE(responder->requests.empty());

    QProcess holder;
    holder.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; flock 3; exec sleep 30"), library});
    ASSERT_TRUE(holder.waitForStarted());
    QThread::msleep(300);
    responder->queueBoxAnswer(MessageAnswer::Retry);
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 1);
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[0].title, QStringLiteral("BDE - Acceso a Datos"));
    EXPECT_EQ(responder->requests[0].style, MessageStyle::RetryCancel | MessageStyle::IconWarning);
    EXPECT_EQ(responder->requests[0].text,
              QStringLiteral("El acceso a datos de Korvella está siendo usado en este momento.") +
                  CR + CR +
                  QStringLiteral("Para continuar la instalación, debe cerrar las aplicaciones "
                                 "relacionadas con Korvella."));
    holder.kill();
    holder.waitForFinished();
    fw::util::Registry(fw::util::RootKey::LocalMachine).deleteKey(QStringLiteral("\\Software"));
}

TEST_F(InstallerChecks, TheProgramNotRunningNeedsNoQuestion) {
    EXPECT_EQ(InUseChecks::CheckUseOrvanta(), 0);
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(InstallerChecks, AnErrorInsideAnExportIsShownAndAnsweredWithItsFailureValue) {
    const struct {
        const char* name;
        std::function<int()> body;
        bool shown;
    } cases[] = {
        {"database error",
         []() -> int {
             throw fw::DatabaseError(QStringLiteral("Conexión perdida con el servidor."));
         },
         true},
        {"any other error",
         []() -> int { throw std::runtime_error("Conexión perdida con el servidor."); }, true},
        {"already shown", []() -> int { throw fw::AbortError(QStringLiteral("cancelado")); },
         false},
    };
    for (const auto& c : cases) {
        responder->requests.clear();
        EXPECT_EQ(pendrako::Guarded(1, 0, c.body), 1) << c.name;
        ASSERT_EQ(responder->requests.size(), c.shown ? 1u : 0u) << c.name;
        if (c.shown) {
            EXPECT_EQ(responder->requests[0].title, QStringLiteral("Error"));
            EXPECT_EQ(responder->requests[0].text,
                      QStringLiteral("Conexión perdida con el servidor."));
        }
    }
    EXPECT_EQ(pendrako::Guarded(1, 0, [] { return 0; }), 0);
}

TEST_F(InstallerChecks, TheFirstLoginServesTheLaterChecks) {
    int logins = 0;
    fw::db::SetLoginFlow([&logins](QString& server, QString& user, QString& password) {
        ++logins;
        server = QStringLiteral("SERVIDOR");
        user = QStringLiteral("instalador");
        password = QStringLiteral("clave");
        return true;
    });
    for (int call = 0; call < 2; ++call) {
        onServer(false);
        EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    }
    fw::db::SetLoginFlow(nullptr);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(fw::db::GlobalDataBase().UserName, QStringLiteral("instalador"));
    EXPECT_EQ(fw::db::GlobalDataBase().Password, QStringLiteral("clave"));
}
