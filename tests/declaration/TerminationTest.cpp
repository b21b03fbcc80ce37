#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/support/QtPrinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <memory>

#include "declaration/HeadlessRun.h"
#include "declaration/TFrQuorvial.h"
#include "declaration/TerminationSignals.h"
#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/util/TemporaryFiles.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;

class Termination : public ::testing::Test {
protected:
    void SetUp() override {
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        listFile = pharmacy.writeListFile(
            u"lista.csv"_s, {u"$ANYO=2025"_s, kTitles,
                             u"1;2025;S;1 ESP;CLAMOXYL 250 INY;LAB;578001;Susp;SUS;Vial;100 "
                             "ml;Vidrio;250;mg;QJ01CA04"_s});
    }

    // The declaration window of another process, started and left running on its list.
    std::unique_ptr<QProcess> startWindow() {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QString::fromUtf8(QUORVIAL_BINARY));
        process->setArguments({u"--list"_s, listFile});
        process->start();
        return process;
    }

    // A list of that many products, none of them held.
    QString writeProducts(const QString& name, int count) {
        QStringList lines{u"$ANYO=2025"_s, kTitles};
        for (int i = 0; i < count; ++i)
            lines << u"%1;2025;S;%1 ESP;PRODUCTO %1;LAB;%2;Susp;SUS;Vial;100 ml;Vidrio;"
                     "250;mg;QJ01CA04"_s.arg(i + 1)
                         .arg(700000 + i);
        return pharmacy.writeListFile(name, lines);
    }

    // Waits until the running sessions have made their view each.
    bool viewsMade(int sessions) {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            int views = 0;
            for (const QString& name : pharmacy.workObjectNames())
                views += name.startsWith(u"vQuorvial"_s) ? 1 : 0;
            if (views >= sessions)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    test::PharmacyFixture pharmacy;
    QString listFile;
};

}  // namespace

TEST_F(Termination, TheseSignalsCloseTheWindowsSessionAsSalirDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const auto window = startWindow();
        ASSERT_TRUE(viewsMade(1)) << window->readAllStandardError().toStdString();
        ::kill(pid_t(window->processId()), signal);
        ASSERT_TRUE(window->waitForFinished(60000)) << signal;
        EXPECT_EQ(window->exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(window->exitCode(), 128 + signal);
        // Objects left behind would be taken for the next window's.
        ASSERT_TRUE(pharmacy.workObjectNames().isEmpty())
            << signal << ": " << pharmacy.workObjectNames().join(u',').toStdString();
    }
}

