/*
 * Converts pens and brushes to and from PageStyle, and keeps a report's fonts and styles in lists
 * where equal entries share one index.
 */
#include "framework/report/PageDescription.h"

#include <QBrush>
#include <algorithm>

namespace fw::report {

namespace {

// A linear search by operator==, so indexes follow the order of first addition and never change;
// each lookup costs the list's length.
template <typename T>
int indexIn(std::vector<T>& entries, const T& entry) {
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found != entries.end())
        return int(found - entries.begin());
    entries.push_back(entry);
    return int(entries.size()) - 1;
}

}  // namespace

QPen PageStyle::pen() const {
    // A NoPen style gives an empty pen, whatever its other fields hold.
    if (penStyle == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen result(QBrush(QColor::fromRgba(penColor)), penWidth, penStyle, cap, join);
    result.setCosmetic(cosmetic);
    return result;
}

QBrush PageStyle::brush() const {
    return filled ? QBrush(QColor::fromRgba(fillColor)) : QBrush(Qt::NoBrush);
}

PageStyle PageStyle::of(const QPen& pen, const QBrush& brush) {
    PageStyle style;
    style.penColor = pen.color().rgba();
    style.penWidth = pen.widthF();
    style.cosmetic = pen.isCosmetic();
    // Pages draw plain lines; a custom dash pattern draws as a dashed line.
    style.penStyle = pen.style() == Qt::CustomDashLine ? Qt::DashLine : pen.style();
    style.cap = pen.capStyle();
    style.join = pen.joinStyle() == Qt::SvgMiterJoin ? Qt::MiterJoin : pen.joinStyle();
    // Fills are plain colours; a pattern or gradient fills with its colour.
    style.filled = brush.style() != Qt::NoBrush;
    // An unfilled style always stores opaque black, so styles that differ only in an unused fill
    // colour compare equal and share one index.
    style.fillColor = style.filled ? brush.color().rgba() : 0xff000000;
    return style;
}

int PageResources::fontIndex(const PageFont& font) {
    return indexIn(fonts, font);
}

int PageResources::styleIndex(const PageStyle& style) {
    return indexIn(styles, style);
}

}  // namespace fw::report
