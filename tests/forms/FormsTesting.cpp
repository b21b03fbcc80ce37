/*
 * Test helpers that serve the event loop until a condition holds, and that capture what is written
 * to standard error while an action runs.
 */
#include "tests/forms/FormsTesting.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>

namespace test {

bool ServeEventsUntil(const std::function<bool()>& condition) {
    // Polls every 5 ms for at most 10 seconds; a condition that already holds returns at once.
    const QDeadlineTimer limit(10000);
    while (!condition()) {
        if (limit.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

QString CaptureStandardError(const std::function<void()>& action) {
    QTemporaryFile file;
    if (!file.open()) {
        return QString();
    }
    // Flushing before and after the switch keeps buffered output on the right side of the
    // redirection.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(written.readAll());
}

}  // namespace test
