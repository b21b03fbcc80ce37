/*
 * Carries grid appearance commands to open windows and to the settings store. ForEachGrid finds
 * matching grids in the open top-level framework windows and runs an action on each one. The
 * Delete functions instead walk the stored keys and remove one named value from every matching
 * column key, so they also reach windows that are not open.
 */
#include "framework/forms/window/WindowRegistry.h"

#include <QApplication>
#include <QWidget>
#include <functional>

#include "framework/forms/window/ControlSettings.h"
#include "framework/forms/window/GridColumnSettings.h"
#include "framework/forms/window/TFrGenericForm.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/settings/Registry.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;

namespace fw::forms {

namespace {

void ForEachGrid(const QString& windowName, const QString& gridName,
                 const std::function<void(TFrGenericForm&, GridColumnSettings&)>& action) {
    // Only top-level widgets are searched, so a window embedded in another widget is not visited.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        // qobject_cast leaves out top-level widgets that are not framework windows.
        auto* window = qobject_cast<TFrGenericForm*>(widget);
        if (window == nullptr ||
            (!windowName.isEmpty() &&
             window->objectName().compare(windowName, Qt::CaseInsensitive) != 0)) {
            continue;
        }
        // findChildren is recursive, so grids at any depth inside the window are found.
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        for (QWidget* child : children) {
            auto* grid = dynamic_cast<GridColumnSettings*>(child);
            // Grid names are compared case-sensitively, unlike window names.
            if (grid != nullptr && (gridName.isEmpty() || grid->gridName() == gridName)) {
                action(*window, *grid);
            }
        }
    }
}

void DeleteColumnValues(const QString& windowKey, const QString& gridName,
                        const QString& valueName) {
    // The pattern is matched anywhere in the key name, ignoring case. For grid "Main" it is
    // "Col_Main_", which matches "Col_Main_Total" and "Col_Main_Total_2". With no grid name, every
    // "Col_" key matches.
    const QString pattern = gridName.isEmpty() ? u"Col_"_s : u"Col_"_s + gridName + u'_';
    Registry registry;
    // A window with no stored key has nothing to delete.
    if (!registry.openKeyReadOnly(windowKey)) {
        return;
    }
    // The sub key names are read once, before the same Registry object is reopened on each column
    // key.
    const QStringList names = registry.subKeyNames();
    for (const QString& name : names) {
        if (name.contains(pattern, Qt::CaseInsensitive) &&
            registry.openKey(windowKey + u'\\' + name, false)) {
            // deleteValue acts on the column key that was just opened.
            registry.deleteValue(valueName);
        }
    }
}

void DeleteStoredValues(const QString& windowName, const QString& gridName,
                        const QString& valueName) {
    if (!windowName.isEmpty()) {
        // With a window name, only that window's key for the current screens is cleared.
        DeleteColumnValues(WindowSettingsKeys::WindowKey(windowName), gridName, valueName);
        return;
    }
    // Without a window name, every window key under the current screen arrangement is cleared.
    // With one screen, the arrangement key is the positions root itself.
    const QString arrangement =
        WindowSettingsKeys::ArrangementKey(WindowSettingsKeys::CurrentScreens());
    Registry registry;
    if (!registry.openKeyReadOnly(arrangement)) {
        return;
    }
    const QStringList windows = registry.subKeyNames();
    for (const QString& window : windows) {
        // Each window is cleared with its own Registry object, so this walk over the arrangement
        // key is not disturbed.
        DeleteColumnValues(arrangement + u'\\' + window, gridName, valueName);
    }
}

}  // namespace

void WindowRegistry::ResetGridWidths(const TFrGenericForm& window, GridColumnSettings& grid) {
    // The reset uses the window's settings key for the current screens.
    ControlSettings::ResetGridWidths(window.windowKey(), grid);
}

void WindowRegistry::ResetWidthsOnWindows(const QString& windowName, const QString& gridName) {
    ForEachGrid(windowName, gridName, [](TFrGenericForm& window, GridColumnSettings& grid) {
        ResetGridWidths(window, grid);
    });
}

void WindowRegistry::ResetPositionsOnWindows(const QString& windowName, const QString& gridName) {
    // Design positions belong to the grid alone, so the window is not used.
    ForEachGrid(windowName, gridName,
                [](TFrGenericForm&, GridColumnSettings& grid) { grid.restoreDesignPositions(); });
}

void WindowRegistry::DeleteStoredWidths(const QString& windowName, const QString& gridName) {
    DeleteStoredValues(windowName, gridName, u"Width"_s);
}

void WindowRegistry::DeleteStoredPositions(const QString& windowName, const QString& gridName) {
    DeleteStoredValues(windowName, gridName, u"Pos"_s);
}

}  // namespace fw::forms
