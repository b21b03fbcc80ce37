#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace fw::report {

// A font as a page was laid out with it: the family of the face that was used, its size in
// 96-dpi pixels, its style, and the ascent that placed its texts. Another machine that lacks
// the face still puts every text where it was.
struct PageFont {
    QString family;
    double pixelSize = 0;
    int weight = QFont::Normal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Report texts are laid out unhinted, so that they keep their widths at every size.
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
    double ascent = 0;

    bool operator==(const PageFont&) const = default;
};

// The pen and fill of a line, box or text.
struct PageStyle {
    QRgb penColor = 0xff000000;
    double penWidth = 1;
    bool cosmetic = false;
    Qt::PenStyle penStyle = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::SquareCap;
    Qt::PenJoinStyle join = Qt::BevelJoin;
    bool filled = false;
    QRgb fillColor = 0xff000000;

    bool operator==(const PageStyle&) const = default;
    QPen pen() const;
    QBrush brush() const;
    static PageStyle of(const QPen& pen, const QBrush& brush);
};

// The fonts and styles the pages of one report refer to by index.
struct PageResources {
    std::vector<PageFont> fonts;
    std::vector<PageStyle> styles;

    // The index of an equal entry, added when there is none.
    int fontIndex(const PageFont& font);
    int styleIndex(const PageStyle& style);
};

// A box (outlined with the style's pen, filled with its fill) or a line.
struct PageShape {
    enum class Kind : quint8 { Rect, Line };
    Kind kind = Kind::Rect;
    int style = 0;
    // A box's top-left corner and size, or a line's two ends.
    QPointF first;
    QPointF second;
};

// A text in its font, its top-left corner in 96-dpi page pixels, its width as it was laid out
// and, for a text cut at its label's edge, the width that cut it: glyphs ending beyond it are
// left out. The style's pen colours it.
struct PageText {
    int style = 0;
    int font = 0;
    QString text;
    QPointF topLeft;
    double width = 0;
    std::optional<double> clip;
};

using PageItem = std::variant<PageShape, PageText>;

// What one page paints, in painting order.
using PageDescription = std::vector<PageItem>;

}  // namespace fw::report