// A process killed outright cannot clean up; the next session on this machine does, and leaves
// alone what a running session uses.
TEST_F(Termination, TheNextStartDropsWhatAKilledSessionLeft) {
    const auto running = startWindow();
    ASSERT_TRUE(viewsMade(1));
    const auto killed = startWindow();
    ASSERT_TRUE(viewsMade(2));
    ::kill(pid_t(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(60000));
    ASSERT_EQ(pharmacy.workObjectNames().size(), 6);

    QProcess next;
    next.start(QString::fromUtf8(QUORVIAL_BINARY), {u"--headless"_s, u"--list"_s, listFile});
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_EQ(pharmacy.workObjectNames().size(), 3)
        << pharmacy.workObjectNames().join(u',').toStdString();

    ::kill(pid_t(running->processId()), SIGTERM);
    ASSERT_TRUE(running->waitForFinished(60000));
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

namespace {

// Answers as the console does, and sends the process a signal when the list has been made.
class SignalAfterList : public fw::forms::RecordingResponder {
public:
    int answerBox(const fw::forms::MessageRequest& request) override {
        const int answer = RecordingResponder::answerBox(request);
        if (request.text.startsWith(u"Se ha creado una nueva lista"_s))
            ::raise(SIGTERM);
        return answer;
    }
};

}  // namespace

TEST_F(Termination, ASignalDuringAHeadlessRunClosesItsSessionAndEndsTheRun) {
    CommandLine options;
    options.headless = true;
    options.listFiles = {listFile};
    options.createList = true;
    options.listName = u"Lista"_s;
    options.csvPath = QDir(pharmacy.folder()).filePath(u"salida.csv"_s);
    {
        test::ScopedResponder<SignalAfterList> responder;
        EXPECT_EQ(HeadlessRun(options).run(), 128 + SIGTERM);
    }
    fw::db::CloseAllDatabases();
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
    EXPECT_FALSE(QFile::exists(options.csvPath));
    // The signal's own action is back once the run is over.
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

// A box waiting for an answer during the start would hold the close for ever: it is dismissed,
// and the start ends once the step that showed it is over.
TEST_F(Termination, ASignalWhileABoxWaitsDismissesItAndEndsTheStart) {
    const QString noYear = pharmacy.writeListFile(u"sinanyo.csv"_s, {kTitles});
    {
        // After the signal the window answers every box on the console; the scope puts the real
        // windows back.
        test::ScopedResponder<> realWindows(nullptr);
        TFrQuorvial window(fw::report::OfficeApplications::Known({}));
        window.setListFiles({noYear});
        // Once the year message waits in its box.
        QTimer::singleShot(300, [] { ::raise(SIGTERM); });
        EXPECT_FALSE(window.FormShow());
        EXPECT_EQ(TerminationSignals::received(), SIGTERM);
        EXPECT_EQ(window.session().state(), DeclarationSession::State::Ending);
    }
    fw::db::CloseAllDatabases();
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

namespace {

// The headless program writing its report, started and left running.
std::unique_ptr<QProcess> startReport(const QString& list, const QStringList& outputs) {
    auto process = std::make_unique<QProcess>();
    process->start(
        QString::fromUtf8(QUORVIAL_BINARY),
        QStringList{u"--headless"_s, u"--list"_s, list, u"--informe"_s, u"completo"_s} + outputs);
    return process;
}

}  // namespace

// The report's outputs open once the session has closed: a pipe nobody reads holds no work
// objects, and the signal ends the wait for its reader.
TEST_F(Termination, ASignalEndsTheWaitForAPipesReaderAfterTheSessionClosed) {
    const QString fifo = QDir(pharmacy.folder()).filePath(u"tuberia"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Long enough a report that its view is seen before the session closes.
    const auto report = startReport(writeProducts(u"tuberia.csv"_s, 3000), {u"--pdf"_s, fifo});
    ASSERT_TRUE(viewsMade(1)) << report->readAllStandardError().toStdString();
    const QDeadlineTimer deadline(60000);
    while (!pharmacy.workObjectNames().isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(pharmacy.workObjectNames().isEmpty());
    // Still waiting for a reader.
    EXPECT_FALSE(report->waitForFinished(300));
    ::kill(pid_t(report->processId()), SIGTERM);
    ASSERT_TRUE(report->waitForFinished(60000));
    EXPECT_EQ(report->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(report->exitCode(), 128 + SIGTERM) << report->readAllStandardError().toStdString();
}

// A long report ends between its rows: the run ends with the signal's status and writes none
// of its outputs.
TEST_F(Termination, ASignalDuringALongReportEndsItAndWritesNothing) {
    const QString longList = writeProducts(u"larga.csv"_s, 60000);
    const QDir folder(pharmacy.folder());
    const QStringList outputs{folder.filePath(u"larga.pdf"_s), folder.filePath(u"larga.html"_s),
                              folder.filePath(u"larga.xlsx"_s)};
    const auto report = startReport(
        longList, {u"--pdf"_s, outputs[0], u"--html"_s, outputs[1], u"--xlsx"_s, outputs[2]});
    ASSERT_TRUE(viewsMade(1)) << report->readAllStandardError().toStdString();
    // The view exists once the list is in; the report takes a while longer.
    QThread::msleep(1500);
    ::kill(pid_t(report->processId()), SIGTERM);
    ASSERT_TRUE(report->waitForFinished(60000));
    EXPECT_EQ(report->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(report->exitCode(), 128 + SIGTERM) << report->readAllStandardError().toStdString();
    for (const QString& output : outputs)
        EXPECT_FALSE(QFile::exists(output)) << output.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).filter(u".tmp"_s), QStringList());
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

// A run ended outright (a second signal) leaves its hidden temporary file beside an output and
// its work folder; the next start of the program removes them.
TEST_F(Termination, TheNextStartRemovesTheTemporaryFilesAKilledRunLeft) {
    const QDir folder(pharmacy.folder());
    const QString hidden = folder.filePath(u".declaracion.xlsx.5f3a9c01.tmp"_s);
    const QString work = folder.filePath(u"quorvial-Ab12Cd"_s);
    QFile file(hidden);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("a medias") == 8);
    file.close();
    ASSERT_TRUE(QDir().mkpath(work + u"/dentro"_s));
    const pid_t killed = ::fork();
    if (killed == 0) {
        fw::util::TemporaryFiles::Remember(hidden);
        fw::util::TemporaryFiles::Remember(work);
        ::raise(SIGKILL);
    }
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);

    QProcess next;
    next.start(QString::fromUtf8(QUORVIAL_BINARY), {u"--headless"_s, u"--list"_s, listFile});
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(hidden));
    EXPECT_FALSE(QFile::exists(work));
}
