/*
 * Loads, stores and resets a grid's column order in the settings store. Each column's key is built
 * from the grid name and the column caption, with a numbered suffix for repeated captions. The
 * stored "Pos" value is the column's current index, written in order of initial position. Loading
 * reads those values back, sorts them and moves columns to match. Storing first clears the old
 * values, so columns that are back in place leave nothing behind.
 */
#include "framework/grid/ColumnPositionStore.h"

#include <QHash>
#include <algorithm>

#include "framework/forms/window/WindowRegistry.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/grid/GridContent.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

// Keys are indexed by column, but suffixes follow `order`. Repeats are counted on the upper-cased
// key, so captions that differ only in case also count as repeats. For example, two "Total"
// columns give "Col_G_Total" and then "Col_G_Total_2".
QStringList ColumnPositionStore::positionKeys(const QList<int>& order) const {
    QStringList keys(int(m_grid.columns().size()));
    QHash<QString, int> seen;
    for (int column : order) {
        QString key = fw::forms::WindowSettingsKeys::ColumnKey(m_grid.layoutKey().grid,
                                                               m_grid.columns()[column].caption);
        const int repeats = ++seen[key.toUpper()];
        if (repeats > 1)
            key += u"_%1"_s.arg(repeats);
        keys[column] = key;
    }
    return keys;
}

void ColumnPositionStore::LoadColumnPositions(std::optional<int> only) {
    // Nothing loads while column moving is off or the layout key stores no positions.
    if (!m_grid.columnMoving() || !m_grid.layoutKey().storesPositions())
        return;
    const int count = int(m_grid.columns().size());
    // The designed order is the reference the stored positions count from, also when moving
    // is switched on again over columns that the user had arranged.
    const QList<int> designed = m_grid.designPositions();
    QList<int> order;
    for (int i = 0; i < count; ++i) {
        // A full load resets every initial position to the designed one. Loading a single column
        // keeps the current initial positions.
        if (ColumnStates::State* state = m_grid.states().find(i); state && !only)
            state->initialPosition = designed[i];
        order.append(i);
    }
    // Repeated captions are told apart in the order the positions were stored in.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_grid.states().at(a).initialPosition < m_grid.states().at(b).initialPosition;
    });
    const QString windowKey = fw::forms::WindowSettingsKeys::WindowKey(m_grid.layoutKey().window);
    const QStringList keys = positionKeys(order);
    QList<std::pair<int, int>> stored;  // stored position, initial position
    fw::util::Registry registry;
    for (int i = 0; i < count; ++i) {
        if (only && i != *only)
            continue;
        int position = 0;
        // A column with no stored key or no "Pos" value stays where it is.
        if (registry.openKeyReadOnly(windowKey + QLatin1Char('\\') + keys[i]) &&
            registry.readInteger(u"Pos"_s, position))
            stored.append({position, m_grid.states().at(i).initialPosition});
    }
    if (stored.isEmpty())
        return;
    // Columns are moved in order of rising stored position.
    std::sort(stored.begin(), stored.end());
    // A full load shifts positions so the smallest becomes 0. For example, stored 3 and 5 give
    // targets 0 and 2. A single column uses its stored value as it is.
    const int base = only ? 0 : stored.first().first;
    for (const auto& [position, initial] : stored) {
        // Clamping keeps a target inside the grid when a stored value is beyond the current column
        // count.
        const int target = std::clamp(position - base, 0, count - 1);
        // Columns are found by initial position, because earlier moves shift indices.
        for (int source = 0; source < count; ++source) {
            if (m_grid.states().at(source).initialPosition == initial) {
                m_grid.MoveColumn(source, target);
                break;
            }
        }
    }
}

void ColumnPositionStore::StoreColumnPositions() {
    if (!m_grid.columnMoving() || !m_grid.layoutKey().storesPositions())
        return;
    // Old values are removed first, so a grid that is back in its designed order ends with none
    // stored.
    fw::forms::WindowRegistry::DeleteStoredPositions(m_grid.layoutKey().window,
                                                     m_grid.layoutKey().grid);
    const int count = int(m_grid.columns().size());
    QList<int> byInitial;
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        byInitial.append(i);
        // The grid counts as moved once any column's initial position differs from its index.
        moved = moved || m_grid.states().at(i).initialPosition != i;
    }
    if (!moved)
        return;
    std::sort(byInitial.begin(), byInitial.end(), [this](int a, int b) {
        return m_grid.states().at(a).initialPosition < m_grid.states().at(b).initialPosition;
    });
    const QString windowKey = fw::forms::WindowSettingsKeys::WindowKey(m_grid.layoutKey().window);
    const QStringList keys = positionKeys(byInitial);
    fw::util::Registry registry;
    // Each key receives the column's current index. A write that fails skips only that column.
    for (int column : byInitial) {
        try {
            if (registry.openKey(windowKey + QLatin1Char('\\') + keys[column], true))
                registry.writeInteger(u"Pos"_s, column);
        } catch (const fw::Error&) {
            // A store that cannot be written keeps what it had.
        }
    }
}

void ColumnPositionStore::ResetColumnPositions() {
    // Stored positions are removed even when moving is off. Columns are moved back only while it
    // is on.
    if (m_grid.layoutKey().storesPositions())
        fw::forms::WindowRegistry::DeleteStoredPositions(m_grid.layoutKey().window,
                                                         m_grid.layoutKey().grid);
    if (m_grid.columnMoving()) {
        const int count = int(m_grid.columns().size());
        // For each slot in turn, the column whose initial position equals that slot is moved into
        // it. Slots before it are already filled, so the search starts at the slot itself.
        for (int target = 0; target < count; ++target) {
            for (int source = target; source < count; ++source) {
                if (m_grid.states().at(source).initialPosition == target) {
                    m_grid.MoveColumn(source, target);
                    break;
                }
            }
        }
    }
}

}  // namespace fw::grid
