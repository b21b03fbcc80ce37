// Starts ("start") or ends ("stop") the LibreOffice that the export tests share.
#include <sys/types.h>
#include <QFile>
#include <QThread>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/util/Errors.h"
#include "tests/libreoffice/TestOffice.h"

using fw::office::LibreOfficeConnection;

namespace {

constexpr int StopWaitSteps = 40;
constexpr int StopStepMs = 250;

bool running(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

int start() {
    if (LibreOfficeConnection::SofficeProgram().isEmpty()) {
        std::puts("LibreOffice is not installed: its tests skip.");
        return 0;
    }
    try {
        LibreOfficeConnection::Context();
    } catch (const fw::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    // An office left running by an earlier run is reused; its id is noted already.
    if (const qint64 pid = LibreOfficeConnection::StartedProcessId()) {
        QFile file(test::TestOfficePidFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(pid)) < 0)
            return 1;
    }
    return 0;
}

int stop() {
    QFile file(test::TestOfficePidFile());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = file.readAll().trimmed().toLongLong();
    file.close();
    file.remove();
    if (!running(pid))
        return 0;
    try {
        css::frame::Desktop::create(LibreOfficeConnection::Context())->terminate();
    } catch (const css::uno::Exception&) {
        // The bridge goes down with the office, which may end the call with an error.
    } catch (const fw::Error&) {
    }
    for (int step = 0; step < StopWaitSteps && running(pid); ++step)
        QThread::msleep(StopStepMs);
    if (running(pid))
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
