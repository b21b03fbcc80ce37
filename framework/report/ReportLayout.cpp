/*
 * Lays out a report's columns. Each setter changes a column, the separator or the landscape flag,
 * then calls Relocate. Relocate makes each column's heading and cell widths match (TotalWidth),
 * picks portrait or landscape from their sum, adjusts the separator while the columns are not yet
 * built, and places every column. FitColumns runs once after building and either cuts every column
 * to its heading text or shrinks the columns that have room to spare, in proportion to that room.
 * Positions chain from the first column's left edge, so only that edge is ever set from outside
 * the chain.
 */
#include "framework/report/ReportLayout.h"

#include <QtGlobal>
#include <algorithm>

namespace fw::report {

int ReportLayout::addColumn(const LayoutColumn& column) {
    m_columns.push_back(column);
    Relocate();
    // The new column's index is its position in m_columns.
    return columnCount() - 1;
}

void ReportLayout::setHeaderText(int index, int captionLength, int charWidth, int textWidth) {
    // at() throws std::out_of_range for a bad index before any field changes.
    LayoutColumn& column = m_columns.at(index);
    column.headerCaptionLength = captionLength;
    column.headerCharWidth = charWidth;
    column.headerTextWidth = textWidth;
    Relocate();
}

void ReportLayout::setHeaderMaxLength(int index, int maxLength, int charWidth) {
    LayoutColumn& column = m_columns.at(index);
    setMaxLength(column.headerMaxLength, column.headerWidth, maxLength, charWidth);
}

void ReportLayout::setCellMaxLength(int index, int maxLength, int charWidth) {
    LayoutColumn& column = m_columns.at(index);
    setMaxLength(column.cellMaxLength, column.cellWidth, maxLength, charWidth);
}

void ReportLayout::setMaxLength(int& maxLength, int& width, int value, int charWidth) {
    // A shorter length must be able to narrow the label, so the width starts again from nothing.
    if (value < maxLength) {
        width = 0;
    }
    maxLength = value;
    // Example: value 10 and charWidth 7 need 70; after a reset the width is 0, so it becomes 80.
    // An existing width of 100 with an unchanged length stays 100.
    if (value * charWidth >= width) {
        width = value * charWidth + MaxLengthMargin;
    }
    Relocate();
}

void ReportLayout::setSeparator(int separator) {
    m_separator = separator;
    Relocate();
}

int ReportLayout::printedWidth(int index) const {
    // Uses the spare share m_columnSeparator, not m_separator.
    return m_columns.at(index).headerWidth + m_columnSeparator;
}

void ReportLayout::setFixedLandscape(bool fixed) {
    m_fixedLandscape = fixed;
    Relocate();
}

void ReportLayout::setColumnsBuilt(bool built) {
    // Sets no layout of its own; it only changes what later Relocate calls do to the separator.
    m_columnsBuilt = built;
}

void ReportLayout::setColumnsAlignment(ColumnsAlignment alignment, int bandWidth) {
    if (m_columns.empty()) {
        return;
    }
    // TotalWidth also makes the widths agree before the block's left edge is taken from them.
    const int total = TotalWidth();
    int left = 2 * m_separator;
    if (alignment == ColumnsAlignment::Right) {
        // Example: a band of 700, total 600 and separator 8 give 92; Center gives 50; Left gives
        // 16.
        left = bandWidth - total - m_separator;
    } else if (alignment == ColumnsAlignment::Center) {
        left = (bandWidth - total) / 2;
    }
    // placeColumns keeps a non-zero first edge and chains every other column from it.
    m_columns.front().headerLeft = left;
    m_columns.front().cellLeft = left;
    Relocate();
}

int ReportLayout::TotalWidth() {
    int total = 0;
    for (LayoutColumn& column : m_columns) {
        // Example: a 12-character caption at 7 pixels a character needs 84.
        const int needed = column.headerCaptionLength * column.headerCharWidth;
        const int width = std::max(needed, column.headerWidth);
        // Both widths end as the wider of the cell width and max(needed, headerWidth).
        if (column.cellWidth <= width) {
            column.headerWidth = width;
            column.cellWidth = width;
        } else {
            column.headerWidth = column.cellWidth;
        }
        total += column.headerWidth + m_separator;
    }
    return total;
}

void ReportLayout::Relocate() {
    const int total = TotalWidth();
    // Example: a total of 700 exceeds 678, so the page turns landscape with 1007 to fill.
    if (total > PortraitColSpace || m_fixedLandscape) {
        m_orientation = PageOrientation::Landscape;
        m_colSpace = LandscapeColSpace;
    } else {
        m_orientation = PageOrientation::Portrait;
        m_colSpace = PortraitColSpace;
    }

    const int count = columnCount();
    if (!m_columnsBuilt && count > 0) {
        const int spare = m_colSpace - total;
        const bool fitsWithInitial =
            total - count * m_separator + count * InitialSeparator <= m_colSpace;
        if (spare < 0) {
            // Each column gives up an equal share of the overflow, floored at 0. Example: an
            // overflow of 40 over 5 columns takes 8 from each.
            m_separator = std::max(0, m_separator - (-spare) / count);
        } else if (spare / count < InitialSeparator && !fitsWithInitial) {
            m_separator = spare / count;
        } else {
            m_separator = InitialSeparator;
        }
    }
    placeColumns();
}

void ReportLayout::FitColumns() {
    int bareWidth = 0;
    for (const LayoutColumn& column : m_columns) {
        // Heading texts at their drawn widths plus the separator: the narrowest the columns can be
        // without cutting captions.
        bareWidth += column.headerTextWidth + m_separator;
    }
    // Headings alone are wider than a landscape page: shrinking could not make them fit, so
    // every column is cut to its heading text.
    if (bareWidth > LandscapeColSpace) {
        for (LayoutColumn& column : m_columns) {
            column.headerMaxLength = column.headerCaptionLength;
            column.headerWidth = column.headerTextWidth;
            column.cellWidth = column.headerWidth;
        }
        placeColumns();
        return;
    }

    // FitToPage also sets the report width and band size for the orientation.
    const int overflow = FitToPage();
    if (overflow <= 0) {
        return;
    }
    // Only a column with a maximum length whose heading is wider than its text can shrink.
    const auto hasSlack = [](const LayoutColumn& column) {
        return (column.headerMaxLength > 0 || column.cellMaxLength > 0) &&
               column.headerWidth > column.headerTextWidth;
    };
    int slackSum = 0;
    for (const LayoutColumn& column : m_columns) {
        if (hasSlack(column)) {
            slackSum += column.headerWidth - column.headerTextWidth;
        }
    }
    if (slackSum == 0) {
        return;
    }
    for (LayoutColumn& column : m_columns) {
        if (!hasSlack(column)) {
            continue;
        }
        const int slack = column.headerWidth - column.headerTextWidth;
        // Example: an overflow of 30 with slacks 40 and 20 gives shares 20 and 10. Rounding can
        // leave the shares off the overflow by a pixel.
        const int share = qRound(double(slack) / slackSum * overflow);
        column.headerMaxLength = column.headerCaptionLength;
        // Taken from cellWidth, which TotalWidth left equal to headerWidth.
        column.headerWidth = column.cellWidth - share;
        column.cellWidth -= share;
    }
    placeColumns();
}

int ReportLayout::FitToPage() {
    if (m_orientation == PageOrientation::Portrait) {
        m_reportWidth = PortraitReportWidth;
        m_bandSize = PortraitBandSize;
        return usedWidth() - PortraitColSpace;
    }
    m_reportWidth = LandscapeReportWidth;
    m_bandSize = LandscapeBandSize;
    return usedWidth() - LandscapeColSpace;
}

int ReportLayout::usedWidth() const {
    int total = 0;
    for (const LayoutColumn& column : m_columns) {
        total += column.headerWidth + m_separator;
    }
    return total;
}

void ReportLayout::placeColumns() {
    if (m_columns.empty()) {
        m_columnSeparator = 0;
        return;
    }
    // Example: 78 spare pixels over 4 columns gives 19 each by integer division; no spare gives 0.
    m_columnSeparator = std::max(0, m_colSpace - usedWidth()) / columnCount();

    LayoutColumn& first = m_columns.front();
    // A zero edge means unplaced; an edge set by setColumnsAlignment is kept.
    if (first.headerLeft == 0) {
        first.headerLeft = m_separator;
    }
    if (first.cellLeft == 0) {
        first.cellLeft = m_separator;
    }
    for (std::size_t i = 1; i < m_columns.size(); ++i) {
        const LayoutColumn& previous = m_columns[i - 1];
        const int step = m_columnSeparator + m_separator;
        // The heading and cell edges chain separately, each from the previous column's own width.
        m_columns[i].headerLeft = previous.headerLeft + previous.headerWidth + step;
        m_columns[i].cellLeft = previous.cellLeft + previous.cellWidth + step;
    }
}

}  // namespace fw::report
