/*
 * Stores and restores grid column widths and splitter panel lengths under subkeys of a window's
 * key, walking a control's widget tree depth first. restore and save recurse through direct
 * children and hand each child to the grid or splitter handler, which opens a Registry and reads
 * or writes integer values. restoreGrid records the width a column has before any stored width is
 * applied as WidthDefault, and ResetGridWidths falls back to that value later. Each grid pass that
 * sets widths runs under a SuspendedAdjust guard, and columns are measured and adjusted only once
 * the guard has lifted the suspension.
 */
#include "framework/forms/window/ControlSettings.h"

#include <QSplitter>
#include <QWidget>
#include <algorithm>

#include "framework/forms/window/GridColumnSettings.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;

namespace fw::forms {

namespace {

// Width adjustment stays suspended only while widths are being set, also when the store fails.
class SuspendedAdjust {
public:
    explicit SuspendedAdjust(GridColumnSettings& grid) : m_grid(grid) {
        m_grid.setSuspendWidthAdjust(true);
    }
    ~SuspendedAdjust() { m_grid.setSuspendWidthAdjust(false); }
    // Copying is deleted because a copy's destructor would lift the suspension while the original
    // still holds it.
    SuspendedAdjust(const SuspendedAdjust&) = delete;
    SuspendedAdjust& operator=(const SuspendedAdjust&) = delete;

private:
    GridColumnSettings& m_grid;
};

// Only direct children are returned; deeper levels are reached by the recursion in restore and
// save.
QList<QWidget*> ChildWidgets(const QWidget* control) {
    return control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Opens the key for writing, creating it; for reading only when the store cannot be written.
bool OpenForUse(Registry& registry, const QString& path) {
    return registry.openKey(path, true) || registry.openKeyReadOnly(path);
}

int Length(const QSplitter& splitter, const QSize& size) {
    return splitter.orientation() == Qt::Vertical ? size.height() : size.width();
}

}  // namespace

ControlSettings::ControlSettings(const QString& windowKey, const QSize& clientSize)
    : m_windowKey(windowKey), m_clientSize(clientSize) {}

QString ControlSettings::keyPath(const QString& subKey) const {
    return m_windowKey + u'\\' + subKey;
}

void ControlSettings::restore(QWidget* control) const {
    try {
        for (QWidget* child : ChildWidgets(control)) {
            // A child with children of its own is walked first, and is then still checked as a
            // grid or splitter itself.
            if (!ChildWidgets(child).isEmpty()) {
                restore(child);
            }
            if (auto* grid = dynamic_cast<GridColumnSettings*>(child)) {
                restoreGrid(*grid);
            } else if (auto* splitter = qobject_cast<QSplitter*>(child)) {
                restoreSplitter(*splitter);
            }
        }
    } catch (const fw::Error&) {
        // A store that fails ends this level; the controls keep their layout.
    }
}

void ControlSettings::restoreGrid(GridColumnSettings& grid) const {
    bool applied = false;
    {
        SuspendedAdjust suspended(grid);
        Registry registry;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QString path =
                keyPath(WindowSettingsKeys::ColumnKey(grid.gridName(), grid.columnTitle(column)));
            // The width the column has now is written before any stored width replaces it, and
            // ResetGridWidths reads it back as WidthDefault. A store that can only be read still
            // supplies Width, and a key that cannot be opened at all skips the column.
            if (registry.openKey(path, true)) {
                registry.writeInteger(u"WidthDefault"_s, grid.columnWidth(column));
            } else if (!registry.openKeyReadOnly(path)) {
                continue;
            }
            int width = 0;
            // Only a positive stored width is applied: a column at 80 with Width 120 stored gets
            // 120 and is fixed, while a Width of 0 leaves it at 80.
            if (registry.readInteger(u"Width"_s, width) && width > 0) {
                grid.setColumnWidthFixed(column, true);
                grid.setColumnWidth(column, width);
                applied = true;
            }
        }
    }
    // Measuring and adjusting happen after the guard's scope has closed, because adjustment does
    // nothing while the suspension is set.
    if (applied) {
        grid.MeasureColumnWidths();
        grid.AdjustColumnWidths();
    }
}

void ControlSettings::restoreSplitter(QSplitter& splitter) const {
    QList<int> sizes = splitter.sizes();
    bool changed = false;
    Registry registry;
    // Stored lengths must stay below this: the client height for a vertical splitter, the client
    // width for a horizontal one.
    const int limit = Length(splitter, m_clientSize);
    for (int index = 0; index < splitter.count(); ++index) {
        const QString name = splitter.widget(index)->objectName();
        if (name.isEmpty() ||
            !registry.openKeyReadOnly(keyPath(WindowSettingsKeys::SplitterKey(name)))) {
            continue;
        }
        int width = 0;
        int height = 0;
        // Both values must be present, even though only one of them is used.
        if (!registry.readInteger(u"Width"_s, width) ||
            !registry.readInteger(u"Height"_s, height)) {
            continue;
        }
        // A horizontal splitter in an 800-wide client with a stored Width of 300 gets 300 for that
        // panel; a stored 900 is ignored and the panel keeps its size. A stored 0 or less becomes
        // 1.
        const int length = std::max(1, splitter.orientation() == Qt::Vertical ? height : width);
        if (length < limit) {
            sizes[index] = length;
            changed = true;
        }
    }
    if (changed) {
        // All sizes are set in one call, after every panel has been read.
        splitter.setSizes(sizes);
    }
}

void ControlSettings::save(QWidget* control) const {
    try {
        for (QWidget* child : ChildWidgets(control)) {
            if (!ChildWidgets(child).isEmpty()) {
                save(child);
            }
            if (auto* splitter = qobject_cast<QSplitter*>(child)) {
                saveSplitter(*splitter);
            } else if (auto* grid = dynamic_cast<GridColumnSettings*>(child)) {
                saveGrid(*grid);
            }
        }
    } catch (const fw::Error&) {
        // A store that cannot be written keeps what it held.
    }
}

void ControlSettings::saveSplitter(QSplitter& splitter) const {
    Registry registry;
    for (int index = 0; index < splitter.count(); ++index) {
        const QWidget* panel = splitter.widget(index);
        // Panels without a name have no key. A panel larger than the client area in either
        // direction is not stored, and because deleteSplitterSettings runs first, such a panel is
        // left with no entry.
        if (panel->objectName().isEmpty() || panel->width() > m_clientSize.width() ||
            panel->height() > m_clientSize.height()) {
            continue;
        }
        if (!registry.openKey(keyPath(WindowSettingsKeys::SplitterKey(panel->objectName())),
                              true)) {
            // A key that cannot be created ends the pass, so the remaining panels stay unstored.
            return;
        }
        // The position is relative to the panel's parent; restoreSplitter reads only Width and
        // Height.
        registry.writeInteger(u"Top"_s, panel->y());
        registry.writeInteger(u"Left"_s, panel->x());
        registry.writeInteger(u"Width"_s, std::max(1, panel->width()));
        registry.writeInteger(u"Height"_s, std::max(1, panel->height()));
    }
}

void ControlSettings::saveGrid(GridColumnSettings& grid) const {
    Registry registry;
    for (int column = 0; column < grid.columnCount(); ++column) {
        // Only columns the user dragged are stored; any Width already stored for the other columns
        // stays, and restoreGrid applies it again.
        if (!grid.columnUserResized(column)) {
            continue;
        }
        const QString path =
            keyPath(WindowSettingsKeys::ColumnKey(grid.gridName(), grid.columnTitle(column)));
        if (!registry.openKey(path, true)) {
            return;
        }
        registry.writeInteger(u"Width"_s, grid.columnWidth(column));
    }
}

void ControlSettings::deleteSplitterSettings() const {
    Registry registry;
    if (!registry.openKey(m_windowKey, false)) {
        return;
    }
    // The prefix match ignores case, so spl_Left is removed as well; each match is deleted by its
    // full path under the window key.
    const QStringList names = registry.subKeyNames();
    for (const QString& name : names) {
        if (name.startsWith(u"Spl_"_s, Qt::CaseInsensitive)) {
            registry.deleteKey(keyPath(name));
        }
    }
}

void ControlSettings::ResetGridWidths(const QString& windowKey, GridColumnSettings& grid) {
    {
        // Nothing here catches fw::Error; if one passes through, the guard still lifts the
        // suspension on the way out.
        SuspendedAdjust suspended(grid);
        Registry registry;
        for (int column = 0; column < grid.columnCount(); ++column) {
            // Both flags are cleared, so saveGrid stops storing the column and adjustment may
            // change its width again.
            grid.setColumnUserResized(column, false);
            grid.setColumnWidthFixed(column, false);
            const QString path =
                windowKey + u'\\' +
                WindowSettingsKeys::ColumnKey(grid.gridName(), grid.columnTitle(column));
            int width = 0;
            if (OpenForUse(registry, path)) {
                // The user's width is dropped from the store, while the WidthDefault recorded by
                // restoreGrid stays.
                registry.deleteValue(u"Width"_s);
                if (!registry.readInteger(u"WidthDefault"_s, width)) {
                    width = 0;
                }
            }
            // WidthDefault 80 gives 80; a missing key or a WidthDefault of 0 gives the grid's own
            // default width.
            grid.setColumnWidth(column, width > 0 ? width : grid.defaultColumnWidth(column));
        }
    }
    grid.MeasureColumnWidths();
    grid.AdjustColumnWidths();
}

}  // namespace fw::forms
