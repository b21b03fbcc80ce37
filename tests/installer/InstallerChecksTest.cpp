/*
 * Calls the installer's in-use checks in process, with a recording connection in place of the
 * server's master database and a scoped responder that answers message boxes from a queue and
 * records each one. onServer defines the alias and, by default, a known login, then registers a
 * RecordingConnection under the name MasterSQL. The test pushes that connection's results before
 * calling a check, and the shared log receives each statement it is sent. TearDown closes all
 * databases, drops the alias and resets the global login, so each test starts with no connection
 * and no login.
 */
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
#include "framework/util/CarriageReturn.h"
#include "framework/util/SystemHelpers.h"
#include "installer/ExportGuard.h"
#include "installer/InUseChecks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

namespace MessageAnswer = fw::forms::MessageAnswer;
namespace MessageStyle = fw::forms::MessageStyle;
using pendrako::InUseChecks;
using test::RecordingConnection;

namespace {

using fw::util::CR;
// The exact statement the check sends; the log is compared with it character for character.
const QString kStatement =
    u"SELECT HOSTNAME,PROGRAM_NAME FROM MASTER..SYSPROCESSES A LEFT JOIN MASTER..SYSDATABASES B ON "
    "A.DBID =B.DBID WHERE A.PROGRAM_NAME = 'Korvella' AND B.NAME LIKE 'Korvella%' AND "
    "A.NT_USERNAME <> 'SYSTEM' group by hostname,program_name"_s;

class InstallerChecks : public ::testing::Test {
protected:
    void TearDown() override {
        fw::db::CloseAllDatabases();
        fw::db::DatabaseSession::instance().aliases().remove(u"RERARAZ"_s);
        fw::db::GlobalDataBase() = fw::db::TGlobalDataBase();
    }

    // The pharmacy on a server whose master database only records what it is sent, with a
    // login already made unless the test makes its own.
    RecordingConnection* onServer(bool loggedIn = true) {
        // Tests that leave the alias undefined get the embedded engine's recorded sessions instead
        // of a server.
        fw::db::DefineMSSQLAlias(u"RERARAZ"_s, u"SERVIDOR"_s, u"PC"_s, u"Korvella"_s, u"sa"_s);
        if (loggedIn) {
            fw::db::GlobalDataBase().ServerName = u"SERVIDOR"_s;
            fw::db::GlobalDataBase().UserName = u"sa"_s;
        }
        // The returned pointer lets the test queue results before the check opens the connection.
        return &RecordingConnection::Serve(u"MasterSQL"_s, log);
    }

    // Answers each box from its queue and keeps every request for the test to inspect.
    test::ScopedResponder<> responder;
    // Held through a shared_ptr, so the statements can still be read after the check has closed
    // its connection.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

}  // namespace

TEST_F(InstallerChecks, MachinesUsingTheServerAreListedUntilTheyLeave) {
    RecordingConnection* master = onServer();
    // The first query returns two hosts and the retry query none, so one box is shown and the loop
    // ends.
    master->results.push_back(
        RecordingConnection::column(u"HOSTNAME"_s, {u"CAJA1"_s, u"D'ALMACÉN"_s}));
    master->results.push_back(RecordingConnection::column(u"HOSTNAME"_s, {}));
    responder->queueBoxAnswer(MessageAnswer::Retry);

    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    // One statement per round: the first query and the one after Retry.
    EXPECT_EQ(*log, (QStringList{kStatement, kStatement}));
    ASSERT_EQ(responder->requests.size(), 1u);
    const fw::forms::MessageRequest& box = responder->requests.front();
    EXPECT_EQ(box.title, u"Korvella Windows"_s);
    EXPECT_EQ(box.style, MessageStyle::RetryCancel);
    EXPECT_EQ(box.text,
              u"Korvella Windows está siendo utilizada por las siguientes "
              "máquinas:"_s +
                  CR + CR + u"'CAJA1'"_s + CR + u"'D''ALMACÉN'"_s + CR + CR +
                  u"Por favor, salga en dichas máquinas de la aplicación "
                  "Korvella"_s);
    // The check leaves no connection behind.
    EXPECT_TRUE(fw::db::DatabaseSession::instance().databaseNames().isEmpty());
}

TEST_F(InstallerChecks, CancellingWhileMachinesStillUseTheServerAnswersInUse) {
    RecordingConnection* master = onServer();
    master->results.push_back(RecordingConnection::column(u"HOSTNAME"_s, {u"CAJA1"_s}));
    // Cancel while a machine is still listed makes the check answer 1.
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);

