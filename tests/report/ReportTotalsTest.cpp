/*
 * Checks ReportTotals, which walks source rows and yields detail, subtotal and total lines. A
 * grouped column starts a new group when its value changes, or only the characters between
 * BeginPos and EndPos. Each column's TSumarization keeps a Sum, Count, Min or Max per group and
 * over the whole run, printed in the column's DisplayFormat. Numbers are read and printed with dot
 * thousands and comma decimals, as the expected strings show. Helpers turn rows of C strings into
 * QStringLists and each ReportLine into a kind prefix followed by its cells joined by '|'.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/report/ReportTotals.h"
#include "framework/util/Errors.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

constexpr auto Sum = TSumarization::tsSum;
constexpr auto Count = TSumarization::tsCount;
constexpr auto Min = TSumarization::tsMin;
constexpr auto Max = TSumarization::tsMax;

// Thousands-grouped integer format used by most totals; 1234 prints as "1.234".
const QString QuantityFormat = u"###,###,##0"_s;

TotalsColumn totalColumn(TSumarization kind, const QString& format = QuantityFormat) {
    TotalsColumn column;
    column.Sumarization = kind;
    column.DisplayFormat = format;
    return column;
}

// Grouped column captioned "Subtotal...". The range is set only for a non-zero endPos, and EndPos
// goes first because setBeginPos refuses a begin above the current EndPos, which starts at 0.
TotalsColumn groupedColumn(int beginPos = 1, int endPos = 0) {
    TotalsColumn column;
    column.Grouped = true;
    column.GroupCaption = u"Subtotal..."_s;
    if (endPos != 0) {
        column.setEndPos(endPos);
        column.setBeginPos(beginPos);
    }
    return column;
}

// Converts each C-string cell from UTF-8, keeping row and cell order.
std::vector<QStringList> rowsOf(const std::vector<std::vector<const char*>>& rows) {
    std::vector<QStringList> result;
    for (const auto& row : rows) {
        QStringList cells;
        for (const char* cell : row)
            cells.append(QString::fromUtf8(cell));
        result.push_back(cells);
    }
    return result;
}

// "D:", "S:" or "T:" for detail, subtotal and total lines, then the printed cells.
std::string describe(const ReportLine& line) {
    // Any kind other than Detail and Subtotal is shown as a total.
    const char* kind = line.kind == ReportLine::Kind::Detail     ? "D:"
                       : line.kind == ReportLine::Kind::Subtotal ? "S:"
                                                                 : "T:";
    return kind + line.cells.join(u'|').toStdString();
}

std::vector<std::string> describeAll(const std::vector<ReportLine>& lines) {
    std::vector<std::string> result;
    for (const ReportLine& line : lines)
        result.push_back(describe(line));
    return result;
}

struct RunCase {
    std::string name;
    std::vector<TotalsColumn> columns;
    std::vector<std::vector<const char*>> rows;
    // Expected lines in order, each as describe() prints it.
    std::vector<std::string> lines;
};

class TotalsRun : public testing::TestWithParam<RunCase> {};

// run() takes every row at once and returns all the lines it yields, in order.
TEST_P(TotalsRun, PrintsRowsSubtotalsAndTotal) {
    const RunCase& c = GetParam();
    ReportTotals totals(c.columns);
    EXPECT_EQ(describeAll(totals.run(rowsOf(c.rows))), c.lines);
}

// In BreakOnChange, B differs from A, so A's subtotal (1 + 2 = 3, count 2) prints before B's row,
// and the total covers every group: 13 and 3. Ranges are 1-based and inclusive: 1..4 compares
// "2023" with "2024", and 3..4 compares "01" with "02". An empty source prints a total line only
// when some column has a total, and a missing cell reads as empty, which Min counts as 0.
INSTANTIATE_TEST_SUITE_P(
    ReportTotals, TotalsRun,
    testing::Values(
        RunCase{"EmptySourceWithoutTotalsPrintsNoLine", {groupedColumn()}, {}, {}},
        RunCase{"EmptySourceWithTotalsPrintsStartValues",
                {TotalsColumn(), totalColumn(Sum), totalColumn(Count)},
                {},
                {"T:Total...|0|0"}},
        RunCase{"NoGroupPrintsRowsThenTotal",
                {TotalsColumn(), totalColumn(Sum)},
                {{"a", "1.200"}, {"b", "34"}},
                {"D:a|1.200", "D:b|34", "T:Total...|1.234"}},
        RunCase{"OneGroupClosesWithTheSource",
                {groupedColumn(), totalColumn(Sum)},
                {{"A", "1"}, {"A", "2"}},
                {"D:A|1", "D:A|2", "S:Subtotal...|3", "T:Total...|3"}},
        RunCase{"BreakOnChangeSubtotalsEachGroup",
                {groupedColumn(), totalColumn(Sum), totalColumn(Count)},
                {{"A", "1", "x"}, {"A", "2", "y"}, {"B", "10", "z"}},
                {"D:A|1|x", "D:A|2|y", "S:Subtotal...|3|2", "D:B|10|z", "S:Subtotal...|10|1",
                 "T:Total...|13|3"}},
        RunCase{"GroupsWithoutTotalsPrintCaptionsAndNoTotalLine",
                {groupedColumn(), TotalsColumn()},
                {{"A", "1"}, {"B", "2"}},
                {"D:A|1", "S:Subtotal...|", "D:B|2", "S:Subtotal...|"}},
        RunCase{"MinimumStartsAgainInEveryGroup",
                {groupedColumn(), totalColumn(Min), totalColumn(Max)},
                {{"A", "5", "5"}, {"A", "3", "3"}, {"B", "7", "7"}},
                {"D:A|5|5", "D:A|3|3", "S:Subtotal...|3|5", "D:B|7|7", "S:Subtotal...|7|7",
                 "T:Total...|3|7"}},
        RunCase{"RangeBreaksOnlyWhenItsCharactersChange",
                {groupedColumn(1, 4), totalColumn(Count)},
                {{"2023-01", "x"}, {"2023-02", "x"}, {"2024-01", "x"}},
                {"D:2023-01|x", "D:2023-02|x", "S:Subtotal...|2", "D:2024-01|x", "S:Subtotal...|1",
                 "T:Total...|3"}},
        RunCase{"RangeInsideTheText",
                {groupedColumn(3, 4), totalColumn(Count)},
                {{"xx01a", "x"}, {"yy01b", "x"}, {"xx02a", "x"}},
                {"D:xx01a|x", "D:yy01b|x", "S:Subtotal...|2", "D:xx02a|x", "S:Subtotal...|1",
                 "T:Total...|3"}},
        RunCase{
            "WholeValueComparedWithoutRange",
            {groupedColumn(), totalColumn(Count)},
            {{"2023-01", "x"}, {"2023-02", "x"}},
            {"D:2023-01|x", "S:Subtotal...|1", "D:2023-02|x", "S:Subtotal...|1", "T:Total...|2"}},
        // The caption goes to the first column without a total, wherever the group column is.
        RunCase{"CaptionInFirstColumnWithoutTotal",
                {totalColumn(Sum), TotalsColumn(), groupedColumn()},
                {{"1", "", "A"}, {"2", "", "B"}},
                {"D:1||A", "S:1|Subtotal...|", "D:2||B", "S:2|Subtotal...|", "T:3|Total...|"}},
        // With a total in every column, the first column's total takes the caption's place.
        RunCase{"EveryColumnWithTotalShowsTotals",
                {totalColumn(Count), totalColumn(Sum)},
                {{"a", "1"}, {"b", "2"}},
                {"D:a|1", "D:b|2", "T:2|3"}},
        RunCase{"ShortRowsReadAsEmptyCells",
                {TotalsColumn(), totalColumn(Min)},
                {{"a", "4"}, {"b"}},
                {"D:a|4", "D:b|", "T:Total...|0"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

struct TotalCase {
    std::string name;
    TSumarization kind;
    QString format;
    // Cells of the totalled column, one row each; the first column of every row holds "r".
    std::vector<const char*> cells;
    std::string total;
};

class TotalKind : public testing::TestWithParam<TotalCase> {};

// Without a group the lines are the details and then the total, so only the last line is checked.
TEST_P(TotalKind, AccumulatesFromItsStartValue) {
    const TotalCase& c = GetParam();
    ReportTotals totals({TotalsColumn(), totalColumn(c.kind, c.format)});
    std::vector<std::vector<const char*>> rows;
    for (const char* cell : c.cells)
        rows.push_back({"r", cell});
    const std::vector<ReportLine> lines = totals.run(rowsOf(rows));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(describe(lines.back()), "T:Total...|" + c.total);
}

// Sum reads "1.234" as 1234 and "2,5" as 2.5 and skips empty or non-numeric cells, and an empty
// format prints "3,5". Count counts every row whatever its text. Min and Max start at plus and
// minus 1.000.000.000.000, so text alone leaves the start value, while an empty cell counts as 0
// for Min.
INSTANTIATE_TEST_SUITE_P(
    ReportTotals, TotalKind,
    testing::Values(
        TotalCase{
            "SumReadsThousandsAndDecimals", Sum, u"#,##0.00"_s, {"1.234", "2,5", ""}, "1.236,50"},
        TotalCase{"SumSkipsText", Sum, QuantityFormat, {"7", "abc", "3"}, "10"},
        TotalCase{"SumInGeneralFormat", Sum, QString(), {"1,5", "2"}, "3,5"},
        TotalCase{"SumStartsAtZero", Sum, QuantityFormat, {"abc"}, "0"},
        TotalCase{"CountCountsEveryRow", Count, QuantityFormat, {"abc", "", "5"}, "3"},
        TotalCase{
            "MinOfTextKeepsStartValue", Min, QuantityFormat, {"abc", "def"}, "1.000.000.000.000"},
        TotalCase{"MinWithEmptyCellIsZero", Min, QuantityFormat, {"5", "", "9"}, "0"},
        TotalCase{"MinOfNumbers", Min, QuantityFormat, {"1.500", "-20", "9"}, "-20"},
        TotalCase{"MaxOfTextKeepsStartValue", Max, QuantityFormat, {"abc"}, "-1.000.000.000.000"},
        TotalCase{"MaxOfNumbers", Max, QuantityFormat, {"1.500", "-20", "9"}, "1.500"}),
    [](const testing::TestParamInfo<TotalCase>& info) { return info.param.name; });

// Each case starts from BeginPos 1, EndPos 0 and sets EndPos, then BeginPos, where given.
struct RangeCase {
    std::string name;
    // std::nullopt leaves that setter uncalled.
    std::optional<int> endPos;
    std::optional<int> beginPos;
    const char* error;  // nullptr when accepted
    // Range expected after the calls, whether or not one of them threw.
    int expectedBegin;
    int expectedEnd;
};

class GroupRange : public testing::TestWithParam<RangeCase> {};

// A refused setter throws fw::Error and leaves the earlier value in place: a refused BeginPos
// keeps 1, and a refused EndPos keeps 0.
TEST_P(GroupRange, RejectsEmptyRangesAndKeepsTheValue) {
    const RangeCase& c = GetParam();
    TotalsColumn column;
    QString error;
    try {
        if (c.endPos)
            column.setEndPos(*c.endPos);
        if (c.beginPos)
            column.setBeginPos(*c.beginPos);
    } catch (const fw::Error& e) {
        error = e.message();
    }
    EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
    EXPECT_EQ(column.BeginPos(), c.expectedBegin);
    EXPECT_EQ(column.EndPos(), c.expectedEnd);
}

// Exact messages carried by fw::Error, compared as they stand.
constexpr const char* BeginError = "BeginPos ha de ser > 0 y <= que EndPos";
constexpr const char* EndError = "EndPos ha de ser > 0 y >= que BeginPos";

INSTANTIATE_TEST_SUITE_P(
    ReportTotals, GroupRange,
    testing::Values(RangeCase{"EndThenBegin", 4, 2, nullptr, 2, 4},
                    RangeCase{"BeginEqualToEnd", 4, 4, nullptr, 4, 4},
                    RangeCase{"BeginZero", 4, 0, BeginError, 1, 4},
                    RangeCase{"BeginNegative", 4, -1, BeginError, 1, 4},
                    RangeCase{"BeginBeyondEnd", 4, 5, BeginError, 1, 4},
                    // EndPos 0 means the whole value, yet any begin above it is refused.
                    RangeCase{"BeginWhileEndIsZero", std::nullopt, 2, BeginError, 1, 0},
                    RangeCase{"EndZero", 0, std::nullopt, EndError, 1, 0},
                    RangeCase{"EndNegative", -3, std::nullopt, EndError, 1, 0}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// EndPos 4 is positive but below BeginPos 5, so it is refused and 6 remains.
TEST(GroupRange, EndBelowBeginIsRefused) {
    TotalsColumn column;
    column.setEndPos(6);
    column.setBeginPos(5);
    try {
        column.setEndPos(4);
        FAIL() << "EndPos below BeginPos accepted";
    } catch (const fw::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(EndError));
    }
    EXPECT_EQ(column.EndPos(), 6);
}

// The row that opens a new group is read once, held while the subtotal line prints, and
// printed on the following call.
TEST(ReportTotals, HoldsTheRowThatBreaksTheGroup) {
    ReportTotals totals({groupedColumn(), totalColumn(Sum)});
    const std::vector<QStringList> rows = rowsOf({{"A", "1"}, {"B", "2"}});
    int reads = 0;
    // Returns the rows in order and counts each read, then returns nullopt without counting once
    // the rows run out.
    const ReportTotals::RowSource source = [&]() -> std::optional<QStringList> {
        if (reads == static_cast<int>(rows.size()))
            return std::nullopt;
        return rows[reads++];
    };
    std::vector<std::pair<std::string, int>> calls;
    // next() yields one line per call and nullopt after the total. Each line is recorded with the
    // number of rows read so far.
    while (std::optional<ReportLine> line = totals.next(source))
        calls.emplace_back(describe(*line), reads);
    // A's subtotal comes on the call that read B (reads goes from 1 to 2), and B's detail follows
    // without another read. The exhausted source then closes B's group and the total prints.
    const std::vector<std::pair<std::string, int>> expected{{"D:A|1", 1},
                                                            {"S:Subtotal...|1", 2},
                                                            {"D:B|2", 2},
                                                            {"S:Subtotal...|2", 2},
                                                            {"T:Total...|3", 2}};
    EXPECT_EQ(calls, expected);
    // After the total, further calls still yield nothing.
    EXPECT_FALSE(totals.next(source));

    // A new run starts from the start values.
    EXPECT_EQ(describeAll(totals.run(rowsOf({{"C", "5"}}))),
              (std::vector<std::string>{"D:C|5", "S:Subtotal...|5", "T:Total...|5"}));
}

// Detail lines emphasise nothing. On subtotal and total lines the caption cell (column 0, the
// first column without a total) and each total cell are emphasised, but the plain middle column is
// not.
TEST(ReportTotals, CaptionAndTotalsAreEmphasised) {
    ReportTotals totals({groupedColumn(), TotalsColumn(), totalColumn(Sum)});
    const std::vector<ReportLine> lines = totals.run(rowsOf({{"A", "x", "1"}}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].emphasised, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(lines[1].emphasised, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(lines[2].emphasised, (std::vector<bool>{true, false, true}));
}

// Subtotal slots cover the first twenty columns; a later total shows on the total line only.
TEST(ReportTotals, ColumnsBeyondTheSubtotalSlotsShowOnlyTheTotal) {
    // SubtotalSlots default columns, then one Sum column at index SubtotalSlots, just past the
    // slots.
    std::vector<TotalsColumn> columns(ReportTotals::SubtotalSlots);
    columns[0] = groupedColumn();
    columns.push_back(totalColumn(Sum));
    QStringList row;
    // Each row holds "A" in the group column and "4" elsewhere, so both rows fall in one group.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        row.append(i == 0 ? u"A"_s : u"4"_s);
    const std::vector<ReportLine> lines = ReportTotals(columns).run({row, row});
    // Two details, one subtotal and the total.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].kind, ReportLine::Kind::Subtotal);
    // The late column's subtotal cell is empty, yet the total line still sums 4 + 4 = 8.
    EXPECT_EQ(lines[2].cells.last(), QString());
    EXPECT_EQ(lines[3].kind, ReportLine::Kind::Total);
    EXPECT_EQ(lines[3].cells.last(), u"8"_s);
}

}  // namespace
