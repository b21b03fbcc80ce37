/*
 * Chooses a font size and per-column widths for a report table from text widths measured once at
 * the base size. measure walks every cell once through the shaped-text cache and sorts each width
 * into heading, whole or cuttable text. fit then scales those widths to candidate sizes with
 * needed. It first tries uncut widths from the base size down to the floor. Next it tries a
 * binary-searched common cap on text columns down to the smallest size. Finally it takes the
 * smallest size with text at its minimum, reported as not fitting. Leftover room is shared equally
 * among the columns.
 */
#include "framework/report/ColumnFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "framework/report/ShapedTextCache.h"

namespace fw::report {

namespace {

// As the renderer paints the cells of subtotal and total lines: bold, its underline drawn apart.
QFont emphasisedFont(QFont font) {
    font.setBold(true);
    font.setUnderline(false);
    return font;
}

// The widths of every column at pixelSize, text columns cut to no more than `cap`.
std::vector<int> widthsAt(const std::vector<MeasuredColumn>& columns, int base, int pixelSize,
                          int cap) {
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const MeasuredColumn& column : columns) {
        // least is the width a column can never go below, set by its heading and whole cells; full
        // adds the cuttable text.
        const int least =
            ColumnFit::needed(std::max(column.heading, column.whole), base, pixelSize);
        const int full = ColumnFit::needed(
            std::max(column.heading, std::max(column.whole, column.text)), base, pixelSize);
        // With cap 0 every column is at its least, and with an unbounded cap every column is at
        // its full width.
        widths.push_back(std::max(least, std::min(full, cap)));
    }
    return widths;
}

int sum(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// The widest common cap for the text columns that lets the columns fit `room`, if any.
std::optional<std::vector<int>> cutToFit(const std::vector<MeasuredColumn>& columns, int base,
                                         int pixelSize, int room) {
    std::vector<int> widest = widthsAt(columns, base, pixelSize, std::numeric_limits<int>::max());
    // If the columns overflow even with every text column at its least, no cap can help.
    if (sum(widthsAt(columns, base, pixelSize, 0)) > room)
        return std::nullopt;
    int low = 0;
    // Sums grow with cap and cap 0 already fits, so low always fits. Rounding the midpoint up
    // keeps the search from stalling when high is low + 1. For example, low 0 and high 10 try 5:
    // if it fits, low becomes 5; otherwise high becomes 4.
    int high = *std::max_element(widest.begin(), widest.end());
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (sum(widthsAt(columns, base, pixelSize, cap)) <= room)
            low = cap;
        else
            high = cap - 1;
    }
    return widthsAt(columns, base, pixelSize, low);
}

FittedColumns spread(int pixelSize, std::vector<int> widths, int room, bool fits) {
    const int count = static_cast<int>(widths.size());
    // Integer division can leave up to count − 1 pixels unused; 10 spare pixels over 3 columns add
    // 3 to each. An overflowing sum adds nothing.
    const int spare = count > 0 ? std::max(0, room - sum(widths)) / count : 0;
    for (int& width : widths)
        width += spare;
    return {pixelSize, std::move(widths), fits};
}

}  // namespace

bool ColumnFit::isFigure(const QString& text) {
    // At least one digit is required, so an empty text or a lone "-" is not a figure; any
    // character other than a digit or . , - + rejects the text.
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c != u'.' && c != u',' && c != u'-' && c != u'+')
            return false;
    }
    return digit;
}

std::vector<MeasuredColumn> ColumnFit::measure(const ReportTable& table,
                                               const std::vector<QFont>& headingFonts,
                                               const std::vector<QFont>& cellFonts,
                                               ShapedTextCache& texts) {
    std::vector<MeasuredColumn> columns(size_t(table.columnCount()));
    std::vector<QFont> emphasised;
    for (const QFont& font : cellFonts)
        emphasised.push_back(emphasisedFont(font));
    for (int c = 0; c < table.columnCount(); ++c)
        columns[size_t(c)].heading =
            texts.shaped(headingFonts.at(size_t(c)), table.columns.at(size_t(c)).heading).width;
    for (const ReportLine& line : table.lines) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text = ReportTable::cellText(line, c);
            if (text.isEmpty())
                continue;
            MeasuredColumn& column = columns[size_t(c)];
            // Subtotal and total cells count as whole whatever they hold, measured in the bold
            // font they print with.
            if (ReportTable::isEmphasised(line, c)) {
                column.whole =
                    std::max(column.whole, texts.shaped(emphasised[size_t(c)], text).width);
                continue;
            }
            const double width = texts.shaped(cellFonts[size_t(c)], text).width;
            // A cell no wider than the column's whole cells changes nothing.
            if (width <= column.whole)
                continue;
            // Numeric columns and figure-like cells must print uncut. Since width already exceeds
            // whole here, assigning it is the maximum.
            if (table.columns[size_t(c)].numeric || isFigure(text))
                column.whole = width;
            else
                column.text = std::max(column.text, width);
        }
    }
    return columns;
}

int ColumnFit::needed(double width, int basePixelSize, int pixelSize) {
    // Scales linearly and rounds up. For example, 100.2 measured at base 12 needs
    // ceil(100.2·10/12) = 84 at size 10, plus Margin, giving 85.
    return int(std::ceil(width * pixelSize / basePixelSize)) + Margin;
}

FittedColumns ColumnFit::fit(const std::vector<MeasuredColumn>& columns, int basePixelSize,
                             int room, int separator) {
    const int count = static_cast<int>(columns.size());
    // labels is the room left for the columns once one separator per column is taken out.
    const int labels = room - count * separator;
    constexpr int Uncut = std::numeric_limits<int>::max();
    // When the base size is already below the floor, this loop tries only the base size.
    for (int size = basePixelSize; size >= std::min(FloorPixelSize, basePixelSize); --size) {
        std::vector<int> widths = widthsAt(columns, basePixelSize, size, Uncut);
        if (sum(widths) <= labels)
            return spread(size, std::move(widths), labels, true);
    }
    // Starts again at the floor size, which the first loop tried uncut, now allowing text to be
    // cut; it does not run when the base size is below SmallestPixelSize.
    for (int size = std::min(FloorPixelSize, basePixelSize); size >= SmallestPixelSize; --size) {
        if (std::optional<std::vector<int>> widths = cutToFit(columns, basePixelSize, size, labels))
            return spread(size, std::move(*widths), labels, true);
    }
    // A base size below SmallestPixelSize is kept. At cap 0 headings and figures stay whole, so
    // the sum may still exceed labels, and fits is false.
    const int smallest = std::min(SmallestPixelSize, basePixelSize);
    return spread(smallest, widthsAt(columns, basePixelSize, smallest, 0), labels, false);
}

}  // namespace fw::report
