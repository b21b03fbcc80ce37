/*
 * Drives TConfigSQR over a TableSource that the test holds. A report is built either with
 * BuildDefault, or with DefaultColumns followed by edits through Columns() and BuildFromLayout.
 * Run then returns prepared pages, and the tests compare their table() cell by cell. The source's
 * scanning flag and scan count show whether the pass over the records was closed and how often it
 * started, including when a read fails.
 */
#include <gtest/gtest.h>

#include "framework/report/PreparedReport.h"
#include "framework/report/ReportSource.h"
#include "framework/report/TConfigSQR.h"
#include "framework/util/Errors.h"
#include "tests/support/TableSource.h"

using namespace fw::report;
using namespace Qt::StringLiterals;
using test::TableSource;

namespace {

// Keeps only each line's cells, so comparisons ignore line kinds and emphasis.
std::vector<QStringList> cellsOf(const ReportTable& table) {
    std::vector<QStringList> cells;
    for (const ReportLine& line : table.lines)
        cells.push_back(line.cells);
    return cells;
}

}  // namespace

TEST(TConfigSQRTest, DefaultReportLeavesUntitledColumnsOutAndReadsEveryRecord) {
    TableSource source;
    // Each row has four fields while the default report shows three columns; the second field is
    // the one expected to be left out.
    source.rows = {{u"001"_s, u"x"_s, u"Norte"_s, u"1.200"_s},
                   {u"002"_s, u"y"_s, u"Sur"_s, u"5"_s}};
    TConfigSQR config(source);
    config.BuildDefault();
    const auto pages = config.Run();
    const ReportTable& table = pages->table();
    EXPECT_EQ(table.title, u"Ventas del año"_s);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.columns[2].heading, u"Unidades"_s);
    EXPECT_EQ(table.columns[2].alignment, CellAlignment::Right);
    EXPECT_TRUE(table.columns[2].numeric);
    EXPECT_EQ(cellsOf(table), (std::vector<QStringList>{{u"001"_s, u"Norte"_s, u"1.200"_s},
                                                        {u"002"_s, u"Sur"_s, u"5"_s}}));
    // The scan over the source has been closed by the time Run returns.
    EXPECT_FALSE(source.scanning);
    EXPECT_EQ(config.report().Separator(), 3);
}

TEST(TConfigSQRTest, LayoutColumnsGiveVisibilityTotalsAndTheGroupOfTheOrderColumn) {
    TableSource source;
    source.rows = {{u"001"_s, u""_s, u"Norte"_s, u"1.200"_s},
                   {u"002"_s, u""_s, u"Norte"_s, u"100"_s},
                   {u"003"_s, u""_s, u"Sur"_s, u"5"_s}};
    TConfigSQR config(source);
    config.DefaultColumns();
    TConfigColumns& columns = config.Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].Title, u"Laboratorio"_s);
    EXPECT_TRUE(columns[1].CanGroup);
    EXPECT_FALSE(columns[0].CanGroup);
    EXPECT_TRUE(columns[2].IsNumeric);
    columns[0].Visible = false;
    columns[1].ForGroup = true;
    // Grouping on the second layout column with a sum on the third: Norte gives 1.200 + 100 =
    // 1.300, Sur gives 5, and the total is 1.305.
    columns[2].Total = TSumarization::tsSum;
    // An empty manual date prints none; landscape is fixed.
    config.BuildFromLayout({QString(), true});
    const auto pages = config.Run();
    EXPECT_TRUE(pages->isLandscape());
    EXPECT_TRUE(pages->table().date.isEmpty());
    EXPECT_EQ(cellsOf(pages->table()), (std::vector<QStringList>{{u"Norte"_s, u"1.200"_s},
                                                                 {u"Norte"_s, u"100"_s},
                                                                 {u"Subtotal..."_s, u"1.300"_s},
                                                                 {u"Sur"_s, u"5"_s},
                                                                 {u"Subtotal..."_s, u"5"_s},
                                                                 {u"Total..."_s, u"1.305"_s}}));
}

TEST(TConfigSQRTest, ManualDatePrintsAfterFechaAndTheHeaderEventPrintsItsOwn) {
    TableSource source;
    TConfigSQR config(source);
    config.DefaultColumns();
    config.BuildFromLayout({u"Diciembre 2025"_s, false});
    EXPECT_EQ(config.Run()->table().date, u"Fecha: Diciembre 2025"_s);
    // With the event set, the date it writes is printed as given, without the "Fecha: " prefix;
    // BuildFromLayout({}) rebuilds so that the event takes effect.
    config.OnModifyHeader = [](QString&, QString& date) { date = u"Ejercicio 2025"_s; };
    config.BuildFromLayout({});
    EXPECT_EQ(config.Run()->table().date, u"Ejercicio 2025"_s);
}

TEST(TConfigSQRTest, AFailingReadEndsTheScanAndReachesTheCaller) {
    TableSource source;
    source.rows = {{u"001"_s}, {u"002"_s}, {u"003"_s}};
    // The read of the second record fails.
    source.failingRecord = 1;
    TConfigSQR config(source);
    config.BuildDefault();
    EXPECT_THROW(config.Run(), fw::Error);
    EXPECT_FALSE(source.scanning);
    // The error ends the pass: the scan is closed and not started again.
    EXPECT_EQ(source.scans, 1);
}
