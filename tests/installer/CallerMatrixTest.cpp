// The library in every kind of caller an installer may be: C linked with it or loading it,
// Python, a Qt program before and after it makes its application, a worker thread; with a
// display, without one, and with one that cannot be reached. Each cell is a program of its own:
// it must end normally, answer as it should and say what it should on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <memory>

#include "framework/db/WorkObjectRegistry.h"
#include "framework/settings/Registry.h"
#include "tests/installer/XServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using fw::util::Registry;
using fw::util::RootKey;
using namespace Qt::StringLiterals;

namespace {

enum class Caller {
    CDirect,
    CDlopen,
    Python,
    QtBefore,
    QtAfter,
    CWorker,
    CSplit,
    QtWorker,
    QtBlocked
};
enum class Screen { Display, None, Unreachable };

struct Cell {
    const char* name;
    Caller caller;
    Screen screen;
    bool ownWindow = false;
    bool unload = false;
};

void PrintTo(const Cell& cell, std::ostream* out) {
    *out << cell.name;
}

// In a sanitizer build: Qt, fontconfig and the X libraries keep what they allocate until the
// process ends, so the sanitizers look for faults in the callers, and the memory test for
// growth; an interpreter, not instrumented itself, gets the sanitizer's runtime first.
void UnderSanitizers([[maybe_unused]] QProcessEnvironment& environment,
                     [[maybe_unused]] bool interpreter) {
#ifdef PENDRAKO_ASAN_RUNTIME
    environment.insert(u"ASAN_OPTIONS"_s,
                       environment.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
    if (interpreter)
        environment.insert(u"LD_PRELOAD"_s, QString::fromUtf8(PENDRAKO_ASAN_RUNTIME));
#endif
}

const QString kQuestion = u"BDE - Acceso a Datos"_s;

QString CallerProgram(Caller caller) {
    switch (caller) {
        case Caller::CDirect:
            return QString::fromUtf8(PENDRAKO_C_DIRECT);
        case Caller::CDlopen:
        case Caller::CWorker:
        case Caller::CSplit:
            return QString::fromUtf8(PENDRAKO_C_DLOPEN);
        case Caller::Python:
            return QString::fromUtf8(PYTHON_EXECUTABLE);
        case Caller::QtBefore:
        case Caller::QtAfter:
        case Caller::QtWorker:
        case Caller::QtBlocked:
            return QString::fromUtf8(PENDRAKO_QT_CALLER);
    }
    return {};
}

QStringList CallerArguments(const Cell& cell) {
    QStringList arguments;
    const bool qt = cell.caller == Caller::QtBefore || cell.caller == Caller::QtAfter ||
                    cell.caller == Caller::QtWorker || cell.caller == Caller::QtBlocked;
    if (cell.caller == Caller::Python)
        arguments << QString::fromUtf8(PYTHON_CALLER) << QString::fromUtf8(PENDRAKO_LIBRARY_PATH);
    if (qt) {
        arguments << u"--order"_s << (cell.caller == Caller::QtBefore ? u"before"_s : u"after"_s);
        if (cell.caller == Caller::QtWorker)
            arguments << u"--thread"_s << u"worker"_s;
        if (cell.caller == Caller::QtBlocked)
            arguments << u"--thread"_s << u"blocked"_s;
        // The caller's own application needs a platform it can start on.
        if (cell.screen != Screen::Display)
            arguments << u"--platform"_s << u"offscreen"_s;
    }
    if (cell.caller == Caller::CWorker)
        arguments << u"--thread"_s << u"worker"_s;
    if (cell.caller == Caller::CSplit)
        arguments << u"--thread"_s << u"split"_s;
    if (cell.ownWindow)
        arguments << u"--window"_s << u"own"_s;
    if (cell.unload)
        arguments << u"--dlclose"_s;
    return arguments;
}

class CallerMatrix : public ::testing::TestWithParam<Cell> {
protected:
    void SetUp() override {
        // The data access library, locked by another process until the user has been asked.
        const QString engine = test::TestEnvironment::instance().makeFolder(u"bde"_s);
        m_library = engine + u"/idapi32.dll"_s;
        QFile file(m_library);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        Registry registry(RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey(u"\\Software\\Borland\\BLW32"_s, true));
        registry.writeString(u"BLAPIPATH"_s, engine + u'/');
        m_holder.start(u"sh"_s, {u"-c"_s, u"exec 3<\"$0\"; flock 3; exec sleep 60"_s, m_library});
        ASSERT_TRUE(m_holder.waitForStarted());
        for (int i = 0; i < 200 && !heldByHolder(); ++i)
            QThread::msleep(20);
        ASSERT_TRUE(heldByHolder());
    }
    void TearDown() override {
        m_holder.kill();
        m_holder.waitForFinished();
    }

    bool heldByHolder() const {
        // The holder sleeps once it holds the lock.
        QFile command(u"/proc/%1/cmdline"_s.arg(m_holder.processId()));
        return command.open(QIODevice::ReadOnly) && command.readAll().startsWith("sleep");
    }

    // Answers the library's question as a user would once the data access library is free:
    // Retry, the button preselected. Records the window the question stays above.
    void answerQuestion(const QProcessEnvironment& environment, QProcess& child) {
        const auto run = [&](const QStringList& arguments) {
            QProcess tool;
            tool.setProcessEnvironment(environment);
            tool.start(u"xdotool"_s, arguments);
            tool.waitForFinished(10000);
            return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        };
        QString window;
        for (int i = 0; i < 600 && window.isEmpty() && child.state() == QProcess::Running; ++i) {
            window = run({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u'^' + kQuestion + u'$'})
                         .section(u'\n', 0, 0);
            if (window.isEmpty())
                QThread::msleep(100);
        }
        ASSERT_FALSE(window.isEmpty()) << "the question was never shown";
        QProcess property;
        property.setProcessEnvironment(environment);
        property.start(u"xprop"_s, {u"-id"_s, window, u"WM_TRANSIENT_FOR"_s});
        property.waitForFinished(10000);
        m_transientFor =
            QString::fromUtf8(property.readAllStandardOutput()).section(u'#', 1).trimmed();
        m_holder.kill();
        m_holder.waitForFinished();
        run({u"windowactivate"_s, u"--sync"_s, window, u"key"_s, u"Return"_s});
    }

    QString m_library;
    QProcess m_holder;
    QString m_transientFor;
};

TEST_P(CallerMatrix, EndsNormallyWithItsAnswers) {
    const Cell& cell = GetParam();
    std::unique_ptr<test::XServer> server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"PENDRAKO_HEADLESS"_s})
        environment.remove(variable);
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    QString unreachable;
    if (cell.screen == Screen::Display) {
        server = std::make_unique<test::XServer>();
        if (!server->failure().isEmpty()) {
            if (test::XServer::RequiredByCi())
                FAIL() << qPrintable(server->failure());
            GTEST_SKIP() << qPrintable(server->failure());
        }
        environment.insert(u"DISPLAY"_s, server->display());
    } else if (cell.screen == Screen::Unreachable) {
        unreachable = test::XServer::UnusedDisplay();
        environment.insert(u"DISPLAY"_s, unreachable);
    }
    UnderSanitizers(environment, cell.caller == Caller::Python);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(CallerProgram(cell.caller), CallerArguments(cell));
    ASSERT_TRUE(child.waitForStarted(10000));
    // Windows come from one thread: the main thread of the program. A worker of a program
    // whose main thread runs no event loop, or of a program without Qt, shows none.
    const bool answeredByUser = cell.screen == Screen::Display &&
                                cell.caller != Caller::QtBlocked && cell.caller != Caller::CSplit &&
                                cell.caller != Caller::CWorker;
    if (answeredByUser)
        answerQuestion(environment, child);
    ASSERT_TRUE(child.waitForFinished(90000)) << "the caller did not end";
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const QString errors = QString::fromUtf8(child.readAllStandardError());

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(errors);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output + errors);
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    QString window;
    if (!lines.isEmpty() && lines.first().startsWith(u"ventana "_s))
        window = lines.takeFirst().section(u' ', 1);
    // A user who saw the question freed the library and asked to retry; nobody else can.
    const QStringList expected = {
        u"CheckInstalledKorvella 1"_s, u"EsServidor 1"_s, u"ReadInstallPath 0 /opt/Korvella/"_s,
        answeredByUser ? u"CheckUseBDE 0"_s : u"CheckUseBDE 1"_s, u"fin"_s};
    EXPECT_EQ(lines, expected) << qPrintable(errors);

    const QString asked = kQuestion + u": El acceso a datos de Korvella está siendo usado"_s;
    if (answeredByUser) {
        EXPECT_FALSE(errors.contains(asked)) << qPrintable(errors);
        if (cell.ownWindow) {
            EXPECT_EQ(m_transientFor.toUInt(nullptr, 16), window.toUInt());
        }
    } else {
        // Never answered in silence.
        EXPECT_EQ(errors.count(asked), 1) << qPrintable(errors);
    }
    if (cell.screen == Screen::Unreachable && cell.caller != Caller::QtAfter) {
        EXPECT_EQ(errors.count(u"Pendrako: no se puede conectar con la pantalla (DISPLAY="_s +
                               unreachable + u')'),
                  1)
            << qPrintable(errors);
    }
    if (cell.caller == Caller::CSplit) {
        EXPECT_EQ(errors.count(u"Pendrako: este hilo no puede mostrar ventanas"_s), 1)
            << qPrintable(errors);
    }
    if (cell.caller == Caller::QtBlocked) {
        EXPECT_TRUE(errors.contains(kQuestion + u": no se puede mostrar la ventana"_s))
            << qPrintable(errors);
    }
}

