/*
 * Draws each title-row indicator image on demand with QPainter and keeps it in one cache shared by
 * every caller, so a name is painted only on its first request. Each known name gets its shape on
 * a transparent pixmap of the class's fixed size. Any other name yields a null pixmap, and that
 * result is cached too.
 */
#include "framework/grid/SortIndicatorImages.h"

#include <QHash>
#include <QPainter>
#include <QPolygon>

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// Every image starts from this fully transparent canvas, so whatever is left unpainted shows the
// title behind it.
QPixmap blank() {
    QPixmap pixmap(SortIndicatorImages::kWidth, SortIndicatorImages::kHeight);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap triangle(bool pointsUp, const QColor& colour) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The upward triangle has its apex at the top centre and its base near the bottom; the
    // downward one has its base at the top and its apex low.
    const QPolygon shape = pointsUp ? QPolygon({QPoint(3, 2), QPoint(7, 9), QPoint(0, 9)})
                                    : QPolygon({QPoint(0, 3), QPoint(7, 3), QPoint(3, 10)});
    painter.drawPolygon(shape);
    return pixmap;
}

QPixmap paint(const QString& name) {
    if (name == u"FLECHAA"_s)
        return triangle(true, QColor(0, 0, 128));
    if (name == u"FLECHAB"_s)
        return triangle(false, QColor(0, 0, 128));
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    if (name == u"INDORD"_s) {
        // Both directions, faint: the column can be ordered.
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(3, 1, 0, 4);
        painter.drawLine(3, 1, 6, 4);
        painter.drawLine(0, 7, 3, 10);
        painter.drawLine(6, 7, 3, 10);
    } else if (name == u"DESHACER"_s) {
        // A hooked arrow pointing back.
        painter.setPen(QPen(QColor(160, 0, 0), 1));
        painter.drawLine(1, 4, 5, 4);
        painter.drawLine(5, 4, 6, 5);
        painter.drawLine(6, 5, 6, 8);
        painter.drawLine(6, 8, 3, 8);
        painter.drawLine(1, 4, 3, 2);
        painter.drawLine(1, 4, 3, 6);
    } else if (name == u"HOTLOOK"_s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 128, 0));
        painter.drawEllipse(QRect(1, 4, 4, 4));
    } else {
        // An unknown name drops the canvas and returns a null pixmap, not a blank one; an empty
        // name ends here too.
        return {};
    }
    return pixmap;
}

}  // namespace

QPixmap SortIndicatorImages::image(const QString& name) {
    // A function-local static, built on the first call; looking up a new name inserts whatever
    // paint returns, null pixmaps included.
    static QHash<QString, QPixmap> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.insert(name, paint(name));
    return *found;
}

}  // namespace fw::grid
