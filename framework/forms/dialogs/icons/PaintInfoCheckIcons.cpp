// Draws the four icons of the information-check window into PNG files at build time; the
// dialogs library carries them as Qt resources under their resource names.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

namespace {

constexpr int Size = 32;

// The 1.5 inset keeps the 1.5-wide outline, which is centred on the ellipse edge, inside the
// image; the outline is the fill darkened with darker(140).
void Disc(QPainter& p, const QColor& fill) {
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, Size - 3, Size - 3));
}

void Information(QPainter& p) {
    Disc(p, QColor(0x1f, 0x5f, 0xc8));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.4, 2.4);
    p.drawRoundedRect(QRectF(13.8, 13, 4.4, 12.5), 1.2, 1.2);
}

void Warning(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x64, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf7, 0xc8, 0x1e));
    p.drawPolygon(QPolygonF{{16, 2.5}, {30, 28.5}, {2, 28.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14.2, 10, 3.6, 10.5), 1.2, 1.2);
    p.drawEllipse(QPointF(16, 24), 2, 2);
}

void Error(QPainter& p) {
    Disc(p, QColor(0xd0, 0x21, 0x21));
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

void Question(QPainter& p) {
    Disc(p, QColor(0x1f, 0x5f, 0xc8));
    QPainterPath hook;
    hook.moveTo(11.2, 12);
    // The arc starts at its left point and sweeps 270 degrees clockwise over the top and right
    // side to its bottom point at (16, 16.1), from which the stem runs down to 19.
    hook.arcTo(QRectF(11.2, 6.5, 9.6, 9.6), 180, -270);
    hook.lineTo(16, 19);
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.5), 2.1, 2.1);
}

struct Icon {
    const char* file;
    void (*paint)(QPainter&);
};

constexpr Icon Icons[] = {
    {"information.png", Information},
    {"warning.png", Warning},
    {"error.png", Error},
    {"question.png", Question},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: PaintInfoCheckIcons <output folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Icon& icon : Icons) {
        QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill leaves everything outside the drawn shape clear in the saved PNG.
        image.fill(Qt::transparent);
        {
            // The painter lives only in this block so that it has finished with the image before
            // the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            icon.paint(painter);
        }
        const QString path = folder.filePath(QString::fromLatin1(icon.file));
        // A folder that does not exist or cannot be written makes the save fail; the tool then
        // stops at that icon with exit code 1, and the icons before it stay written.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