// Not every combination: each caller with and without a display and with an unreachable one,
// a window of its own and an unloading before the end where the caller can have them, and the
// threads that matter.
const Cell kCells[] = {
    {"CDirectDisplayOwnWindow", Caller::CDirect, Screen::Display, true},
    {"CDirectNoDisplay", Caller::CDirect, Screen::None},
    {"CDirectUnreachable", Caller::CDirect, Screen::Unreachable},
    {"CDlopenDisplayOwnWindowUnloaded", Caller::CDlopen, Screen::Display, true, true},
    {"CDlopenDisplay", Caller::CDlopen, Screen::Display},
    {"CDlopenNoDisplayUnloaded", Caller::CDlopen, Screen::None, false, true},
    {"CDlopenUnreachable", Caller::CDlopen, Screen::Unreachable},
    {"PythonDisplayOwnWindow", Caller::Python, Screen::Display, true},
    {"PythonDisplayUnloaded", Caller::Python, Screen::Display, false, true},
    {"PythonNoDisplay", Caller::Python, Screen::None},
    {"PythonUnreachable", Caller::Python, Screen::Unreachable},
    {"QtBeforeItsApplicationDisplay", Caller::QtBefore, Screen::Display},
    {"QtBeforeItsApplicationUnloaded", Caller::QtBefore, Screen::Display, false, true},
    {"QtBeforeItsApplicationNoDisplay", Caller::QtBefore, Screen::None},
    {"QtBeforeItsApplicationUnreachable", Caller::QtBefore, Screen::Unreachable},
    {"QtAfterItsApplicationOwnWindow", Caller::QtAfter, Screen::Display, true},
    {"QtAfterItsApplicationNoWindowUnloaded", Caller::QtAfter, Screen::Display, false, true},
    {"QtAfterItsApplicationOffscreen", Caller::QtAfter, Screen::None, false, true},
    {"QtWorkerWhileTheEventLoopRuns", Caller::QtWorker, Screen::Display, true},
    {"QtWorkerWhileTheMainThreadWaits", Caller::QtBlocked, Screen::Display},
    {"CWorkerDisplayOwnWindow", Caller::CWorker, Screen::Display, true},
    {"CWorkerNoDisplayUnloaded", Caller::CWorker, Screen::None, false, true},
    {"CFirstOnMainThenOnAWorker", Caller::CSplit, Screen::Display},
};

