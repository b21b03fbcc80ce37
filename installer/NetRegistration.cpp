/*
 * Starts RegistraNET.BAT in the Bin folder through the shell, hidden, then sleeps the fixed wait.
 * It does nothing without the .NET 2.0 key, an exact "TRUE" flag, or a recorded install folder.
 */
#include "installer/NetRegistration.h"

#include <QThread>

#include "framework/forms/platform/ShellHelpers.h"
#include "installer/HasDotNet20.h"
#include "installer/ProductInstallation.h"

using namespace Qt::StringLiterals;

namespace pendrako {

void NetRegistration::Run(const QString& flag) {
    if (!HasDotNet20() || flag != u"TRUE"_s)
        return;
    const std::optional<QString> installFolder = ProductInstallation::RecordedInstallFolder();
    if (!installFolder)
        return;
    const QString folder = ProductInstallation::WithTrailingSlash(*installFolder) + u"Bin"_s;
    constexpr int hidden = 0;
    fw::forms::ShellOpen(nullptr, u"open"_s, u"RegistraNET.BAT"_s, hidden, folder, QString());
    QThread::msleep(WaitMilliseconds);
}

}  // namespace pendrako
