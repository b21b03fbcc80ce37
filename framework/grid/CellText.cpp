#include "framework/grid/CellText.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace fw::grid {

QString CellText::fitted(const QString& text, const QFontMetrics& metrics, int width,
                         bool* truncated) {
    const bool fits = metrics.horizontalAdvance(text) <= width;
    if (truncated)
        *truncated = !fits;
    if (fits)
        return text;
    // The longest start of the text that fits with "..." after it, keeping at least its first
    // character. Found by halving rather than one character at a time: a long text in a narrow
    // cell would otherwise be measured once per character on every paint.
    static const QString ellipsis = u"..."_s;
    if (text.size() <= 1)
        return ellipsis;
    qsizetype low = 1;
    qsizetype high = text.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + ellipsis) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low) + ellipsis;
}

int CellText::textLeft(const QRect& rect, int textWidth, Qt::Alignment alignment) {
    int x = rect.left() + 2;
    if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - textWidth) / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.left() + rect.width() - textWidth - 2;
    return x < rect.left() ? rect.left() + 2 : x;
}

QColor CellText::gradientTop(const QColor& colour) {
    // Lightness on the 0-240 scale, raised by 100 and kept at 230 at most.
    const int lightness = colour.toHsl().lightness() * 240 / 255;
    const int raised = std::min(lightness + 100, 230);
    QColor top = colour.toHsl();
    top.setHsl(top.hslHue(), top.hslSaturation(), raised * 255 / 240);
    return top.toRgb();
}

bool CellText::draw(QPainter& painter, const QRect& rect, const QString& text, Kind kind,
                    Qt::Alignment alignment, const QColor& brush) {
    bool truncated = false;
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown = fitted(text, metrics, rect.width(), &truncated);
    if (kind == Title || kind == HotTitle || kind == HotRow) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, gradientTop(brush));
        gradient.setColorAt(1, brush);
        painter.fillRect(rect, gradient);
    } else {
        painter.fillRect(rect, brush);
    }
    const int x = textLeft(rect, metrics.horizontalAdvance(shown), alignment);
    const int y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(x, y, shown);
    return truncated;
}

}  // namespace fw::grid
