/*
 * Builds the key texts under which windows keep their placement, grid columns and splitters. Keys
 * nest as: the root, then a screen-arrangement signature (only with two or more screens), then the
 * window name, then the "Col_" and "Spl_" keys of single controls.
 */
#include "framework/forms/window/WindowSettingsKeys.h"

#include <QGuiApplication>
#include <QScreen>

#include "framework/db/GlobalDataBase.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

QString WindowSettingsKeys::PositionsRoot() {
    // Built once per process, so a later change to the product name is not seen.
    static const QString root =
        u"\\SoftWare\\Delmaro\\"_s + fw::db::ProductName() + u"\\Settings\\Positions"_s;
    return root;
}

QString WindowSettingsKeys::MonitorSignature(const QList<QRect>& screens) {
    // With zero screens or one screen the signature is empty, and settings sit directly under the
    // root.
    if (screens.size() < 2) {
        return QString();
    }
    QString signature;
    for (const QRect& screen : screens) {
        // For example, screens at 0,0 of size 1920x1080 and at 1920,0 of size 1280x1024 give
        // "L0T0W1920H1080L1920T0W1280H1024". The text follows the list order, so the same screens
        // in another order give another key.
        signature += u"L%1T%2W%3H%4"_s.arg(screen.left())
                         .arg(screen.top())
                         .arg(screen.width())
                         .arg(screen.height());
    }
    return signature;
}

QString WindowSettingsKeys::ArrangementKey(const QList<QRect>& screens) {
    const QString signature = MonitorSignature(screens);
    return signature.isEmpty() ? PositionsRoot() : PositionsRoot() + u'\\' + signature;
}

QString WindowSettingsKeys::WindowKey(const QString& windowName, const QList<QRect>& screens) {
    return ArrangementKey(screens) + u'\\' + windowName;
}

QString WindowSettingsKeys::WindowKey(const QString& windowName) {
    return WindowKey(windowName, CurrentScreens());
}

QString WindowSettingsKeys::PlacementName(const QString& windowName) {
    // The comparison is exact and case-sensitive, so any other spelling keeps its own placement.
    if (windowName == u"FrSplash"_s || windowName == u"FrLogin"_s) {
        return u"FrMain"_s;
    }
    return windowName;
}

QString WindowSettingsKeys::ColumnKey(const QString& gridName, const QString& columnTitle) {
    // The caption is used as it stands. ColumnPositionStore adds "_2", "_3" and so on for repeated
    // captions.
    return u"Col_"_s + gridName + u'_' + columnTitle;
}

QString WindowSettingsKeys::SplitterKey(const QString& controlName) {
    return u"Spl_"_s + controlName;
}

QList<QRect> WindowSettingsKeys::CurrentScreens() {
    QList<QRect> screens;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (const QScreen* screen : all) {
        // Screen geometry is in virtual-desktop coordinates, so moving a screen also changes the
        // signature.
        screens.append(screen->geometry());
    }
    return screens;
}

}  // namespace fw::forms
