#pragma once

#include <vector>

namespace fw::report {

enum class PageOrientation { Portrait, Landscape };

// Where the block of columns sits on the band.
enum class ColumnsAlignment { Left, Right, Center };

// One report column as the layout sees it: a heading label above a cell label. Lengths are screen
// pixels at 96 dpi. The caller measures the heading font and passes the figures in, so this
// arithmetic stays independent of fonts and devices.
struct LayoutColumn {
    int headerCaptionLength = 0;  // characters of the heading caption
    int headerCharWidth = 0;      // the heading font's average character width plus its overhang
    int headerTextWidth = 0;      // the heading caption's width as drawn
    int headerMaxLength = 0;
    int cellMaxLength = 0;
    int headerWidth = 0;
    int cellWidth = 0;
    int headerLeft = 0;
    int cellLeft = 0;
};

// Widths, page orientation, separators and positions of a report's columns. Every change of a
// column, of the separator or of the orientation choice lays the columns out again.
class ReportLayout {
public:
    static constexpr int PortraitColSpace = 678;
    static constexpr int LandscapeColSpace = 1007;
    static constexpr int PortraitReportWidth = 754;
    static constexpr int LandscapeReportWidth = 1083;
    // Band widths in the report's own units.
    static constexpr double PortraitBandSize = 149.97;
    static constexpr double LandscapeBandSize = 237;
    static constexpr int InitialSeparator = 8;
    // Added to MaxLength characters so the last one is not clipped.
    static constexpr int MaxLengthMargin = 10;

    ReportLayout() = default;

    int addColumn(const LayoutColumn& column);
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const LayoutColumn& column(int index) const { return m_columns.at(index); }

    // A new heading caption: its length, the heading font's character width and the caption's
    // drawn width.
    void setHeaderText(int index, int captionLength, int charWidth, int textWidth);
    // charWidth is the label font's average character width, plus its overhang except while
    // the columns are being built.
    void setHeaderMaxLength(int index, int maxLength, int charWidth);
    void setCellMaxLength(int index, int maxLength, int charWidth);

    int Separator() const { return m_separator; }
    void setSeparator(int separator);
    // Spare width per column, spread over every column's printed width.
    int ColumnSeparator() const { return m_columnSeparator; }
    // A column's printed width: its label width and its share of the spare width.
    int printedWidth(int index) const;

    // Landscape stays landscape even when the columns would fit a portrait page.
    void setFixedLandscape(bool fixed);
    // Once the columns are built the separator is the caller's, no longer adjusted.
    void setColumnsBuilt(bool built);
    void setColumnsAlignment(ColumnsAlignment alignment, int bandWidth);

    PageOrientation orientation() const { return m_orientation; }
    int ColSpace() const { return m_colSpace; }
    int reportWidth() const { return m_reportWidth; }
    double bandSize() const { return m_bandSize; }

    // Widens headings and cells to the wider of the two and to the heading caption, then sums
    // heading width + separator over the columns.
    int TotalWidth();
    void Relocate();
    // Run once after the columns are built: cuts or shrinks them to fit the page.
    void FitColumns();
    // Sets the page width for the current orientation; returns how far the columns overflow it.
    int FitToPage();

private:
    void setMaxLength(int& maxLength, int& width, int value, int charWidth);
    void placeColumns();
    int usedWidth() const;

    std::vector<LayoutColumn> m_columns;
    int m_separator = InitialSeparator;
    int m_columnSeparator = 0;
    bool m_fixedLandscape = false;
    bool m_columnsBuilt = false;
    PageOrientation m_orientation = PageOrientation::Portrait;
    int m_colSpace = PortraitColSpace;
    int m_reportWidth = PortraitReportWidth;
    double m_bandSize = PortraitBandSize;
};

}  // namespace fw::report
