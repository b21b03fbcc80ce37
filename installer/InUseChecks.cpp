/*
 * Implements the in-use checks as a check followed by a Retry/Cancel question, repeating the check
 * while the user picks Retry. The two database checks connect through ProductConnections and close
 * every framework database connection when they return, through a guard object's destructor. The
 * process and library checks look at this machine only, through ProcessRunning and IsFileLocked.
 */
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

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

namespace MessageAnswer = fw::forms::MessageAnswer;
namespace MessageStyle = fw::forms::MessageStyle;
using fw::forms::ShowMessageBox;

using fw::util::CR;
const QString kMachinesIntro =
    u"Korvella Windows está siendo utilizada por las siguientes máquinas:"_s;

// Every connection goes when the check ends, also on error.
struct ClosingConnections {
    ~ClosingConnections() { fw::db::CloseAllDatabases(); }
};

// True only when the user picks Retry; any other answer counts as giving up. The icon style is
// or-ed into the Retry/Cancel buttons.
bool retried(const QString& text, const QString& caption, unsigned icon) {
    return ShowMessageBox(text, caption, MessageStyle::RetryCancel | icon) == MessageAnswer::Retry;
}

}  // namespace

int InUseChecks::CheckUseKorvella() {
    const ClosingConnections closing;
    ProductConnections connections;
    // A failed connection answers 1: the check cannot be made, so it reads as in use.
    if (connections.Connect() != fw::db::Connected)
        return 1;
    // Each Retry asks the database again; the loop ends only on an empty list (0) or a Cancel (1).
    for (;;) {
        const QStringList machines = connections.Machines();
        if (machines.isEmpty())
            return 0;
        const QString text = kMachinesIntro + CR + CR + ProductConnections::MachineList(machines) +
                             CR +
                             u"Por favor, salga en dichas máquinas de la "
                             "aplicación Korvella"_s;
        if (!retried(text, u"Korvella Windows"_s, 0))
            return 1;
    }
}

int InUseChecks::CheckUseKorvellaAviso() {
    const ClosingConnections closing;
    ProductConnections connections;
    // Unlike CheckUseKorvella, a failed connection answers 0 here.
    if (connections.Connect() != fw::db::Connected)
        return 0;
    const QStringList machines = connections.Machines();
    if (!machines.isEmpty()) {
        ShowMessageBox(kMachinesIntro + CR + CR + ProductConnections::MachineList(machines) + CR +
                           u"Asegúrese de ejecutar la instalación de esta nueva "
                           "versión en cada una de ellas."_s,
                       u"Instalación"_s, MessageStyle::Ok | MessageStyle::IconInformation);
    }
    return 0;
}

int InUseChecks::CheckUseOrvanta() {
    const QString program = u"Orvanta.exe"_s;
    if (!ProcessRunning(program))
        return 0;
    const QString text =
        u"La instalación ha detectado que Korvella Windows está en "
        "ejecución en esta máquina..."_s +
        CR + CR +
        u"Por favor, cierre la aplicación Korvella para continuar "
        "con la instalación."_s;
    // Starts true because the process was just found. Each Retry looks again, and a Cancel leaves
    // it true, giving 1.
    bool running = true;
    while (running && retried(text, u"Instalación"_s, MessageStyle::IconWarning))
        running = ProcessRunning(program);
    return running ? 1 : 0;
}

int InUseChecks::CheckUseBDE() {
    fw::util::Registry registry(fw::util::RootKey::LocalMachine);
    // Without the key there is no data access library to hold, so the answer is 0.
    if (!registry.openKeyReadOnly(u"\\Software\\Borland\\BLW32"_s))
        return 0;
    // The stored folder ends in its separator.
    const QString library = registry.readString(u"BLAPIPATH"_s) + u"idapi32.dll"_s;
    const QString text =
        u"El acceso a datos de Korvella está siendo usado en este momento."_s + CR + CR +
        u"Para continuar la instalación, debe cerrar las aplicaciones relacionadas "
        "con Korvella."_s;
    // A missing file is never locked, so a wrong or empty stored folder answers 0.
    bool locked = IsFileLocked(library);
    while (locked && retried(text, u"BDE - Acceso a Datos"_s, MessageStyle::IconWarning))
        locked = IsFileLocked(library);
    return locked ? 1 : 0;
}

}  // namespace pendrako
