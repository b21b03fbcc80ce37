#pragma once

#include <QString>

namespace fw::forms {

class GridColumnSettings;
class TFrGenericForm;

// The grid appearance commands that act on every open window: an empty window name means every
// window, an empty grid name every grid. Window names are compared without regard to case.
class WindowRegistry {
public:
    static void ResetGridWidths(const TFrGenericForm& window, GridColumnSettings& grid);
    static void ResetWidthsOnWindows(const QString& windowName, const QString& gridName);
    static void ResetPositionsOnWindows(const QString& windowName, const QString& gridName);
    // Removes the stored "Width" of the matching columns; without a window name under every
    // window key of the current screen arrangement.
    static void DeleteStoredWidths(const QString& windowName, const QString& gridName);
    // As DeleteStoredWidths, for the stored column positions ("Pos").
    static void DeleteStoredPositions(const QString& windowName, const QString& gridName);
};

}  // namespace fw::forms
