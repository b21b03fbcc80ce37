/*
 * Draws the command buttons' icons in code rather than loading images. A table pairs each resource
 * name with a glyph-drawing function and a colour. icon() looks the name up and paints that glyph
 * into 16x16 transparent pixmaps twice: once in the table's colour for the normal state, and once
 * in grey over a white copy offset by one pixel for the disabled state. Every glyph draws in the
 * pixmap's own 16-unit coordinates.
 */
#include "framework/controls/ButtonImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::controls {

namespace {

using Glyph = void (*)(QPainter&, const QColor&);

// Points left or right inside a 5-wide box starting at x, spanning y 3 to 13 with its tip at y 8.
// First and Prior use the left form, Next and Last the right.
void Triangle(QPainter& p, const QColor& c, bool left, qreal x) {
    const QPolygonF shape =
        left ? QPolygonF{{x + 5, 3}, {x + 5, 13}, {x, 8}} : QPolygonF{{x, 3}, {x, 13}, {x + 5, 8}};
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(shape);
}

void Bar(QPainter& p, const QColor& c, qreal x) {
    p.fillRect(QRectF(x, 3, 2, 10), c);
}

// The bar at x 3 to 5 stands just before the triangle's tip at x 6.
void First(QPainter& p, const QColor& c) {
    Bar(p, c, 3);
    Triangle(p, c, true, 6);
}
void Prior(QPainter& p, const QColor& c) {
    Triangle(p, c, true, 5);
}
void Next(QPainter& p, const QColor& c) {
    Triangle(p, c, false, 6);
}
// Mirror of First: the tip at x 10 meets the bar starting at x 11.
void Last(QPainter& p, const QColor& c) {
    Triangle(p, c, false, 5);
    Bar(p, c, 11);
}
void Insert(QPainter& p, const QColor& c) {
    p.fillRect(QRectF(7, 3, 2, 10), c);
    p.fillRect(QRectF(3, 7, 10, 2), c);
}
// A thick flat-capped stroke forms the pencil's body, and a filled triangle at its lower-left end
// forms the point.
void Edit(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 3), QPointF(5, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{3.5, 9.5}, {6.5, 12.5}, {2, 14}});
}
void Delete(QPainter& p, const QColor& c) {
    p.fillRect(QRectF(3, 7, 10, 2), c);
}
// drawArc takes angles in sixteenths of a degree. The arc starts at the top (90°) and runs 270°
// counterclockwise, leaving the upper-right quarter open for the arrowhead, which ends at x 11.5.
void Refresh(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{8, 0.5}, {8, 5.5}, {11.5, 3}});
}
void Tick(QPainter& p, const QColor& c, qreal x) {
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{x, 8}, {x + 3, 11}, {x + 9, 4}});
}
// Two ticks four pixels apart; Post draws a single one at x 3, centred between them.
void Apply(QPainter& p, const QColor& c) {
    Tick(p, c, 1);
    Tick(p, c, 5);
}
void Post(QPainter& p, const QColor& c) {
    Tick(p, c, 3);
}
void Cancel(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}
void Chart(QPainter& p, const QColor& c) {
    p.fillRect(QRectF(2, 14, 12, 1), c);
    p.fillRect(QRectF(3, 8, 2, 6), c);
    p.fillRect(QRectF(7, 4, 2, 10), c);
    p.fillRect(QRectF(11, 10, 2, 4), c);
}
void Filter(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{2, 3}, {14, 3}, {9, 8}, {9, 13}, {7, 14}, {7, 8}});
}
void Properties(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    for (const qreal y : {5.0, 8.0, 11.0}) {
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    }
}

// A resource name, the function that draws it and its normal-state colour.
struct Image {
    const char16_t* resource;
    Glyph glyph;
    QColor colour;
};

// icon() searches this list in order, and a name missing from it raises an error.
const Image Images[] = {
    {u"NAVFIRST", First, QColor(0, 0, 128)},   {u"NAVPRIOR", Prior, QColor(0, 0, 128)},
    {u"NAVNEXT", Next, QColor(0, 0, 128)},     {u"NAVLAST", Last, QColor(0, 0, 128)},
    {u"NAVINSERT", Insert, QColor(0, 128, 0)}, {u"NAVEDIT", Edit, QColor(128, 64, 0)},
    {u"NAVDELETE", Delete, QColor(192, 0, 0)}, {u"NAVREFRESH", Refresh, QColor(0, 96, 160)},
    {u"NAVAPPLY", Apply, QColor(0, 96, 160)},  {u"NAVPOST", Post, QColor(0, 128, 0)},
    {u"NAVCANCEL", Cancel, QColor(192, 0, 0)}, {u"GRAFICOS", Chart, QColor(0, 0, 128)},
    {u"FILTRO", Filter, QColor(128, 64, 0)},   {u"PROPIEDADES", Properties, QColor(64, 64, 64)},
};

// A default-constructed QColor is invalid, so without a shadow only the glyph itself is drawn.
QPixmap Draw(Glyph glyph, const QColor& colour, const QColor& shadow = QColor()) {
    QPixmap pixmap(ButtonImages::Size, ButtonImages::Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadow.isValid()) {
        // The highlight one pixel down and right gives the disabled glyph its etched look.
        painter.save();
        painter.translate(1, 1);
        glyph(painter, shadow);
        painter.restore();
    }
    glyph(painter, colour);
    return pixmap;
}

}  // namespace

// Names must match exactly, case included.
QIcon ButtonImages::icon(const QString& resource) {
    for (const Image& image : Images) {
        if (resource == QStringView(image.resource)) {
            QIcon result;
            result.addPixmap(Draw(image.glyph, image.colour), QIcon::Normal);
            result.addPixmap(Draw(image.glyph, QColor(128, 128, 128), Qt::white), QIcon::Disabled);
            return result;
        }
    }
    throw fw::Error(u"Imagen de botón desconocida: %1"_s.arg(resource));
}

}  // namespace fw::controls
