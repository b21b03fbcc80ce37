#pragma once

#include <QSize>
#include <QString>

class QSplitter;
class QWidget;

namespace fw::forms {

class GridColumnSettings;

// The column widths of a window's grids and the sizes of its splitters, kept under the window's
// key. Every access to the store swallows its errors: a store that cannot be read or written
// leaves the window as it is laid out.
//
// A splitter here is a QSplitter: where a splitter bar resizes the one control beside it, a
// QSplitter shares its length between its child widgets. So each named child of a QSplitter is
// kept under "Spl_" + its objectName with its bounds, and its length (height for a vertical
// splitter, width for a horizontal one) is given back at show while it is below the window's
// client length.
class ControlSettings {
public:
    // `clientSize`: the window's client area, which a restored or stored size must fit.
    ControlSettings(const QString& windowKey, const QSize& clientSize);

    // Depth first over the children of `control`: grids get their stored user widths (and
    // record the width they have now as "WidthDefault"), splitters their stored sizes.
    void restore(QWidget* control) const;
    // Depth first: the widths of user-resized columns and the sizes of splitter panels that fit
    // the window.
    void save(QWidget* control) const;
    // Removes every "Spl_" key of the window.
    void deleteSplitterSettings() const;

    // Forgets the user's widths of the grid: every column back to its "WidthDefault" (or the
    // grid's own width for it), then width adjustment.
    static void ResetGridWidths(const QString& windowKey, GridColumnSettings& grid);

private:
    void restoreGrid(GridColumnSettings& grid) const;
    void restoreSplitter(QSplitter& splitter) const;
    void saveGrid(GridColumnSettings& grid) const;
    void saveSplitter(QSplitter& splitter) const;
    QString keyPath(const QString& subKey) const;

    QString m_windowKey;
    QSize m_clientSize;
};

}  // namespace fw::forms
