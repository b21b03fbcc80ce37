/*
 * Starts a private Xvfb server on a randomly chosen free display, with an openbox window manager
 * on it, and stops both on destruction. The constructor first checks that all four tools are on
 * the PATH. It then makes up to ten attempts at start, each on a new random number, and leaves any
 * failure in m_failure for the test. start waits for the server's socket file and then for the
 * window manager to mark the root window before it reports success.
 */
#include "tests/installer/XServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <random>

using namespace Qt::StringLiterals;

namespace test {

namespace {

// A number counts as taken if either its socket or its lock file exists.
bool Served(int number) {
    return QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)) ||
           QFile::exists(u"/tmp/.X%1-lock"_s.arg(number));
}

int RandomNumber() {
    static std::mt19937 generator(std::random_device{}());
    return std::uniform_int_distribution<int>(200, 899)(generator);
}

}  // namespace

bool XServer::RequiredByCi() {
    return qEnvironmentVariable("CI") == u"true"_s;
}

QString XServer::UnusedDisplay() {
    int number = RandomNumber();
    // Another process can still take the number between this check and Xvfb starting, so start may
    // fail and the constructor draws again.
    while (Served(number))
        number = RandomNumber();
    return u":%1"_s.arg(number);
}

XServer::XServer() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_failure = u"%1 no está instalado"_s.arg(QString::fromLatin1(tool));
            return;
        }
    }
    // Tests running side by side each take a number of their own.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // mid(1) drops the colon of ":N".
        if (start(UnusedDisplay().mid(1).toInt()))
            return;
    }
    m_failure = u"Xvfb no arranca"_s;
}

bool XServer::start(int number) {
    m_display = u":%1"_s.arg(number);
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(u"Xvfb"_s,
                    {m_display, u"-screen"_s, u"0"_s, u"1280x1024x24"_s, u"-nolisten"_s, u"tcp"_s});
    if (!m_server->waitForStarted(5000))
        return false;
    const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(number);
    // Up to 100 waits of 50 ms; a server that exits meanwhile ends the wait at once.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
        if (m_server->state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    if (!QFile::exists(socket))
        return false;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(environment);
    m_windowManager->start(u"openbox"_s, {u"--sm-disable"_s});
    if (!m_windowManager->waitForStarted(5000))
        return false;
    // Ready once it announces itself on the root window.
    for (int i = 0; i < 100; ++i) {
        QProcess check;
        check.setProcessEnvironment(environment);
        check.start(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
        check.waitForFinished(5000);
        // xprop prints "window id" once the manager has set the property on the root window.
        if (check.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

XServer::~XServer() {
    // The window manager is stopped before the server it is connected to.
    for (QProcess* process : {m_windowManager.get(), m_server.get()}) {
        if (process != nullptr && process->state() != QProcess::NotRunning) {
            process->terminate();
            // terminate first, and kill only if the process has not exited within three seconds.
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }
}

}  // namespace test
