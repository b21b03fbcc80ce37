#pragma once

#include <QFont>
#include <vector>

#include "framework/report/ReportTable.h"

namespace fw::report {

class ShapedTextCache;

// What one column's texts take at the report's own font size, in 96-dpi pixels, measured with
// the advances the fonts are painted with.
struct MeasuredColumn {
    double heading = 0;
    // The widest cell that must print whole: numbers, codes, and the captions and figures of
    // subtotal and total lines.
    double whole = 0;
    // The widest other cell: text that may be cut when nothing else makes room.
    double text = 0;
};

// Column widths and the font size that hold a report's columns in a given room.
struct FittedColumns {
    int pixelSize = 0;
    // Each column's label width, the spare room already spread over them.
    std::vector<int> widths;
    // False only when not even the smallest fonts hold the headings and numbers.
    bool fits = true;
};

// Fits columns by what their texts measure: every heading and number whole at the report's
// font size when the room allows; otherwise the fonts of headings and cells shrink together
// down to a legible floor; only then the widest text columns are cut to a common width, never
// below their heading or their numbers. Past that, fonts shrink further rather than lose a
// heading or a figure.
class ColumnFit {
public:
    // 6 points: still read at arm's length on paper.
    static constexpr int FloorPixelSize = 8;
    static constexpr int SmallestPixelSize = 5;
    // Widths measured at one size and scaled to another can differ by rounding of the glyph
    // advances; one pixel more covers it.
    static constexpr int Margin = 1;

    // Each column's heading in its heading font and its cells in its cell font; cells of subtotal
    // and total lines bold, as they print.
    static std::vector<MeasuredColumn> measure(const ReportTable& table,
                                               const std::vector<QFont>& headingFonts,
                                               const std::vector<QFont>& cellFonts,
                                               ShapedTextCache& texts);
    // A cell text that reads as a number or a code: digits with their separators and sign.
    static bool isFigure(const QString& text);

    // `room` holds the columns and one `separator` beside each; widths measured at basePixelSize.
    static FittedColumns fit(const std::vector<MeasuredColumn>& columns, int basePixelSize,
                             int room, int separator);
    // The label width a measured text needs once its font is scaled to pixelSize.
    static int needed(double width, int basePixelSize, int pixelSize);
};

}  // namespace fw::report
