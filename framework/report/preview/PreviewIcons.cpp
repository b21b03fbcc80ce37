/*
 * Paints the preview toolbar's icons with QPainter on a 20-unit square. The zoom icons share a
 * magnifier whose lens centre holds a sign, the page icons share one arrow shape, and the print
 * icons share a printer. icon paints the image twice, at scale 1 and 2, and puts both pixmaps into
 * one QIcon so that high-density screens get the sharper one.
 */
#include "framework/report/preview/PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

constexpr int Side = 20;
const QColor Ink(0x20, 0x30, 0x50);
const QColor Lens(0xDD, 0xEE, 0xFF);
const QColor Arrow(0x1F, 0x6F, 0xC8);

// A magnifying glass in the upper left, leaving the lens centre for a sign.
void DrawMagnifier(QPainter& painter) {
    painter.setPen(QPen(Ink, 1.6));
    painter.setBrush(Lens);
    painter.drawEllipse(QPointF(8, 8), 6, 6);
    painter.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    painter.setPen(QPen(Ink, 1.4));
    // The pen and brush left here serve the sign drawn next in the lens: a 1.4 stroke with no
    // fill.
    painter.setBrush(Qt::NoBrush);
}

// A triangle pointing left or right, with an optional bar at its tip.
void DrawPageArrow(QPainter& painter, bool right, bool bar) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Arrow);
    // Pointing right, the base sits at x 6 and the tip at 14, and the bar fills x 14 to 16.
    // Pointing left the shape is mirrored, with the tip at 6 and the bar at 4 to 6.
    const double tip = right ? 14 : 6;
    const double base = right ? 6 : 14;
    painter.drawPolygon(QPolygonF({QPointF(base, 4), QPointF(tip, 10), QPointF(base, 16)}));
    if (bar) {
        painter.drawRect(QRectF(right ? 14 : 4, 4, 2, 12));
    }
}

void DrawPrinter(QPainter& painter) {
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(Qt::white);
    // Drawn back to front: the upper paper, then the body over it, then the output sheet with two
    // text lines.
    painter.drawRect(QRectF(5.5, 2.5, 9, 6));
    painter.setBrush(QColor(0xB0, 0xB8, 0xC4));
    painter.drawRoundedRect(QRectF(2.5, 7.5, 15, 7), 1.5, 1.5);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 12.5, 9, 5));
    painter.setPen(QPen(Ink, 0.8));
    painter.drawLine(QPointF(7, 14.5), QPointF(13, 14.5));
    painter.drawLine(QPointF(7, 16), QPointF(12, 16));
}

void Draw(QPainter& painter, PreviewIcons::Image image) {
    using Image = PreviewIcons::Image;
    // There is no default case, so a value outside the enum paints nothing and leaves the pixmap
    // transparent.
    switch (image) {
        case Image::ZoomToFit:
            DrawMagnifier(painter);
            // A small rectangle inside the lens, which is centred on (8, 8) with radius 6.
            painter.drawRect(QRectF(5, 4.5, 6, 7));
            break;
        case Image::ZoomTo100: {
            DrawMagnifier(painter);
            QFont font = painter.font();
            font.setPixelSize(9);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Ink);
            // The 12 by 12 box from (2, 2) is centred on the lens centre (8, 8).
            painter.drawText(QRectF(2, 2, 12, 12), Qt::AlignCenter, u"%"_s);
            break;
        }
        case Image::ZoomToWidth:
            DrawMagnifier(painter);
            // A horizontal line across the lens with an arrowhead at each end.
            painter.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
            painter.drawLine(QPointF(3.5, 8), QPointF(5.5, 6));
            painter.drawLine(QPointF(3.5, 8), QPointF(5.5, 10));
            painter.drawLine(QPointF(12.5, 8), QPointF(10.5, 6));
            painter.drawLine(QPointF(12.5, 8), QPointF(10.5, 10));
            break;
        case Image::ZoomIn:
            DrawMagnifier(painter);
            // Two crossing lines through the lens centre.
            painter.drawLine(QPointF(5, 8), QPointF(11, 8));
            painter.drawLine(QPointF(8, 5), QPointF(8, 11));
            break;
        case Image::ZoomOut:
            DrawMagnifier(painter);
            // Only the horizontal stroke of the zoom-in sign.
            painter.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
        case Image::FirstPage:
            DrawPageArrow(painter, false, true);
            break;
        case Image::PrevPage:
            DrawPageArrow(painter, false, false);
            break;
        case Image::NextPage:
            DrawPageArrow(painter, true, false);
            break;
        case Image::LastPage:
            DrawPageArrow(painter, true, true);
            break;
        case Image::PrinterSetup:
            DrawPrinter(painter);
            // A diagonal stroke ending in a dot at the lower right, drawn over the printer.
            painter.setPen(QPen(Arrow, 2.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(12, 18), QPointF(18, 12));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Arrow);
            painter.drawEllipse(QPointF(17.5, 12.5), 2.2, 2.2);
            break;
        case Image::Print:
            DrawPrinter(painter);
            break;
        case Image::Save:
            painter.setPen(QPen(Ink, 1));
            painter.setBrush(QColor(0x3A, 0x5F, 0x9E));
            // A rounded square with a white upper panel and a grey lower panel.
            painter.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(5.5, 2.5, 9, 6));
            painter.setBrush(QColor(0xC8, 0xCC, 0xD4));
            painter.drawRect(QRectF(6.5, 11.5, 7, 6));
            break;
        case Image::Open: {
            painter.setPen(QPen(QColor(0x8A, 0x6A, 0x10), 1));
            painter.setBrush(QColor(0xF2, 0xC8, 0x4B));
            QPainterPath folder;
            // The folder's back, with a tab on its top edge.
            folder.moveTo(2.5, 5.5);
            folder.lineTo(7.5, 5.5);
            folder.lineTo(9, 7.5);
            folder.lineTo(17.5, 7.5);
            folder.lineTo(17.5, 16.5);
            folder.lineTo(2.5, 16.5);
            folder.closeSubpath();
            painter.drawPath(folder);
            painter.setBrush(QColor(0xFA, 0xDC, 0x7A));
            // The front flap, shifted right at its top edge, drawn over the back.
            painter.drawPolygon(QPolygonF(
                {QPointF(4.5, 9.5), QPointF(19.5, 9.5), QPointF(17.5, 16.5), QPointF(2.5, 16.5)}));
            break;
        }
    }
}

}  // namespace

QIcon PreviewIcons::icon(Image image) {
    QIcon result;
    for (const int scale : {1, 2}) {
        // At scale 2 the pixmap is 40 by 40 pixels; the device pixel ratio keeps its logical size
        // at 20, so the same drawing coordinates fill it.
        QPixmap pixmap(Side * scale, Side * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, image);
        // Painting must end before the pixmap is handed to the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace fw::report
