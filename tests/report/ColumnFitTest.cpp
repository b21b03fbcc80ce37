/*
 * Checks how ColumnFit shares a row's width among columns. fit receives measured widths, a base
 * pixel size of 11 and a 3-pixel separator per column, and each case states the pixel size it
 * should settle on, whether anything is cut and whether the row fits. A second test passes a small
 * table through measure and compares each column's widths with widths shaped by the same
 * ShapedTextCache.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "framework/report/ColumnFit.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/report/TQRLabelProps.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

constexpr int kBase = 11;
constexpr int kSeparator = 3;

// One parameter set holds the measured columns, the room in pixels, then the expected pixel size,
// cut flag and fits flag. fits defaults to true, so only the overflowing case sets it.
struct FitCase {
    const char* name;
    std::vector<MeasuredColumn> columns;
    int room;
    int pixelSize;
    // Some text column is narrower than its widest text.
    bool cut;
    bool fits = true;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FitCase& fitCase, std::ostream* os) {
    *os << fitCase.name;
}

std::vector<MeasuredColumn> repeated(int count, MeasuredColumn column) {
    return std::vector<MeasuredColumn>(size_t(count), column);
}

// Builds count columns of {40, 50, 0} with the first replaced by {60, 0, longText}, so a single
// column holds text that can grow far past the room.
std::vector<MeasuredColumn> withOneLongText(int count, double longText) {
    std::vector<MeasuredColumn> columns = repeated(count, {40, 50, 0});
    columns.front() = {60, 0, longText};
    return columns;
}

class ColumnFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ColumnFitTest, HoldsHeadingsAndNumbersWholeAndCutsOnlyText) {
    const FitCase& c = GetParam();
    const FittedColumns fitted = ColumnFit::fit(c.columns, kBase, c.room, kSeparator);
    EXPECT_EQ(fitted.pixelSize, c.pixelSize);
    EXPECT_EQ(fitted.fits, c.fits);
    ASSERT_EQ(fitted.widths.size(), c.columns.size());
    // Separators are counted once per column, not between columns: ten columns add 30 pixels.
    const int used = std::accumulate(fitted.widths.begin(), fitted.widths.end(), 0) +
                     int(c.columns.size()) * kSeparator;
    // The room check is skipped when nothing fits. The per-column minimum below still applies in
    // every case.
    if (c.fits) {
        EXPECT_LE(used, c.room);
        // The spare room is spread: less than one pixel per column is left.
        EXPECT_GT(used + int(c.columns.size()), c.room);
    }
    // cut becomes true as soon as any column is narrower than needed for its widest measure at the
    // fitted size, and it must match the case.
    bool cut = false;
    for (size_t i = 0; i < c.columns.size(); ++i) {
        const MeasuredColumn& column = c.columns[i];
        EXPECT_GE(fitted.widths[i], ColumnFit::needed(std::max(column.heading, column.whole), kBase,
                                                      fitted.pixelSize))
            << i;
        const double widest = std::max({column.heading, column.whole, column.text});
        cut = cut || fitted.widths[i] < ColumnFit::needed(widest, kBase, fitted.pixelSize);
    }
    EXPECT_EQ(cut, c.cut);
}

// JustFitsAtFullSize sets the room to ten times 65 plus the separator, 680 pixels. With 1,007
// pixels, FontsShrinkTogether overflows at 10 pixels (1,054) but fits at 9 (952). In NothingFits
// the 200 separators alone take 600 of the 1,007 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitTest,
    testing::Values(FitCase{"RoomToSpare", repeated(5, {40, 60, 80}), 678, kBase, false},
                    // 17 columns of 63 pixels need 1,139 pixels with their separators at 11 pixels,
                    // 1,054 at 10, 952 at 9.
                    FitCase{"FontsShrinkTogether", repeated(17, {50, 63, 0}), 1007, 9, false},
                    FitCase{"JustFitsAtFullSize", repeated(10, {60, 64, 0}), 10 * (65 + kSeparator),
                            kBase, false},
                    FitCase{"TheLongTextIsCutAtTheFloor", withOneLongText(12, 2000), 1007,
                            ColumnFit::FloorPixelSize, true},
                    // Headings and numbers alone overflow at the floor: fonts shrink on, nothing is
                    // cut below them.
                    FitCase{"BelowTheFloorRatherThanLoseFigures", withOneLongText(30, 500), 1007, 6,
                            true},
                    FitCase{"NothingFits", repeated(200, {40, 40, 0}), 1007,
                            ColumnFit::SmallestPixelSize, false, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Numbers, codes and the lines of totals are what must print whole; everything else is text.
TEST(ColumnFitMeasureTest, SortsCellsIntoWholeAndText) {
    ReportTable table;
    // Each column is heading, alignment and the numeric flag, which is set only on the third.
    table.columns = {{u"Descripción"_s, CellAlignment::Left},
                     {u"Cod. Nacional"_s, CellAlignment::Left},
                     {u"Salidas"_s, CellAlignment::Right, true}};
    ReportLine detail;
    detail.cells = {u"AMOXICILINA 500"_s, u"123456"_s, u"12"_s};
    ReportLine total;
    total.kind = ReportLine::Kind::Total;
    // The total leaves column 1 empty and emphasises columns 0 and 2, which measure shapes in
    // bold.
    total.cells = {u"Total..."_s, QString(), u"161.175"_s};
    total.emphasised = {true, false, true};
    table.lines = {detail, total};
    const QFont heading = ReportFont(8, true);
    const QFont cell = ReportFont(8, false);
    ShapedTextCache texts;
    const std::vector<MeasuredColumn> measured =
        ColumnFit::measure(table, {heading, heading, heading}, {cell, cell, cell}, texts);
    ASSERT_EQ(measured.size(), 3u);
    QFont emphasised = cell;
    emphasised.setBold(true);
    EXPECT_EQ(measured[0].heading, texts.shaped(heading, u"Descripción"_s).width);
    EXPECT_EQ(measured[0].text, texts.shaped(cell, u"AMOXICILINA 500"_s).width);
    // In the text column the detail cell counts as text, while the total's label counts as whole,
    // in bold.
    EXPECT_EQ(measured[0].whole, texts.shaped(emphasised, u"Total..."_s).width);
    EXPECT_EQ(measured[1].whole, texts.shaped(cell, u"123456"_s).width);
    EXPECT_EQ(measured[1].text, 0);
    // The total is wider than any row's figure: it is what the column must hold.
    EXPECT_EQ(measured[2].whole, texts.shaped(emphasised, u"161.175"_s).width);
}

}  // namespace
