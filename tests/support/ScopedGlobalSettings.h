#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"

namespace test {

// Keeps the process-wide settings a test changes and puts them back when it goes: the settings
// records (formats, currencies, colours, keyboard timing, national codes), the date order and
// short date format, the default locale, and where the settings store keeps the user's and the
// machine's settings. Scopes nest: each puts back what was there when it began.
class ScopedGlobalSettings {
public:
    ScopedGlobalSettings();
    ~ScopedGlobalSettings();

    ScopedGlobalSettings(const ScopedGlobalSettings&) = delete;
    ScopedGlobalSettings& operator=(const ScopedGlobalSettings&) = delete;

    // The settings store keeps the user's settings in `folder`.
    void setUserFolder(const QString& folder);
    // The settings store keeps the machine's settings in `folder`; an empty one means the
    // machine's default folder.
    void setMachineFolder(const QString& folder);

private:
    fw::util::TGlobalFormat m_format;
    fw::util::TGlobalMoneda m_moneda;
    fw::util::TGlobalInformes m_informes;
    fw::util::TGlobalMiscelanea m_miscelanea;
    fw::util::TGlobalColorEx m_colorEx;
    fw::util::TGlobalCodigo m_codigo;
    bool m_dateOrderDMY;
    QString m_shortDateFormat;
    QLocale m_locale;
    // The store's folders as the environment named them; std::nullopt when it did not.
    std::optional<QByteArray> m_userFolder;
    std::optional<QByteArray> m_machineFolder;
};

}  // namespace test
