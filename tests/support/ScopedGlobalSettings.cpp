/*
 * Snapshots the process-wide settings when constructed and writes them all back when destroyed.
 * The two folder environment variables are kept as optionals, so a variable that was unset is
 * unset again rather than left empty. The setters only change the environment; the destructor
 * restores it whatever they did.
 */
#include "tests/support/ScopedGlobalSettings.h"

#include <QFile>

#include "framework/util/DateHelpers.h"

namespace test {

namespace {

constexpr const char* UserFolderVariable = "KORVELLA_USER_DIR";
constexpr const char* MachineFolderVariable = "KORVELLA_MACHINE_DIR";

// std::nullopt when unset, apart from a variable set to an empty value.
std::optional<QByteArray> environmentValue(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restoreEnvironment(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

}  // namespace

ScopedGlobalSettings::ScopedGlobalSettings()
    : m_format(fw::util::GlobalFormat()),
      m_moneda(fw::util::GlobalMoneda()),
      m_informes(fw::util::GlobalInformes()),
      m_miscelanea(fw::util::GlobalMiscelanea()),
      m_colorEx(fw::util::GlobalColorEx()),
      m_codigo(fw::util::GlobalCodigo()),
      m_dateOrderDMY(fw::util::DateOrderDMY()),
      m_shortDateFormat(fw::util::ShortDateFormat()),
      m_userFolder(environmentValue(UserFolderVariable)),
      m_machineFolder(environmentValue(MachineFolderVariable)) {}

ScopedGlobalSettings::~ScopedGlobalSettings() {
    fw::util::GlobalFormat() = m_format;
    fw::util::GlobalMoneda() = m_moneda;
    fw::util::GlobalInformes() = m_informes;
    fw::util::GlobalMiscelanea() = m_miscelanea;
    fw::util::GlobalColorEx() = m_colorEx;
    fw::util::GlobalCodigo() = m_codigo;
    // The date order and short format go back through their setters; the records are assigned
    // whole.
    fw::util::SetDateOrderDMY(m_dateOrderDMY);
    fw::util::SetShortDateFormat(m_shortDateFormat);
    QLocale::setDefault(m_locale);
    restoreEnvironment(UserFolderVariable, m_userFolder);
    restoreEnvironment(MachineFolderVariable, m_machineFolder);
}

void ScopedGlobalSettings::setUserFolder(const QString& folder) {
    // The folder is encoded as a local file name. An empty folder here sets an empty value rather
    // than unsetting the variable.
    qputenv(UserFolderVariable, QFile::encodeName(folder));
}

void ScopedGlobalSettings::setMachineFolder(const QString& folder) {
    // Unsetting makes the store fall back to the machine's default folder, which the nested test
    // expects to be "/var/lib/korvella".
    if (folder.isEmpty())
        qunsetenv(MachineFolderVariable);
    else
        qputenv(MachineFolderVariable, QFile::encodeName(folder));
}

}  // namespace test
