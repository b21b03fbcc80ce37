#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

namespace fw::grid {

// How a cell's text is written: cut with "..." to fit, placed by its alignment and, for titles
// and the row under the mouse, over a gradient of their colour.
class CellText {
public:
    enum Kind { Title = 1, HotTitle = 2, Data = 3, CheckDigit = 7, HotRow = 8 };

    // The text as it fits the width: while too wide, the source loses its last character and
    // shows with "..." after it, until it fits or the shown text is 4 characters or fewer.
    static QString fitted(const QString& text, const QFontMetrics& metrics, int width,
                          bool* truncated = nullptr);
    // Left edge of the text inside the rectangle.
    static int textLeft(const QRect& rect, int textWidth, Qt::Alignment alignment);
    // The top colour of a title's gradient: the colour with its lightness raised.
    static QColor gradientTop(const QColor& colour);

    // Writes the text; answers whether it had to be cut. The painter's pen is the text colour;
    // `brush` fills the cell first (as a gradient for titles and the row under the mouse).
    static bool draw(QPainter& painter, const QRect& rect, const QString& text, Kind kind,
                     Qt::Alignment alignment, const QColor& brush);
};

}  // namespace fw::grid
