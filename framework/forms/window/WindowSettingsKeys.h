#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace fw::forms {

// The key texts under which windows keep their placement, column widths and splitter sizes in
// the user's settings store.
class WindowSettingsKeys {
public:
    // "\SoftWare\Delmaro\" + product name + "\Settings\Positions", built on first use and kept
    // for the life of the process.
    static QString PositionsRoot();
    // "L" left "T" top "W" width "H" height of every screen, run together; empty for fewer than
    // two screens, so a single screen keeps its settings directly under the root.
    static QString MonitorSignature(const QList<QRect>& screens);
    // The parent of the window keys of a screen arrangement.
    static QString ArrangementKey(const QList<QRect>& screens);
    // The window's key for the given screen arrangement.
    static QString WindowKey(const QString& windowName, const QList<QRect>& screens);
    // The window's key for the screens the application has now.
    static QString WindowKey(const QString& windowName);
    // The splash and login windows open where the main window was left.
    static QString PlacementName(const QString& windowName);
    static QString ColumnKey(const QString& gridName, const QString& columnTitle);
    static QString SplitterKey(const QString& controlName);
    static QList<QRect> CurrentScreens();
};

}  // namespace fw::forms
