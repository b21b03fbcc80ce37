#include "framework/forms/platform/ApplicationRestart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/ApplicationTitle.h"
#include "framework/util/Errors.h"

namespace fw::forms {

void RestartApplication() {
    ShowWarning(QString(), QStringLiteral("La aplicación ") + fw::util::ApplicationTitle() +
                               QStringLiteral(" va a ser reiniciada ahora"));
    try {
        fw::db::CloseAllDatabases();
    } catch (const fw::Error&) {
        // The new instance connects again anyway.
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCoreApplication::quit();
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            QCoreApplication::arguments().mid(1));
}

}  // namespace fw::forms
