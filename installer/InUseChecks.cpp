#include "installer/InUseChecks.h"

#include <QString>

#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/settings/Registry.h"
#include "framework/util/CarriageReturn.h"
#include "installer/FileLock.h"
#include "installer/ProcessRunning.h"
#include "installer/ProductConnections.h"

namespace pendrako {

namespace {

namespace MessageAnswer = fw::forms::MessageAnswer;
namespace MessageStyle = fw::forms::MessageStyle;
using fw::forms::ShowMessageBox;

using fw::util::CR;
const QString kMachinesIntro =
    QStringLiteral("Korvella Windows está siendo utilizada por las siguientes máquinas:");

// Every connection goes when the check ends, also on error.
struct ClosingConnections {
    ~ClosingConnections() { fw::db::CloseAllDatabases(); }
};

bool retried(const QString& text, const QString& caption, unsigned icon) {
    return ShowMessageBox(text, caption, MessageStyle::RetryCancel | icon) ==
           MessageAnswer::Retry;
}

}  // namespace

int InUseChecks::CheckUseKorvella() {
    const ClosingConnections closing;
    ProductConnections connections;
    if (connections.Connect() != fw::db::Connected)
        return 1;
    for (;;) {
        const QStringList machines = connections.Machines();
        if (machines.isEmpty())
            return 0;
        const QString text = kMachinesIntro + CR + CR + ProductConnections::MachineList(machines) +
                             CR + QStringLiteral("Por favor, salga en dichas máquinas de la "
                                                 "aplicación Korvella");
        if (!retried(text, QStringLiteral("Korvella Windows"), 0))
            return 1;
    }
}

int InUseChecks::CheckUseKorvellaAviso() {
    const ClosingConnections closing;
    ProductConnections connections;
    if (connections.Connect() != fw::db::Connected)
        return 0;
    const QStringList machines = connections.Machines();
    if (!machines.isEmpty()) {
        ShowMessageBox(kMachinesIntro + CR + CR + ProductConnections::MachineList(machines) + CR +
                           QStringLiteral("Asegúrese de ejecutar la instalación de esta nueva "
                                          "versión en cada una de ellas."),
                       QStringLiteral("Instalación"),
                       MessageStyle::Ok | MessageStyle::IconInformation);
    }
    return 0;
}

int InUseChecks::CheckUseOrvanta() {
    const QString program = QStringLiteral("Orvanta.exe");
    if (!ProcessRunning(program))
        return 0;
    const QString text = QStringLiteral("La instalación ha detectado que Korvella Windows está en "
                                        "ejecución en esta máquina...") +
                         CR + CR +
                         QStringLiteral("Por favor, cierre la aplicación Korvella para continuar "
                                        "con la instalación.");
    bool running = true;
    while (running && retried(text, QStringLiteral("Instalación"), MessageStyle::IconWarning))
        running = ProcessRunning(program);
    return running ? 1 : 0;
}

int InUseChecks::CheckUseBDE() {
    fw::util::Registry registry(fw::util::RootKey::LocalMachine);
    if (!registry.openKeyReadOnly(QStringLiteral("\\Software\\Borland\\BLW32")))
        return 0;
    // The stored folder ends in its separator.
    const QString library = registry.readString(QStringLiteral("BLAPIPATH")) +
                            QStringLiteral("idapi32.dll");
    const QString text =
        QStringLiteral("El acceso a datos de Korvella está siendo usado en este momento.") + CR +
        CR +
        QStringLiteral("Para continuar la instalación, debe cerrar las aplicaciones relacionadas "
                       "con Korvella.");
    bool locked = IsFileLocked(library);
    while (locked &&
           retried(text, QStringLiteral("BDE - Acceso a Datos"), MessageStyle::IconWarning))
        locked = IsFileLocked(library);
    return locked ? 1 : 0;
}

}  // namespace pendrako
