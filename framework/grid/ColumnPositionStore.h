#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fw::grid {

class GridContent;

// The column order a user chose for a grid, kept under the grid's layout key in the settings
// store as a "Pos" value under each column's key. Positions are counted from the columns' places in
// the grid's design.
class ColumnPositionStore {
public:
    explicit ColumnPositionStore(GridContent& grid) : m_grid(grid) {}

    // Moves the columns to their stored positions. Given a column, only that one moves, to its
    // stored position counted from 0; the others stay where the user has them.
    void LoadColumnPositions(std::optional<int> only = std::nullopt);
    // Replaces the stored positions by the current ones; nothing is stored while no column
    // has moved.
    void StoreColumnPositions();
    // Deletes the stored positions and puts the columns back where they started.
    void ResetColumnPositions();

private:
    // The key name of each column; repeated names get "_2", "_3"... in the given order.
    QStringList positionKeys(const QList<int>& order) const;

    GridContent& m_grid;
};

}  // namespace fw::grid