    // The reminder shows the same list once, with the information icon, and answers 0.
    master = onServer();
    master->results.push_back(RecordingConnection::column(u"HOSTNAME"_s, {u"CAJA1"_s}));
    // The reminder answers 0 even with a machine listed.
    EXPECT_EQ(InUseChecks::CheckUseKorvellaAviso(), 0);
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[1].title, u"Instalación"_s);
    EXPECT_EQ(responder->requests[1].style, MessageStyle::Ok | MessageStyle::IconInformation);
    EXPECT_TRUE(responder->requests[1].text.endsWith(
        u"'CAJA1'"_s + CR + CR +
        u"Asegúrese de ejecutar la instalación de esta nueva versión en cada una "
        "de ellas."_s));
    EXPECT_TRUE(fw::db::DatabaseSession::instance().databaseNames().isEmpty());
}

TEST_F(InstallerChecks, AServerThatCannotBeReachedCountsAsInUseButNotForTheReminder) {
    fw::db::DefineMSSQLAlias(u"RERARAZ"_s, u"SERVIDOR"_s, u"PC"_s, u"Korvella"_s, u"sa"_s);
    // A login is known but no server: no connection can be made.
    fw::db::GlobalDataBase().UserName = u"sa"_s;
    // Unreachable is 1 for the check and 0 for the reminder, and neither shows a box.
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);
    EXPECT_EQ(InUseChecks::CheckUseKorvellaAviso(), 0);
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(InstallerChecks, OnTheEmbeddedEngineTheRecordedSessionsAnswer) {
    // With no alias defined, the checks read the sessions recorded for this alias instead of
    // asking a server.
    fw::db::WorkObjectRegistry registry = fw::db::WorkObjectRegistry::forAlias(u"RERARAZ"_s);
    // Nobody recorded: free, without a word.
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    EXPECT_TRUE(responder->requests.empty());

    QProcess ended;
    ended.start(u"true"_s);
    // Gives the pid of a process that has already ended.
    ASSERT_TRUE(ended.waitForFinished());
    // A session of this machine and of the running test process.
    registry.add(fw::db::WorkObjectRegistry::ofThisProcess(u"Quorvial_Tmp1"_s, u"vQuorvial1"_s));
    // Two sessions of the same other machine appear only once in the list.
    registry.add({u"Quorvial_Tmp2"_s, u"vQuorvial2"_s, u"CAJA2"_s, 4242, u"x:1"_s});
    registry.add({u"Quorvial_Tmp3"_s, u"vQuorvial3"_s, u"CAJA2"_s, 4243, u"x:2"_s});
    // A session of this machine whose process has ended uses nothing.
    registry.add({u"Quorvial_Tmp4"_s, u"vQuorvial4"_s, fw::util::LocalComputerName(),
                  ended.processId(), u"x:3"_s});

    responder->queueBoxAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 1);
    ASSERT_EQ(responder->requests.size(), 1u);
    QStringList expected = {u"CAJA2"_s, fw::util::LocalComputerName()};
    // Names are sorted without regard to case, so the expected pair is sorted the same way.
    expected.sort(Qt::CaseInsensitive);
    // Section 0 is the heading and section 1 is the blank line, so sections 2 and 3 are the two
    // names.
    EXPECT_EQ(responder->requests[0].text.section(CR, 2, 3),
              u"'%1'"_s.arg(expected[0]) + CR + u"'%1'"_s.arg(expected[1]));

    registry.remove(u"Quorvial_Tmp1"_s);
    registry.remove(u"Quorvial_Tmp2"_s);
    registry.remove(u"Quorvial_Tmp3"_s);
    // With only the ended process's session left, the check answers 0.
    EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
}

