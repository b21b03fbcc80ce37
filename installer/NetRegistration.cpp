#include "installer/NetRegistration.h"

#include <QThread>

#include "framework/forms/platform/ShellHelpers.h"
#include "installer/HasDotNet20.h"
#include "installer/ProductInstallation.h"

namespace pendrako {

void NetRegistration::Run(const QString& flag) {
    if (!HasDotNet20() || flag != QStringLiteral("TRUE"))
        return;
    const std::optional<QString> installFolder = ProductInstallation::RecordedInstallFolder();
    if (!installFolder)
        return;
    const QString folder = ProductInstallation::WithTrailingSlash(*installFolder) +
                           QStringLiteral("Bin");
    constexpr int hidden = 0;
    fw::forms::ShellOpen(nullptr, QStringLiteral("open"), QStringLiteral("RegistraNET.BAT"),
                         hidden, folder, QString());
    QThread::msleep(WaitMilliseconds);
}

}  // namespace pendrako
