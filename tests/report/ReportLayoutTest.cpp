/*
 * Checks how ReportLayout places report columns. As columns are added, the layout picks portrait
 * or landscape against a usable width of 678 or 1007. It narrows the separator when the columns
 * overflow, spreads spare width as a column separator, and starts each column's left edge after
 * its neighbour. A separator passed to setSeparator is used as given only after
 * setColumnsBuilt(true); FitColumns and FitToPage are tested on built columns with a separator of
 * 3. Helpers build columns whose heading and cell widths match, and read back every column's left
 * edge or width in index order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/report/ReportLayout.h"

using namespace fw::report;

namespace {

// Gives heading and cell the same width, so placement tests need not tell the two apart.
LayoutColumn columnOfWidth(int width) {
    LayoutColumn column;
    column.headerWidth = width;
    column.cellWidth = width;
    return column;
}

// Collects every column's headerLeft in index order, so one EXPECT_EQ compares it with a case's
// expected vector.
std::vector<int> headerLefts(const ReportLayout& layout) {
    std::vector<int> lefts;
    for (int i = 0; i < layout.columnCount(); ++i) {
        lefts.push_back(layout.column(i).headerLeft);
    }
    return lefts;
}

std::vector<int> headerWidths(const ReportLayout& layout) {
    std::vector<int> widths;
    for (int i = 0; i < layout.columnCount(); ++i) {
        widths.push_back(layout.column(i).headerWidth);
    }
    return widths;
}

// Columns added one by one, as the builder adds them, each laying the report out again.
struct RelocateCase {
    std::string name;
    std::vector<int> widths;
    bool fixedLandscape;
    PageOrientation orientation;
    // Expected ColSpace: 678 in portrait and 1007 in landscape in every case below.
    int colSpace;
    int separator;
    // Expected spare width given to each column after its separator; it is 0 when the columns fill
    // the page exactly or overflow it.
    int columnSeparator;
    std::vector<int> lefts;
};

class Relocate : public testing::TestWithParam<RelocateCase> {};

// setFixedLandscape is called before any column is added, so each relayout triggered by addColumn
// already has it in force; only the state after the last column is checked.
TEST_P(Relocate, ChoosesOrientationSeparatorsAndPositions) {
    const RelocateCase& c = GetParam();
    ReportLayout layout;
    layout.setFixedLandscape(c.fixedLandscape);
    for (int width : c.widths) {
        layout.addColumn(columnOfWidth(width));
    }
    EXPECT_EQ(layout.orientation(), c.orientation);
    EXPECT_EQ(layout.ColSpace(), c.colSpace);
    EXPECT_EQ(layout.Separator(), c.separator);
    EXPECT_EQ(layout.ColumnSeparator(), c.columnSeparator);
    EXPECT_EQ(headerLefts(layout), c.lefts);
    for (int i = 0; i < layout.columnCount(); ++i) {
        // Each cell starts where its heading does, and a column's printed width is its own width
        // plus the shared column separator, e.g. 108 + 20 = 128 in the five-column case.
        EXPECT_EQ(layout.column(i).cellLeft, layout.column(i).headerLeft);
        EXPECT_EQ(layout.printedWidth(i), c.widths[i] + c.columnSeparator);
    }
}

constexpr auto Portrait = PageOrientation::Portrait;
constexpr auto Landscape = PageOrientation::Landscape;

// 671 + separator 8 = 679 exceeds 678, so the page turns landscape and 1007 - 671 - 8 = 328 is
// spare; 670 + 8 = 678 fits portrait exactly, leaving 0; fixed landscape keeps 1007 - 670 - 8 =
// 329. Left edges advance by width + column separator + separator: 8 + 108 + 20 + 8 = 144. With
// two columns of 520, the 49-pixel overflow would need 24 per column from a separator of 8, so it
// stops at 0 and the second left is 8 + 520 = 528.
INSTANTIATE_TEST_SUITE_P(
    ReportLayout, Relocate,
    testing::Values(
        RelocateCase{"Needs679GoesLandscape", {671}, false, Landscape, 1007, 8, 328, {8}},
        RelocateCase{"Needs678StaysPortrait", {670}, false, Portrait, 678, 8, 0, {8}},
        RelocateCase{"FixedLandscapeStaysLandscape", {670}, true, Landscape, 1007, 8, 329, {8}},
        // (678 - 578) / 5 = 20 spread over every column.
        RelocateCase{"FiveColumnsOf578SpreadTwenty",
                     {108, 108, 108, 108, 106},
                     false,
                     Portrait,
                     678,
                     8,
                     20,
                     {8, 144, 280, 416, 552}},
        // 1016 overflows 1007 by 9: the separator gives 9 / 2 = 4 per column.
        RelocateCase{
            "OverflowNarrowsSeparator", {500, 500}, false, Landscape, 1007, 4, 0, {8, 512}},
        RelocateCase{"SeparatorNeverBelowZero", {520, 520}, false, Landscape, 1007, 0, 0, {8, 528}},
        RelocateCase{"NoColumns", {}, false, Portrait, 678, 8, 0, {}}),
    [](const testing::TestParamInfo<RelocateCase>& info) { return info.param.name; });

// Before setColumnsBuilt(true), setSeparator does not set the value it is given. One column of 100
// keeps InitialSeparator, and the tight layout takes its separator from the spare space, not the 2
// passed in.
TEST(ReportLayout, SeparatorFollowsTheSpareSpaceUntilTheColumnsAreBuilt) {
    ReportLayout layout;
    layout.addColumn(columnOfWidth(100));
    layout.setSeparator(3);
    EXPECT_EQ(layout.Separator(), ReportLayout::InitialSeparator);

    // Two columns of 500 do not fit with 8 each: the spare 3 pixels give 3 / 2 per column.
    ReportLayout tight;
    tight.addColumn(columnOfWidth(500));
    tight.addColumn(columnOfWidth(500));
    tight.setSeparator(2);
    EXPECT_EQ(tight.Separator(), 1);

    // Once the columns are built, the requested separator is used as it is, while the first
    // column's left edge stays at InitialSeparator.
    layout.setColumnsBuilt(true);
    layout.setSeparator(3);
    EXPECT_EQ(layout.Separator(), 3);
    EXPECT_EQ(layout.column(0).headerLeft, ReportLayout::InitialSeparator);
}

// Widths come from character counts times character width. The heading caption sets the first
// width, and later MaxLength calls can widen a column but not take it below its current width.
TEST(ReportLayout, WidthsFromMaxLengthAndHeadingCaption) {
    ReportLayout layout;
    LayoutColumn column;
    column.headerCaptionLength = 12;
    column.headerCharWidth = 7;
    layout.addColumn(column);
    // The caption needs 12 x 7 = 84; heading and cell take it.
    EXPECT_EQ(layout.column(0).headerWidth, 84);
    EXPECT_EQ(layout.column(0).cellWidth, 84);

    // 20 characters of 7 plus the margin of 10.
    layout.setCellMaxLength(0, 20, 7);
    // 20 x 7 + 10 = 150 widens the cell, and the heading follows so that both stay equal.
    EXPECT_EQ(layout.column(0).cellWidth, 150);
    EXPECT_EQ(layout.column(0).headerWidth, 150);
    EXPECT_EQ(layout.column(0).cellMaxLength, 20);

    // A shorter length restarts the cell from nothing, but the heading still holds the column.
    layout.setCellMaxLength(0, 15, 7);
    // 15 x 7 + 10 = 115 is below 150, so the width stays and only the recorded length drops to 15.
    EXPECT_EQ(layout.column(0).cellWidth, 150);
    EXPECT_EQ(layout.column(0).cellMaxLength, 15);
    // A length narrower than the label keeps the label's width.
    layout.setHeaderMaxLength(0, 5, 7);
    // 5 x 7 = 35 is far below 150, so only headerMaxLength changes.
    EXPECT_EQ(layout.column(0).headerWidth, 150);
    EXPECT_EQ(layout.column(0).headerMaxLength, 5);
}

// With separator 3 the block is 306 wide. Center puts it at (754 - 306) / 2 = 224, Right at 445 so
// that it ends at 751, and Left at 6; the cell edge moves with the heading edge.
TEST(ReportLayout, ColumnsAlignmentPlacesTheBlock) {
    ReportLayout layout;
    layout.addColumn(columnOfWidth(100));
    layout.addColumn(columnOfWidth(200));
    layout.setColumnsBuilt(true);
    layout.setSeparator(3);
    // TotalWidth = 103 + 203 = 306.
    layout.setColumnsAlignment(ColumnsAlignment::Center, 754);
    EXPECT_EQ(layout.column(0).headerLeft, 224);
    EXPECT_EQ(layout.column(0).cellLeft, 224);
    layout.setColumnsAlignment(ColumnsAlignment::Right, 754);
    EXPECT_EQ(layout.column(0).headerLeft, 445);
    layout.setColumnsAlignment(ColumnsAlignment::Left, 754);
    EXPECT_EQ(layout.column(0).headerLeft, 6);
    // Each next column follows its neighbour's printed width and the separator.
    EXPECT_EQ(layout.column(1).headerLeft, 6 + 100 + layout.ColumnSeparator() + 3);
}

// Columns as the controller leaves them before fitting: widths from MaxLength, separator 3.
struct FitCase {
    std::string name;
    std::vector<LayoutColumn> columns;
    PageOrientation orientation;
    // Expected heading widths after fitting; the test also requires each cell width to equal them.
    std::vector<int> widths;
    std::vector<int> lefts;
    // Expected headerMaxLength after fitting: a column that is cut or shrunk takes its caption
    // length, and any other column keeps its own.
    std::vector<int> headerMaxLengths;
};

// With headerCharWidth 1 the caption length equals its width in pixels. Width minus textWidth is
// the slack a column can give back, and a maxLength of 0 marks a column that keeps its width.
LayoutColumn fitColumn(int width, int textWidth, int captionLength, int maxLength) {
    LayoutColumn column = columnOfWidth(width);
    column.headerTextWidth = textWidth;
    column.headerCaptionLength = captionLength;
    column.headerCharWidth = 1;
    column.headerMaxLength = maxLength;
    return column;
}

class FitColumns : public testing::TestWithParam<FitCase> {};

// The separator is set after setColumnsBuilt(true), because an earlier call would not set the
// value given, as the previous test shows.
TEST_P(FitColumns, FitsTheBuiltColumnsToThePage) {
    const FitCase& c = GetParam();
    ReportLayout layout;
    for (const LayoutColumn& column : c.columns) {
        layout.addColumn(column);
    }
    layout.setColumnsBuilt(true);
    layout.setSeparator(3);
    layout.FitColumns();

    EXPECT_EQ(layout.orientation(), c.orientation);
    EXPECT_EQ(headerWidths(layout), c.widths);
    EXPECT_EQ(headerLefts(layout), c.lefts);
    for (int i = 0; i < layout.columnCount(); ++i) {
        EXPECT_EQ(layout.column(i).cellWidth, layout.column(i).headerWidth);
        EXPECT_EQ(layout.column(i).headerMaxLength, c.headerMaxLengths[i]);
    }
}

// In portrait, 303 + 303 = 606 fits 678, so widths stay and the 72 spare pixels give 36 per
// column: 8 + 300 + 36 + 3 = 347. Without a MaxLength, 603 + 453 = 1056 overflows by 49, and all
// of it comes from the second column's slack of 350: 450 - 49 = 401. After fitting, lefts advance
// by width + 3, as 8 + 369 + 3 = 380.
INSTANTIATE_TEST_SUITE_P(
    ReportLayout, FitColumns,
    testing::Values(
        // Bare headings 3 x (340 + 3) = 1029 > 1007: cut to the heading texts, no shrinking.
        FitCase{
            "HeadingsOver1007AreCut",
            {fitColumn(400, 340, 30, 50), fitColumn(400, 340, 31, 50), fitColumn(400, 340, 32, 0)},
            Landscape,
            {340, 340, 340},
            {8, 351, 694},
            {30, 31, 32}},
        // 403 + 403 + 253 = 1059 overflows 1007 by 52; slacks 300 and 200 give back
        // 300 / 500 x 52 = 31 and 200 / 500 x 52 = 21; the third column has no slack.
        FitCase{
            "OverflowShrinksInProportionToSlack",
            {fitColumn(400, 100, 10, 40), fitColumn(400, 200, 20, 40), fitColumn(250, 250, 25, 30)},
            Landscape,
            {369, 379, 250},
            {8, 380, 762},
            {10, 20, 30}},
        // Only columns with a MaxLength give width back.
        FitCase{"ColumnsWithoutMaxLengthKeepTheirWidth",
                {fitColumn(600, 100, 10, 0), fitColumn(450, 100, 10, 45)},
                Landscape,
                {600, 401},
                {8, 611},
                {0, 10}},
        FitCase{"FittingPortraitIsLeftAlone",
                {fitColumn(300, 100, 10, 30), fitColumn(300, 100, 10, 30)},
                Portrait,
                {300, 300},
                {8, 347},
                {30, 30}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// FitToPage returns the used width minus the page width, which is negative when there is room: 300
// + 3 - 678. It also sets the report width and band size, and both change once the layout is fixed
// to landscape.
TEST(ReportLayout, FitToPageSetsThePageWidthAndReturnsTheOverflow) {
    ReportLayout layout;
    layout.addColumn(columnOfWidth(300));
    layout.setColumnsBuilt(true);
    layout.setSeparator(3);
    EXPECT_EQ(layout.FitToPage(), 303 - 678);
    EXPECT_EQ(layout.reportWidth(), 754);
    EXPECT_DOUBLE_EQ(layout.bandSize(), 149.97);

    layout.setFixedLandscape(true);
    EXPECT_EQ(layout.FitToPage(), 303 - 1007);
    EXPECT_EQ(layout.reportWidth(), 1083);
    EXPECT_DOUBLE_EQ(layout.bandSize(), 237);
}

}  // namespace
