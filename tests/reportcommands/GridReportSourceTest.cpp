/*
 * Tests GridReportSource, which reads what a report needs from a TOrderDBGrid and its query's
 * dataset. That covers titles, cell texts, alignment, numeric flags, display formats, text widths,
 * the order column and record scans. Column indices follow the grid's displayed order, while cell
 * texts come from the dataset's current record. Scans move the dataset with its controls disabled
 * and return to the user's record. Tests change the global money and code settings while the
 * fixture's ScopedGlobalSettings member is alive.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "framework/db/Dataset.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/commands/GridReportSource.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedGlobalSettings.h"

using fw::grid::TGridColumn;
using fw::report::GridReportSource;
using namespace Qt::StringLiterals;

namespace {

class ReportSource : public test::GridFixture {
protected:
    test::ScopedGlobalSettings settings;
};

TEST_F(ReportSource, TitlesAndCellTextsFollowTheGridsColumnsAndCurrentRecord) {
    QList<TGridColumn> columns = customerColumns();
    // A column whose field the query does not return: its text is empty and it is not numeric
    // (indices 5 below).
    TGridColumn unbound;
    unbound.fieldName = u"Telefono"_s;
    unbound.caption = u"Teléfono"_s;
    columns << unbound;
    openGrid(columns);
    // After the move, index 0 is Ciudad, 1 Nombre and 2 Saldo.
    grid->MoveColumn(kCiudad, 0);
    GridReportSource source(*grid);
    EXPECT_EQ(source.GetReportTitle(), u"Clientes de la farmacia"_s);
    EXPECT_EQ(source.GetColumnTitles(), QStringList({u"Ciudad"_s, u"Nombre"_s, u"Saldo"_s,
                                                     u"Alta"_s, u"Foto"_s, u"Teléfono"_s}));
    // Moving the dataset, not the grid, changes the record whose texts are read.
    query.dataset().moveTo(3);
    EXPECT_EQ(source.GetCellText(0), u"Málaga"_s);
    EXPECT_EQ(source.GetCellText(1), u"Begoña"_s);
    EXPECT_EQ(source.GetCellText(5), QString());
    EXPECT_EQ(source.GetColumnAlignment(2), Qt::AlignRight);
    EXPECT_TRUE(source.IsNumericColumn(2));
    EXPECT_FALSE(source.IsNumericColumn(1));
    EXPECT_FALSE(source.IsNumericColumn(5));
}

TEST_F(ReportSource, CurrencyColumnsGiveTwoDecimalsWhenTheBaseIsTheEuro) {
    pharmacy.exec(u"update Clientes set Saldo = 1234.5 where Nombre = 'Ramón'"_s);
    QList<TGridColumn> columns = customerColumns();
    // With this caption marker and the euro as base, values get two decimals and grouped
    // thousands: 1234.5 becomes "1.234,50" and 7 becomes "7,00".
    columns[kSaldo].caption = u"Saldo$INEUROS$"_s;
    openGrid(columns);
    GridReportSource source(*grid);
    query.dataset().first();
    EXPECT_EQ(source.GetCellText(kSaldo), u"1.234,50"_s);
    query.dataset().moveTo(3);
    EXPECT_EQ(source.GetCellText(kSaldo), u"7,00"_s);
    // With pesetas as base the text stays as the grid shows it.
    fw::util::GlobalMoneda().baseIsEuro = false;
    EXPECT_EQ(source.GetCellText(kSaldo), grid->cellText(3, kSaldo));
    EXPECT_EQ(source.GetCellText(kNombre), u"Begoña"_s);
}

TEST_F(ReportSource, TheDisplayFormatIsThatOfNumericFieldsOnly) {
    openGrid(customerColumns());
    query.dataset().findField(u"Saldo"_s)->displayFormat = u"#,##0.00"_s;
    // A format set on a text field is not reported; only the numeric Saldo column answers one.
    query.dataset().findField(u"Nombre"_s)->displayFormat = u"@"_s;
    GridReportSource source(*grid);
    EXPECT_EQ(source.GetColumnDisplayFormat(kSaldo), u"#,##0.00"_s);
    EXPECT_EQ(source.GetColumnDisplayFormat(kNombre), QString());
}

TEST_F(ReportSource, DatesNotAfterTheFirstOfJanuary1900AreBlank) {
    auto field = [](const QString& name, QMetaType::Type type) {
        fw::db::Field made;
        made.name = name;
        made.type = QMetaType(type);
        return made;
    };
    const QList<fw::db::Field> fields{field(u"Fecha"_s, QMetaType::QDate),
                                      field(u"Momento"_s, QMetaType::QDateTime)};
    std::vector<fw::db::Dataset::Row> rows{
        {QDate(1899, 12, 30), QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {QDate(1900, 1, 1), QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {QDate(1900, 1, 2), QDateTime(QDate(1900, 1, 1), QTime(0, 1))},
    };
    // Replaces the fixture's data with a hand-built date and date-time dataset, then opens a new
    // window and grid over it.
    query.dataset() = fw::db::Dataset(fields, rows);
    window = std::make_unique<QWidget>();
    grid = new fw::grid::TOrderDBGrid(window.get());
    auto column = [](const QString& name) {
        TGridColumn shown;
        shown.fieldName = name;
        return shown;
    };
    grid->setColumns({column(u"Fecha"_s), column(u"Momento"_s)});
    grid->setQuery(&query);
    GridReportSource source(*grid);
    // 30 December 1899 is the zero date; a minute past 1 January 1900 is after it.
    const std::vector<std::vector<bool>> blank{{true, true}, {true, true}, {false, false}};
    for (qsizetype row = 0; row < 3; ++row) {
        query.dataset().moveTo(row);
        for (int field = 0; field < 2; ++field)
            EXPECT_EQ(source.GetCellText(field).isEmpty(), blank[size_t(row)][size_t(field)])
                << row << " " << field;
    }
}

TEST_F(ReportSource, TextWidthsReadOnlyTheFirst128RecordsAndKeepTheUsersRecord) {
    pharmacy.exec(u"create table Lineas (Id integer, Texto text)"_s);
    for (int i = 1; i <= 200; ++i) {
        // Row 129 holds 40 characters but falls outside the first 128 records. The widest text
        // measured is row 128's "Ñandú grande" at 12 characters, and the widest id is "128" at 3.
        const QString text = i == 129 ? QString(40, u'x') : i == 128 ? u"Ñandú grande"_s : u"Ñu"_s;
        pharmacy.exec(u"insert into Lineas values (%1, '%2')"_s.arg(i).arg(text));
    }
    TGridColumn id;
    id.fieldName = u"Id"_s;
    TGridColumn text;
    text.fieldName = u"Texto"_s;
    openGrid({id, text}, true, {u"select Id, Texto from Lineas"_s, u"order by Id"_s});
    // The user sits on row 50, which measuring must not change.
    query.dataset().moveTo(50);
    ASSERT_EQ(grid->currentIndex().row(), 50);

    GridReportSource source(*grid);
    EXPECT_EQ(source.GetColumnTextWidths(), QList<int>({3, 12}));
    // Measured by row: a report started from the menu leaves the user where they were.
    EXPECT_EQ(query.dataset().recNo(), 50);
    EXPECT_FALSE(query.dataset().controlsDisabled());
    EXPECT_EQ(grid->currentIndex().row(), 50);
}

TEST_F(ReportSource, AScanVisitsEveryRecordQuietlyAndReturnsToTheBookmark) {
    openGrid(customerColumns());
    query.dataset().moveTo(2);
    GridReportSource source(*grid);

    // BeginScan goes to the first record with controls disabled. The do-while reads that record
    // before advancing and collects all five names.
    source.BeginScan();
    EXPECT_EQ(query.dataset().recNo(), 0);
    EXPECT_TRUE(query.dataset().controlsDisabled());
    QStringList names;
    do {
        names << source.GetCellText(kNombre);
    } while (source.ScanNext() && !query.dataset().eof());
    EXPECT_EQ(names, QStringList({u"Ramón"_s, u"Andrés"_s, u"Sofía"_s, u"Begoña"_s, u"Jesús"_s}));
    // Once at the end, ScanNext keeps answering false.
    EXPECT_FALSE(source.ScanNext());
    // The grid did not follow the scan.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // EndScan returns to record 2 and re-enables controls.
    source.EndScan();
    EXPECT_EQ(query.dataset().recNo(), 2);
    EXPECT_FALSE(query.dataset().controlsDisabled());
    EXPECT_EQ(grid->currentIndex().row(), 2);

    source.BeginScan();
    int advanced = 0;
    while (source.ScanAdvance())
        ++advanced;
    // Five records give four successful advances, since the scan starts on the first.
    EXPECT_EQ(advanced, 4);
    source.EndScan();
    EXPECT_EQ(query.dataset().recNo(), 2);
}

TEST_F(ReportSource, TheOrderColumnIsTheGridsOrderColumn) {
    openGrid(customerColumns());
    GridReportSource source(*grid);
    // Without a title click the order column is 0; clicking Ciudad makes it the order column.
    EXPECT_EQ(source.GetOrderColumnIndex(), 0);
    grid->TitleClick(kCiudad);
    EXPECT_EQ(source.GetOrderColumnIndex(), kCiudad);
}

// Article codes print in the report form of national codes when one is configured, and their
// column is measured at least that wide; with the forms off they print as stored.
TEST_F(ReportSource, ArticleCodesPrintInTheReportFormOfNationalCodes) {
    pharmacy.exec(u"create table Pedido (Codigo text, Cantidad integer)"_s);
    pharmacy.exec(u"insert into Pedido values ('654321', 5), ('12345', 2)"_s);
    TGridColumn code;
    code.fieldName = u"Codigo"_s;
    TGridColumn quantity;
    quantity.fieldName = u"Cantidad"_s;
    openGrid({code, quantity}, true,
             {u"select Codigo, Cantidad from Pedido"_s, u"order by Cantidad desc"_s});
    // Ordered by quantity descending, the first record is '654321' (5) and the second '12345' (2).
    // Widths are 6 and 1 with the forms off.
    GridReportSource source(*grid);
    query.dataset().first();
    EXPECT_EQ(source.GetCellText(0), u"654321"_s);
    EXPECT_EQ(source.GetColumnTextWidths(), QList<int>({6, 1}));

    // Report mode 1 with prefix "6" rewrites only codes starting with 6.
    fw::util::GlobalCodigo().ReportMode = 1;
    fw::util::GlobalCodigo().CodedPrefixes = u"6"_s;
    // '654321' prints as "654321.4". The quantity column and '12345' stay as stored, and the code
    // width becomes 8, the length of that form.
    EXPECT_EQ(source.GetCellText(0), u"654321.4"_s);
    EXPECT_EQ(source.GetCellText(1), u"5"_s);
    query.dataset().moveTo(1);
    EXPECT_EQ(source.GetCellText(0), u"12345"_s);
    EXPECT_EQ(source.GetColumnTextWidths(), QList<int>({8, 1}));
}

}  // namespace
