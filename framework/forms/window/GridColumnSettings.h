#pragma once

#include <QString>

namespace fw::forms {

// What the window base needs of a grid to store and restore its column widths and to switch
// its currency view. The grids of the framework implement it; the window finds them among its
// children.
class GridColumnSettings {
public:
    virtual ~GridColumnSettings() = default;

    // The grid's component name, part of its stored keys.
    virtual QString gridName() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnTitle(int column) const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual void setColumnWidth(int column, int width) = 0;
    // The width the grid gives a column of its own accord.
    virtual int defaultColumnWidth(int column) const = 0;

    // Set when the user dragged the column's border.
    virtual bool columnUserResized(int column) const = 0;
    virtual void setColumnUserResized(int column, bool on) = 0;
    // Set when a stored width was applied; such columns are left out of width adjustment.
    virtual bool columnWidthFixed(int column) const = 0;
    virtual void setColumnWidthFixed(int column, bool on) = 0;
    // While set, width adjustment does nothing.
    virtual void setSuspendWidthAdjust(bool on) = 0;
    virtual void MeasureColumnWidths() = 0;
    virtual void AdjustColumnWidths() = 0;

    // Puts the columns back in the order they were designed in.
    virtual void restoreDesignPositions() = 0;
    // Shows amounts in the other currency, or back.
    virtual void toggleCurrencyView() = 0;
};

}  // namespace fw::forms
