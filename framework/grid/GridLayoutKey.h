#pragma once

#include <QString>

namespace fw::grid {

// Where a grid's arrangement is kept: the column positions, the font and the stored report
// layouts are stored under the name of its window and its own. The owner gives it once, so
// that what is stored does not depend on what the widgets happen to be called.
struct GridLayoutKey {
    QString window;
    QString grid;

    // The key of the grid's stored report layouts: the window's name followed by the grid's.
    QString reportKey() const { return window + grid; }
    // A grid outside any window stores no column positions.
    bool storesPositions() const { return !window.isEmpty(); }

    friend bool operator==(const GridLayoutKey&, const GridLayoutKey&) = default;
};

}  // namespace fw::grid
