// Starts ("start") or ends ("stop") the LibreOffice that the export tests share.
#include <sys/types.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficePipe.h"
#include "framework/util/Errors.h"
#include "tests/libreoffice/TestOffice.h"

using fw::office::LibreOfficeConnection;
using namespace Qt::StringLiterals;

namespace {

constexpr int StartWaitMs = 110000;
constexpr int StopWaitSteps = 40;
constexpr int StopStepMs = 250;

// The offices working in the test run's own user installation, whoever started them: the
// setup test, or a test that found none answering.
QList<qint64> testOffices() {
    QList<qint64> offices;
    const QByteArray profile = QByteArrayLiteral(QUORVIAL_TEST_OFFICE_PROFILE);
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile cmdline(u"/proc/%1/cmdline"_s.arg(entry));
        if (!isProcess || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray arguments = cmdline.readAll();
        if (arguments.contains("soffice") && arguments.contains(profile))
            offices << pid;
    }
    return offices;
}

bool anyRunning(const QList<qint64>& offices) {
    for (const qint64 pid : offices) {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        // A zombie has ended; only its parent has not looked yet.
        if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            return true;
    }
    return false;
}

// The run's office listens on the run's well-known pipe, which the tests' programs then find; the
// program itself would start one on a private pipe of its own.
int start() {
    const QString program = LibreOfficeConnection::SofficeProgram();
    if (program.isEmpty()) {
        std::puts("LibreOffice is not installed: its tests skip.");
        return 0;
    }
    const QString pipe = LibreOfficeConnection::PipeName();
    int fd = -1;
    pid_t office = 0;
    if (fw::office::OfficePipe::Connect(pipe, fd, office) !=
        fw::office::OfficePipe::State::Connected) {
        QProcess soffice;
        soffice.setProgram(program);
        soffice.setArguments(
            {u"--accept=pipe,name="_s + pipe + u";urp;StarOffice.ComponentContext"_s,
             u"--norestore"_s, u"--nologo"_s, u"--nodefault"_s, u"--headless"_s, u"--invisible"_s,
             u"-env:UserInstallation="_s +
                 QUrl::fromLocalFile(QString::fromUtf8(QUORVIAL_TEST_OFFICE_PROFILE))
                     .toString(QUrl::FullyEncoded)});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_QPA_PLATFORM"_s);
        soffice.setProcessEnvironment(environment);
        soffice.setStandardOutputFile(QProcess::nullDevice());
        soffice.setStandardErrorFile(QProcess::nullDevice());
        if (!soffice.startDetached()) {
            std::fprintf(stderr, "soffice could not be started\n");
            return 1;
        }
        const QDeadlineTimer deadline(StartWaitMs);
        while (fw::office::OfficePipe::Connect(pipe, fd, office) !=
               fw::office::OfficePipe::State::Connected) {
            if (deadline.hasExpired()) {
                std::fprintf(stderr, "LibreOffice did not start listening in time\n");
                return 1;
            }
            QThread::msleep(StopStepMs);
        }
    }
    ::close(fd);
    try {
        LibreOfficeConnection::Context();
    } catch (const fw::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

// Ends the run's office and waits until it has gone, so that the next run starts afresh.
int stop() {
    const QList<qint64> offices = testOffices();
    if (offices.isEmpty())
        return 0;
    try {
        css::frame::Desktop::create(LibreOfficeConnection::Context())->terminate();
    } catch (const css::uno::Exception&) {
        // The bridge goes down with the office, which may end the call with an error.
    } catch (const fw::Error&) {
    }
    for (int step = 0; step < StopWaitSteps && anyRunning(offices); ++step)
        QThread::msleep(StopStepMs);
    for (const qint64 pid : offices)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    test::UseTestOffice();
    if (argc == 2 && std::strcmp(argv[1], "start") == 0)
        return start();
    if (argc == 2 && std::strcmp(argv[1], "stop") == 0)
        return stop();
    std::fprintf(stderr, "usage: libreoffice_fixture start|stop\n");
    return 2;
}
