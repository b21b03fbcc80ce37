/*
 * Restarts the program: it warns the user, closes the databases, then asks the event loop to end
 * and starts a detached copy with the same arguments.
 */
#include "framework/forms/platform/ApplicationRestart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/ApplicationTitle.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

void RestartApplication() {
    ShowWarning(QString(), u"La aplicación "_s + fw::util::ApplicationTitle() +
                               u" va a ser reiniciada ahora"_s);
    try {
        fw::db::CloseAllDatabases();
    } catch (const fw::Error&) {
        // The new instance connects again anyway.
    }
    // The detached process inherits this current directory, so it starts in the program's folder;
    // mid(1) drops the program name from the arguments.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCoreApplication::quit();
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            QCoreApplication::arguments().mid(1));
}

}  // namespace fw::forms