INSTANTIATE_TEST_SUITE_P(Callers, CallerMatrix, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                             return std::string(info.param.name);
                         });

// Outside the one-call-at-a-time rule, and still no crash: the calls wait for each other.
TEST(CallerThreads, EightThreadsMakingTheirFirstCallAtOnceAreAllAnswered) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(variable);
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    UnderSanitizers(environment, false);
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QString::fromUtf8(PENDRAKO_C_DLOPEN), {u"--thread"_s, u"eight"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()), u"correctas 8\nfin\n"_s);
    }
}

// Heap in use after each of three rounds of calls: the first warms up, the later two must not
// grow with the number of calls (no exit handler, no application left per call).
TEST(CallerMemory, StaysBoundedOverManyCalls) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(variable);
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    UnderSanitizers(environment, false);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QString::fromUtf8(PENDRAKO_C_DLOPEN), {u"--leak"_s, u"2500"_s});
    ASSERT_TRUE(child.waitForFinished(240000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    QList<qint64> inUse;
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u"memoria "_s))
            inUse << line.section(u' ', 1).toLongLong();
    }
    ASSERT_EQ(inUse.size(), 3);
    // 10,000 calls: one handler or one small object each would be hundreds of kilobytes.
    EXPECT_LT(inUse[2] - inUse[1], 64 * 1024) << inUse[0] << " " << inUse[1] << " " << inUse[2];
}

