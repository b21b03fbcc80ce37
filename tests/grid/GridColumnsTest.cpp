/*
 * Checks how a TOrderDBGrid manages its columns. It covers the currency marker "$INEUROS$", which
 * is cut from titles and kept as a flag string with one character per column position. It also
 * covers adding, removing and moving columns together with their per-column state, and sharing the
 * viewport's width among the columns. Each test opens the fixture's five-column customer grid and
 * changes it through the grid's own methods or with the mouse. It then reads back captions, flags,
 * widths or the query's SQL. Width tests first set every column to a known width and measure it as
 * the base, so the expected widths follow from the viewport width.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>

#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"
#include "tests/grid/GridFixture.h"

using fw::grid::TGridColumn;
using namespace Qt::StringLiterals;

namespace {

class GridColumns : public test::GridFixture {
protected:
    // Only shown columns count, so after hiding one the sum can still be compared with the
    // viewport width directly.
    int widthSum() const {
        int sum = 0;
        for (int i = 0; i < grid->columnCount(); ++i) {
            if (!grid->isColumnHidden(i))
                sum += grid->columnWidth(i);
        }
        return sum;
    }
    // Puts every column back to the given width and takes that as the measured base.
    void setWidths(int width) {
        for (int i = 0; i < grid->columnCount(); ++i)
            grid->setColumnWidth(i, width);
        grid->MeasureColumnWidths();
    }
};

TEST_F(GridColumns, ADesignedTitleWithTheCurrencyMarkerIsCutAndMarked) {
    QList<TGridColumn> columns = customerColumns();
    columns[kSaldo].caption = u"Saldo$INEUROS$"_s;
    openGrid(columns, false);
    EXPECT_EQ(grid->column(kSaldo).caption, u"Saldo"_s);
    // CurrencyColumns holds a '0' or '1' for each column position; the marked Saldo at position 1
    // gives the '1' in second place.
    EXPECT_EQ(grid->CurrencyColumns().left(6), u"010000"_s);
    // The flag string stays 128 characters long whatever the column count.
    EXPECT_EQ(grid->CurrencyColumns().size(), 128);
}

TEST_F(GridColumns, AddColumnHonoursMarkerPositionAndExistingCaptions) {
    openGrid(customerColumns(), false);
    grid->resize(200, 200);

    // The marker is cut from the new caption too. The column goes in at position 1, and that
    // position is returned; Saldo and the columns after it shift right, and so do their currency
    // flags.
    EXPECT_EQ(grid->AddColumn(u"Importe$INEUROS$"_s, u"Saldo"_s, 60, 1), 1);
    EXPECT_EQ(captions(), QStringList({u"Nombre"_s, u"Importe"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s,
                                       u"Ciudad"_s}));
    EXPECT_EQ(grid->CurrencyColumns().left(7), u"0100000"_s);
    EXPECT_EQ(grid->column(1).fieldName, u"Saldo"_s);
    EXPECT_EQ(grid->column(1).titleColor, fw::util::GlobalInformes().title);
    // Both columns show field Saldo, so row 0 reads the same in each.
    EXPECT_EQ(grid->cellText(0, 1), grid->cellText(0, 2));

    // An existing caption with a width of 0 or more adds nothing.
    EXPECT_EQ(grid->AddColumn(u"Ciudad"_s, u"Ciudad"_s, 0, -1), -1);
    // Captions are compared after the marker is cut, so "Importe$INEUROS$" matches the Importe
    // added above.
    EXPECT_EQ(grid->AddColumn(u"Importe$INEUROS$"_s, u"Saldo"_s, 40, -1), -1);
    EXPECT_EQ(grid->columnCount(), 6);

    // A negative width adds it anyway, that wide, at the end when no position is given.
    EXPECT_EQ(grid->AddColumn(u"Ciudad"_s, u"Ciudad"_s, -80, -1), 6);
    EXPECT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->column(6).caption, u"Ciudad"_s);
    EXPECT_EQ(grid->columnWidth(6), 80);
    // The added Ciudad carries no marker, so position 6 gets '0'.
    EXPECT_EQ(grid->CurrencyColumns().left(8), u"01000000"_s);
}

TEST_F(GridColumns, RemoveColumnRemovesEveryColumnOfThatCaptionWithItsState) {
    QList<TGridColumn> columns = customerColumns();
    columns[kCiudad].caption = u"Ciudad$INEUROS$"_s;
    openGrid(columns, false);
    // A negative width gets past the duplicate-caption check, so two more Saldo columns go in at 0
    // and 3; only the one at 3 is marked.
    ASSERT_EQ(grid->AddColumn(u"Saldo"_s, u"Saldo"_s, -60, 0), 0);
    ASSERT_EQ(grid->AddColumn(u"Saldo$INEUROS$"_s, u"Saldo"_s, -60, 3), 3);
    ASSERT_EQ(captions(), QStringList({u"Saldo"_s, u"Nombre"_s, u"Saldo"_s, u"Saldo"_s, u"Alta"_s,
                                       u"Foto"_s, u"Ciudad"_s}));
    // The flags are the marked Saldo at 3 and Ciudad, which the two insertions pushed from 4 to 6.
    ASSERT_EQ(grid->CurrencyColumns().left(7), u"0001001"_s);

    // All three Saldo columns go, marked or not. Ciudad slides back to 3 with its flag, and its
    // cells still read its own field: row 0, Ramón, lives in León.
    grid->RemoveColumn(u"Saldo"_s);
    EXPECT_EQ(captions(), QStringList({u"Nombre"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s}));
    EXPECT_EQ(grid->CurrencyColumns().left(5), u"00010"_s);
    EXPECT_EQ(grid->cellText(0, 3), u"León"_s);

    // A caption that no column has leaves the grid unchanged.
    grid->RemoveColumn(u"Nadie"_s);
    EXPECT_EQ(grid->columnCount(), 4);
}

TEST_F(GridColumns, MovingAColumnTakesItsStateAlong) {
    QList<TGridColumn> columns = customerColumns();
    columns[kSaldo].caption = u"Saldo$INEUROS$"_s;
    openGrid(columns, false);
    grid->setColumnWidthFixed(kSaldo, true);
    grid->setColumnUserResized(kCiudad, true);

    // Saldo goes from 1 to 4 and the columns between move one left. The fixed width, the
    // user-resized mark and the currency flag travel with their column, so Ciudad's mark lands at
    // 3.
    grid->MoveColumn(kSaldo, kCiudad);
    EXPECT_EQ(captions(),
              QStringList({u"Nombre"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s, u"Saldo"_s}));
    EXPECT_EQ(grid->CurrencyColumns().left(5), u"00001"_s);
    EXPECT_TRUE(grid->columnWidthFixed(4));
    EXPECT_FALSE(grid->columnWidthFixed(kSaldo));
    EXPECT_TRUE(grid->columnUserResized(3));
    EXPECT_FALSE(grid->columnUserResized(4));
    // Row 1 is Andrés, whose city is Cádiz, so the data moved with the title.
    EXPECT_EQ(grid->cellText(1, 3), u"Cádiz"_s);
}

TEST_F(GridColumns, AdjustmentFillsTheViewportExactly) {
    openGrid(customerColumns());
    const int client = grid->viewport()->width();
    // The viewport must be wider than 300 so that five 60-wide columns have room to grow.
    ASSERT_GT(client, 5 * 60);
    EXPECT_EQ(widthSum(), client);

    setWidths(60);
    // The spare width is shared equally among the five columns, and the last takes what the
    // integer division leaves. With a 652-wide viewport, 352 spare gives 70 each, so four columns
    // become 130 and the last 132.
    grid->AdjustColumnWidths();
    EXPECT_EQ(widthSum(), client);
    for (int i = 0; i < grid->columnCount() - 1; ++i)
        EXPECT_EQ(grid->columnWidth(i), 60 + (client - 300) / 5) << i;
}

TEST_F(GridColumns, AFixedColumnKeepsItsWidthWhileTheOthersGrow) {
    openGrid(customerColumns());
    const int client = grid->viewport()->width();
    setWidths(60);
    grid->setColumnWidthFixed(kAlta, true);
    grid->MeasureColumnWidths();
    grid->AdjustColumnWidths();
    EXPECT_EQ(grid->columnWidth(kAlta), 60);
    // Only four columns share the spare width now, so Nombre grows by (client - 300) / 4.
    EXPECT_EQ(grid->columnWidth(kNombre), 60 + (client - 300) / 4);
    EXPECT_EQ(widthSum(), client);
}

TEST_F(GridColumns, ColumnsWiderThanTheViewportAreLeftAlone) {
    openGrid(customerColumns());
    // Five columns of 200 already exceed the 700-wide window, so there is nothing to fill and no
    // column shrinks.
    setWidths(200);
    grid->AdjustColumnWidths();
    for (int i = 0; i < grid->columnCount(); ++i)
        EXPECT_EQ(grid->columnWidth(i), 200) << i;
}

TEST_F(GridColumns, HiddenAndSuspendedAdjustmentsGrowNothing) {
    openGrid(customerColumns());
    const int client = grid->viewport()->width();
    grid->setColumnVisible(kFoto, false);
    // Foto is set to 60 as well, but while hidden it is left out of both the sum and the sharing:
    // four shown columns of 60 give the 240 below.
    setWidths(60);
    grid->setSuspendWidthAdjust(true);
    // While adjustment is suspended, adjusting changes no width.
    grid->AdjustColumnWidths();
    EXPECT_EQ(grid->columnWidth(kNombre), 60);
    grid->setSuspendWidthAdjust(false);
    grid->AdjustColumnWidths();
    EXPECT_TRUE(grid->isColumnHidden(kFoto));
    EXPECT_EQ(widthSum(), client);
    EXPECT_EQ(grid->columnWidth(kNombre), 60 + (client - 240) / 4);
}

TEST_F(GridColumns, ResizingTheWindowWidensTheColumnsWithIt) {
    openGrid(customerColumns());
    window->resize(900, 300);
    // The columns follow the window only once its pending events have been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(widthSum(), grid->viewport()->width());
}

TEST_F(GridColumns, DraggingATitleBorderMarksTheColumnAndOrdersNothing) {
    openGrid(customerColumns());
    int sized = 0;
    QObject::connect(grid, &fw::grid::TOrderDBGrid::OnColumnsSize, [&] { ++sized; });
    QHeaderView* titles = grid->horizontalHeader();
    // This point is one pixel inside Saldo's right edge, where a press on the title bar starts a
    // resize.
    const int border = titles->sectionViewportPosition(kSaldo) + titles->sectionSize(kSaldo) - 1;
    const int y = titles->height() / 2;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
    QTest::mouseMove(titles->viewport(), QPoint(border + 30, y));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border + 30, y));
    EXPECT_TRUE(grid->columnUserResized(kSaldo));
    EXPECT_FALSE(grid->columnUserResized(kAlta));
    EXPECT_GT(sized, 0);
    // The press and release started a resize, not a title click, so no ordering is applied and the
    // SQL keeps its base text.
    EXPECT_FALSE(grid->OrderApplied());
    EXPECT_EQ(query.SQL(), baseSql());
}

TEST_F(GridColumns, AddedAndRemovedColumnsKeepTheInitialPositionsInStep) {
    openGrid(customerColumns());
    // The shown window has turned column moving on, and the initial positions below depend on it.
    ASSERT_TRUE(grid->columnMoving());
    auto initialPositions = [this] {
        QList<int> positions;
        for (int i = 0; i < grid->columnCount(); ++i)
            positions << grid->states().at(i).initialPosition;
        return positions;
    };
    grid->MoveColumn(kNombre, kFoto);
    // Each entry is the design position of the column now at that index: Nombre, designed at 0,
    // now sits at 3.
    ASSERT_EQ(initialPositions(), QList<int>({1, 2, 3, 0, 4}));

    EXPECT_EQ(grid->AddColumn(u"Teléfono"_s, u"Ciudad"_s, 50, 1), 1);
    EXPECT_EQ(captions(), QStringList({u"Saldo"_s, u"Teléfono"_s, u"Alta"_s, u"Foto"_s, u"Nombre"_s,
                                       u"Ciudad"_s}));
    // The new column takes design position 1, and every kept position from 1 up rises by one, so
    // Saldo goes from 1 to 2 and Ciudad from 4 to 5.
    EXPECT_EQ(initialPositions(), QList<int>({2, 1, 3, 4, 0, 5}));

    grid->RemoveColumn(u"Alta"_s);
    // Removing Alta, designed at 3, lowers the positions above 3 by one: Foto goes from 4 to 3 and
    // Ciudad from 5 to 4.
    EXPECT_EQ(initialPositions(), QList<int>({2, 1, 3, 0, 4}));
    // Columns are put back in order of those positions, so the added Teléfono keeps its place at
    // 1.
    grid->restoreDesignPositions();
    EXPECT_EQ(captions(),
              QStringList({u"Nombre"_s, u"Teléfono"_s, u"Saldo"_s, u"Foto"_s, u"Ciudad"_s}));
}

}  // namespace
