/*
 * Installs a handler that drops Qt messages below critical and hands critical and fatal ones to
 * the replaced handler, or to standard error when there was none.
 */
#include "framework/util/QtDiagnostics.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace fw::util {

namespace {

QtMessageHandler& qtHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void failuresOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtHandler() != nullptr) {
        qtHandler()(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

void QtDiagnostics::KeepOnlyFailures() {
    QtMessageHandler previous = qInstallMessageHandler(failuresOnly);
    // A repeated call keeps the first replaced handler instead of storing failuresOnly, which
    // would then call itself.
    if (previous != failuresOnly)
        qtHandler() = previous;
}

}  // namespace fw::util