// Without a compositing manager a see-through overlay is drawn solid black: the windows must
// show darkened instead, and be as before once the message window is gone.
TEST(CallerDimming, WithoutACompositorTheOtherWindowsShowDarkened) {
    test::XServer server;
    if (!server.failure().isEmpty()) {
        if (test::XServer::RequiredByCi())
            FAIL() << qPrintable(server.failure());
        GTEST_SKIP() << qPrintable(server.failure());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"DISPLAY"_s, server.display());
    UnderSanitizers(environment, false);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QString::fromUtf8(DIMMING_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0)
        << qPrintable(output + QString::fromUtf8(probe.readAllStandardError()));
    // 255 darkened by 40/255 of black.
    EXPECT_TRUE(output.contains(u"antes 255 255 255"_s)) << qPrintable(output);
    EXPECT_TRUE(output.contains(u"oscurecida 215 215 215"_s)) << qPrintable(output);
    EXPECT_TRUE(output.contains(u"después 255 255 255"_s)) << qPrintable(output);
}

}  // namespace

namespace {

// A user who may not write the machine's settings, as an installer started without
// administrator rights: root runs the call as nobody, anybody else makes the folder read-only.
TEST(CallerRights, SessionsRecordedInTheMachinesSettingsAreSeenWithoutRightsToWriteThem) {
    fw::db::WorkObjectRegistry::forAlias(u"RERARAZ"_s)
        .add({u"Quorvial_Tmp7"_s, u"vQuorvial7"_s, u"CAJA2"_s, 4242, u"x:1"_s});
    const QString root = test::TestEnvironment::instance().root();
    const QString machine = test::TestEnvironment::instance().machineDir();
    const QString user = test::TestEnvironment::instance().makeFolder(u"otro-usuario"_s);
    for (const QString& path : {root, machine})
        ::chmod(QFile::encodeName(path).constData(), 0755);
    for (const QString& file : QDir(machine).entryList(QDir::Files))
        ::chmod(QFile::encodeName(machine + u'/' + file).constData(), 0644);
    ::chmod(QFile::encodeName(user).constData(), 0777);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(variable);
    environment.insert(u"KORVELLA_USER_DIR"_s, user);
    environment.insert(u"PENDRAKO_LIBRARY"_s, QString::fromUtf8(PENDRAKO_LIBRARY_PATH));
    QString program = QString::fromUtf8(PENDRAKO_RUNNER_PATH);
    QStringList arguments = {u"CheckUseKorvella"_s};
    if (::geteuid() == 0) {
        arguments =
            QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, program} +
            arguments;
        program = u"setpriv"_s;
    } else {
        ::chmod(QFile::encodeName(machine).constData(), 0555);
    }
    UnderSanitizers(environment, false);
    QProcess runner;
    runner.setProcessEnvironment(environment);
    runner.start(program, arguments);
    ASSERT_TRUE(runner.waitForFinished(60000));
    ::chmod(QFile::encodeName(machine).constData(), 0755);
    const QString errors = QString::fromUtf8(runner.readAllStandardError());
    EXPECT_EQ(runner.exitCode(), 0) << qPrintable(errors);
    // CAJA2 still uses the database: in use, as the user was told.
    EXPECT_EQ(QString::fromUtf8(runner.readAllStandardOutput()), u"1\n"_s) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(u"'CAJA2'"_s)) << qPrintable(errors);
}

}  // namespace
