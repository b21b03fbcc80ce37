#include "tests/installer/XServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <random>

namespace test {

namespace {

bool Served(int number) {
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
}

int RandomNumber() {
    static std::mt19937 generator(std::random_device{}());
    return std::uniform_int_distribution<int>(200, 899)(generator);
}

}  // namespace

bool XServer::RequiredByCi() {
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

QString XServer::UnusedDisplay() {
    int number = RandomNumber();
    while (Served(number))
        number = RandomNumber();
    return QStringLiteral(":%1").arg(number);
}

XServer::XServer() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_failure = QStringLiteral("%1 no está instalado").arg(QString::fromLatin1(tool));
            return;
        }
    }
    // Tests running side by side each take a number of their own.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (start(UnusedDisplay().mid(1).toInt()))
            return;
    }
    m_failure = QStringLiteral("Xvfb no arranca");
}

bool XServer::start(int number) {
    m_display = QStringLiteral(":%1").arg(number);
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server->waitForStarted(5000))
        return false;
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
        if (m_server->state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    if (!QFile::exists(socket))
        return false;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(environment);
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager->waitForStarted(5000))
        return false;
    // Ready once it announces itself on the root window.
    for (int i = 0; i < 100; ++i) {
        QProcess check;
        check.setProcessEnvironment(environment);
        check.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        check.waitForFinished(5000);
        if (check.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

XServer::~XServer() {
    for (QProcess* process : {m_windowManager.get(), m_server.get()}) {
        if (process != nullptr && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }
}

}  // namespace test
