#include "framework/grid/HighContrast.h"

#include <QString>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#include <QGuiApplication>
#include <QStyleHints>
#endif

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

std::optional<bool>& overridden() {
    static std::optional<bool> on;
    return on;
}

bool desktopAsks() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    return QGuiApplication::styleHints()->accessibility()->contrastPreference() ==
           Qt::ContrastPreference::HighContrast;
#else
    // Older Qt tells nothing of the setting; desktops that have one apply it as a theme of
    // that name.
    static const bool themed =
        qEnvironmentVariable("GTK_THEME").contains(u"HighContrast"_s, Qt::CaseInsensitive);
    return themed;
#endif
}

}  // namespace

bool HighContrast::IsOn() {
    return overridden() ? *overridden() : desktopAsks();
}

void HighContrast::SetOverride(std::optional<bool> on) {
    overridden() = on;
}

}  // namespace fw::grid