TEST_F(InstallerChecks, ALockedDataAccessLibraryIsReportedUntilReleasedOrCancelled) {
    // No engine path is recorded in the registry.
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 0);  // no engine recorded

    QTemporaryDir engine;
    {
        fw::util::Registry registry(fw::util::RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(u"\\Software\\Borland\\BLW32"_s, true));
        registry.writeString(u"BLAPIPATH"_s, engine.path() + u'/');
    }
    const QString library = engine.path() + u"/idapi32.dll"_s;
    QFile(library).open(QIODevice::WriteOnly);
    // The library exists but nothing holds it: 0 and no box.
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 0);
    EXPECT_TRUE(responder->requests.empty());

    QProcess holder;
    // flock on a read descriptor is the hold that IsItLocked reports as locked.
    holder.start(u"sh"_s, {u"-c"_s, u"exec 3<\"$0\"; flock 3; exec sleep 30"_s, library});
    ASSERT_TRUE(holder.waitForStarted());
    // A fixed 300 ms for the child to take its lock.
    QThread::msleep(300);
    responder->queueBoxAnswer(MessageAnswer::Retry);
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    // Retry while the lock is still held shows the box again, then Cancel answers 1: two boxes in
    // all.
    EXPECT_EQ(InUseChecks::CheckUseBDE(), 1);
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[0].title, u"BDE - Acceso a Datos"_s);
    EXPECT_EQ(responder->requests[0].style, MessageStyle::RetryCancel | MessageStyle::IconWarning);
    EXPECT_EQ(responder->requests[0].text,
              u"El acceso a datos de Korvella está siendo usado en este momento."_s + CR + CR +
                  u"Para continuar la instalación, debe cerrar las aplicaciones "
                  "relacionadas con Korvella."_s);
    holder.kill();
    holder.waitForFinished();
    // TearDown does not clear the registry, so this test deletes its own key.
    fw::util::Registry(fw::util::RootKey::LocalMachine).deleteKey(u"\\Software"_s);
}

TEST_F(InstallerChecks, TheProgramNotRunningNeedsNoQuestion) {
    EXPECT_EQ(InUseChecks::CheckUseOrvanta(), 0);
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(InstallerChecks, AnErrorInsideAnExportIsShownAndAnsweredWithItsFailureValue) {
    // A DatabaseError or any other exception shows an Error box with its message; an AbortError is
    // treated as already shown. Every case answers the first argument, 1.
    const struct {
        const char* name;
        std::function<int()> body;
        bool shown;
    } cases[] = {
        {"database error",
         []() -> int { throw fw::DatabaseError(u"Conexión perdida con el servidor."_s); }, true},
        {"any other error",
         []() -> int { throw std::runtime_error("Conexión perdida con el servidor."); }, true},
        {"already shown", []() -> int { throw fw::AbortError(u"cancelado"_s); }, false},
    };
    for (const auto& c : cases) {
        responder->requests.clear();
        EXPECT_EQ(pendrako::Guarded(1, 0, c.body), 1) << c.name;
        ASSERT_EQ(responder->requests.size(), c.shown ? 1u : 0u) << c.name;
        if (c.shown) {
            EXPECT_EQ(responder->requests[0].title, u"Error"_s);
            EXPECT_EQ(responder->requests[0].text, u"Conexión perdida con el servidor."_s);
        }
    }
    // Without an exception, the body's own value comes back.
    EXPECT_EQ(pendrako::Guarded(1, 0, [] { return 0; }), 0);
}

TEST_F(InstallerChecks, TheFirstLoginServesTheLaterChecks) {
    int logins = 0;
    // The flow fills in server, user and password; counting its calls shows whether it runs again.
    fw::db::SetLoginFlow([&logins](QString& server, QString& user, QString& password) {
        ++logins;
        server = u"SERVIDOR"_s;
        user = u"instalador"_s;
        password = u"clave"_s;
        return true;
    });
    for (int call = 0; call < 2; ++call) {
        // With loggedIn false, the global login is not set here, so the second round can only use
        // what the first login stored.
        onServer(false);
        EXPECT_EQ(InUseChecks::CheckUseKorvella(), 0);
    }
    // Cleared so that later tests get no login flow.
    fw::db::SetLoginFlow(nullptr);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(fw::db::GlobalDataBase().UserName, u"instalador"_s);
    EXPECT_EQ(fw::db::GlobalDataBase().Password, u"clave"_s);
}
