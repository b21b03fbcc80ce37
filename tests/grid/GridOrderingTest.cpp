/*
 * Drives the ordering grid through title clicks, Ctrl+Z, the corner button and direct calls. It
 * checks the SQL text the grid rewrites, the rows the reopened query shows, and the image names it
 * reports for titles and the corner. Each test opens the customers' grid through the fixture, so
 * baseSql() is the statement the grid keeps as its original. Ordering appends an ORDER BY line or
 * rewrites one in place, and restoring puts the kept text back. Counters are connected to
 * OnAfterChangeOrder after opening, so they count only the reopens a test causes itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include <QAbstractButton>
#include <QTest>
#include <algorithm>

#include "framework/grid/TOrderDBGrid.h"
#include "tests/forms/FormsTesting.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedResponder.h"

using fw::grid::TOrderDBGrid;
using namespace Qt::StringLiterals;

namespace {

class GridOrdering : public test::GridFixture {};

// The Nombre column as stored, by name, and by ascending Saldo; reversed() gives the descending
// forms, so reversed(kByBalance) runs from Sofía down to Begoña.
const QStringList kByInsertion{u"Ramón"_s, u"Andrés"_s, u"Sofía"_s, u"Begoña"_s, u"Jesús"_s};
const QStringList kByName{u"Andrés"_s, u"Begoña"_s, u"Jesús"_s, u"Ramón"_s, u"Sofía"_s};
const QStringList kByBalance{u"Begoña"_s, u"Andrés"_s, u"Jesús"_s, u"Ramón"_s, u"Sofía"_s};

// Takes the list by value, so the constants it is called with stay unchanged.
QStringList reversed(QStringList texts) {
    std::reverse(texts.begin(), texts.end());
    return texts;
}

TEST_F(GridOrdering, TitleClicksAlternateTheDirectionOfTheReopenedQuery) {
    openGrid(customerColumns());
    EXPECT_EQ(columnTexts(kNombre), kByInsertion);
    // The images shown while no order is applied; they come back after RestoreOrder.
    EXPECT_EQ(grid->cornerImage(), u"HOTLOOK"_s);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"INDORD"_s);
    int reopened = 0;
    QObject::connect(grid, &TOrderDBGrid::OnAfterChangeOrder, [&] { ++reopened; });

    clickTitle(kSaldo);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Saldo"_s);
    EXPECT_EQ(columnTexts(kNombre), kByBalance);
    EXPECT_EQ(grid->CurrentOrderExpression(), u"Saldo"_s);
    EXPECT_TRUE(grid->CurrentOrderAscending());
    EXPECT_TRUE(grid->OrderApplied());
    EXPECT_EQ(grid->OrderColumnIndex(), kSaldo);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"FLECHAA"_s);
    EXPECT_EQ(grid->indicatorImage(kNombre), u"INDORD"_s);
    EXPECT_EQ(grid->cornerImage(), u"DESHACER"_s);

    // A second click on the same column turns to descending; the expected text keeps the space
    // after DESC, so the comparison is exact on it.
    clickTitle(kSaldo);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Saldo DESC "_s);
    EXPECT_EQ(columnTexts(kNombre), reversed(kByBalance));
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"FLECHAB"_s);

    // A third click turns back to ascending rather than removing the order.
    clickTitle(kSaldo);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Saldo"_s);
    EXPECT_EQ(columnTexts(kNombre), kByBalance);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"FLECHAA"_s);

    // Another column starts ascending again.
    clickTitle(kNombre);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Nombre"_s);
    EXPECT_EQ(columnTexts(kNombre), kByName);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"INDORD"_s);
    EXPECT_EQ(grid->indicatorImage(kNombre), u"FLECHAA"_s);
    // Four clicks give four orders and four reopens, all counted since the connection made before
    // the first click.
    EXPECT_EQ(grid->orderCount(), 4);
    EXPECT_EQ(reopened, 4);
}

TEST_F(GridOrdering, TheCurrentRowFollowsTheRecordAlsoAfterTheQueryWasReadAnew) {
    openGrid(customerColumns());
    // Moving the dataset moves the grid's current row; after the reopen by Nombre the link must
    // still hold both ways.
    query.dataset().moveTo(2);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    clickTitle(kNombre);
    for (const qsizetype record : {qsizetype(4), qsizetype(1)}) {
        query.dataset().moveTo(record);
        EXPECT_EQ(grid->currentIndex().row(), record);
    }
    // From grid to dataset: choosing row 3 in the grid makes record 3 current.
    grid->setCurrentIndex(grid->model()->index(3, kSaldo));
    EXPECT_EQ(query.dataset().recNo(), 3);
}

TEST_F(GridOrdering, WithOrdenDescTheFirstClickOrdersDescending) {
    openGrid(customerColumns());
    // With Desc the first click orders descending and the second turns to ascending.
    grid->setOrden(TOrderDBGrid::TOrden::Desc);
    clickTitle(kNombre);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Nombre DESC "_s);
    EXPECT_EQ(columnTexts(kNombre), reversed(kByName));
    EXPECT_FALSE(grid->CurrentOrderAscending());
    EXPECT_EQ(grid->indicatorImage(kNombre), u"FLECHAB"_s);
    EXPECT_EQ(grid->cornerImage(), u"DESHACER"_s);

    clickTitle(kNombre);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Nombre"_s);
    EXPECT_EQ(columnTexts(kNombre), kByName);
    EXPECT_EQ(grid->indicatorImage(kNombre), u"FLECHAA"_s);
}

TEST_F(GridOrdering, AnExistingOrderByIsRewrittenInPlaceAndTheLinesAfterItStay) {
    // The statement has its order by in the middle line and a limit after it, so the rewrite must
    // touch only that line.
    openGrid(customerColumns(), true,
             {u"select Nombre, Saldo, Alta, Foto, Ciudad"_s, u"from Clientes order by Ciudad"_s,
              u"limit 3"_s});
    ASSERT_EQ(query.dataset().recordCount(), 3);
    grid->TitleClick(kSaldo);
    EXPECT_EQ(query.SQL(), QStringList({u"select Nombre, Saldo, Alta, Foto, Ciudad"_s,
                                        u"from Clientes order by Saldo"_s, u"limit 3"_s}));
    // The limit applies after the order, so ascending keeps the three lowest balances (Begoña,
    // Andrés, Jesús) and descending keeps the three highest.
    EXPECT_EQ(columnTexts(kNombre), kByBalance.first(3));
    grid->TitleClick(kSaldo);
    EXPECT_EQ(query.SQL()[1], u"from Clientes order by Saldo DESC "_s);
    EXPECT_EQ(columnTexts(kNombre), reversed(kByBalance).first(3));
}

TEST_F(GridOrdering, ColumnsThatCannotBeOrderedChangeNothing) {
    QList<fw::grid::TGridColumn> columns = customerColumns();
    fw::grid::TGridColumn unbound;
    unbound.fieldName = u"Telefono"_s;
    unbound.caption = u"Teléfono"_s;
    columns << unbound;
    openGrid(columns);
    // Index of the appended Telefono column, whose field is not in the query.
    const int kUnbound = int(columns.size()) - 1;
    // Marking Alta's field as calculated makes its column unorderable.
    query.dataset().findField(u"Alta"_s)->kind = fw::db::Field::Kind::Calculated;
    // For each of Foto, the fieldless column and Alta: no indicator image, and a click leaves the
    // SQL, the order state, the count and the rows as they were.
    for (int column : {kFoto, kUnbound, kAlta}) {
        EXPECT_FALSE(grid->canOrderBy(column)) << column;
        EXPECT_EQ(grid->indicatorImage(column), QString()) << column;
        clickTitle(column);
        EXPECT_EQ(query.SQL(), baseSql()) << column;
        EXPECT_FALSE(grid->OrderApplied()) << column;
        EXPECT_EQ(grid->orderCount(), 0) << column;
        EXPECT_EQ(columnTexts(kNombre), kByInsertion) << column;
    }
    // Nor do they disturb an order in force.
    clickTitle(kSaldo);
    clickTitle(kFoto);
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Saldo"_s);
    EXPECT_EQ(grid->CurrentOrderExpression(), u"Saldo"_s);
    EXPECT_EQ(grid->orderCount(), 1);
}

TEST_F(GridOrdering, AFailedReopenKeepsTheEditedSqlAndThePreviousOrderAndShowsTheError) {
    test::ScopedResponder<> recorder;
    openGrid(customerColumns());
    clickTitle(kSaldo);
    ASSERT_EQ(grid->CurrentOrderExpression(), u"Saldo"_s);

    int reopened = 0;
    QObject::connect(grid, &TOrderDBGrid::OnAfterChangeOrder, [&] { ++reopened; });
    // The table goes away behind the grid's back: the next reopen fails in the engine.
    pharmacy.exec(u"drop table Clientes"_s);
    clickTitle(kCiudad);
    EXPECT_EQ(reopened, 0);

    // The query keeps the edited ORDER BY Ciudad text, but the grid's own order state, applied
    // flag and count stay those of the Saldo order.
    EXPECT_EQ(query.SQL(), baseSql() << u"ORDER BY Ciudad"_s);
    EXPECT_EQ(grid->CurrentOrderExpression(), u"Saldo"_s);
    EXPECT_TRUE(grid->OrderApplied());
    EXPECT_EQ(grid->orderCount(), 1);
    // The failure is shown as exactly one message titled Error whose text names the missing table.
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].title, u"Error"_s);
    EXPECT_TRUE(recorder->requests[0].text.contains(u"Clientes"_s))
        << recorder->requests[0].text.toStdString();
}

TEST_F(GridOrdering, AnOriginOrdersByItsTextAndADashOrEmptyOneByTheFieldName) {
    openGrid(customerColumns(), true,
             {u"select C.Nombre, C.Saldo, C.Alta, C.Foto, C.Ciudad"_s, u"from Clientes C"_s});
    // An origin of "-" falls back to the field name, while a real origin such as C.Saldo is used
    // as the sort text.
    query.dataset().findField(u"Nombre"_s)->origin = u"-"_s;
    query.dataset().findField(u"Saldo"_s)->origin = u"C.Saldo"_s;
    // Ciudad's origin is never set, and its column sorts by the field name as well.
    EXPECT_EQ(grid->sortExpression(kNombre), u"Nombre"_s);
    EXPECT_EQ(grid->sortExpression(kCiudad), u"Ciudad"_s);
    EXPECT_EQ(grid->sortExpression(kSaldo), u"C.Saldo"_s);

    clickTitle(kSaldo);
    EXPECT_EQ(query.SQL().last(), u"ORDER BY C.Saldo"_s);
    EXPECT_EQ(columnTexts(kNombre), kByBalance);
    // Reopening makes the fields anew; the grid keeps their origins, so the same column is
    // still the ordered one and the next click turns the direction.
    EXPECT_EQ(grid->sortExpression(kSaldo), u"C.Saldo"_s);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"FLECHAA"_s);
    clickTitle(kSaldo);
    EXPECT_EQ(query.SQL().last(), u"ORDER BY C.Saldo DESC "_s);
    EXPECT_EQ(columnTexts(kNombre), reversed(kByBalance));
}

TEST_F(GridOrdering, RestoreOrderPutsBackTheCapturedSql) {
    openGrid(customerColumns());
    // Two clicks leave the rows in descending name order before the restore.
    grid->TitleClick(kNombre);
    grid->TitleClick(kNombre);
    ASSERT_EQ(columnTexts(kNombre), reversed(kByName));
    int reopened = 0;
    QObject::connect(grid, &TOrderDBGrid::OnAfterChangeOrder, [&] { ++reopened; });

    // One reopen puts back the base statement, clears the order expression and returns both images
    // to the unordered ones.
    grid->RestoreOrder();
    EXPECT_EQ(query.SQL(), baseSql());
    EXPECT_EQ(columnTexts(kNombre), kByInsertion);
    EXPECT_FALSE(grid->OrderApplied());
    EXPECT_EQ(grid->CurrentOrderExpression(), QString());
    EXPECT_EQ(grid->indicatorImage(kNombre), u"INDORD"_s);
    EXPECT_EQ(grid->cornerImage(), u"HOTLOOK"_s);
    EXPECT_EQ(reopened, 1);

    // The next click on the same column is a first click again.
    grid->TitleClick(kNombre);
    EXPECT_EQ(query.SQL().last(), u"ORDER BY Nombre"_s);
}

TEST_F(GridOrdering, CtrlZRestoresAlsoWithoutAnOrderDroppingWhatWasAddedAfterTheCapture) {
    openGrid(customerColumns());
    // A filter merged into the text after the query was set.
    query.setSQL(baseSql() << u"where Saldo > 50"_s);
    query.open();
    grid->DataReopened();
    // Only three customers have Saldo above 50.
    ASSERT_EQ(query.dataset().recordCount(), 3);

    // Ctrl+Z restores the captured text even though no order is applied, dropping the where line.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(query.SQL(), baseSql());
    EXPECT_EQ(columnTexts(kNombre), kByInsertion);

    // After an order, Ctrl+Z removes both the ORDER BY and the applied flag.
    grid->TitleClick(kSaldo);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(query.SQL(), baseSql());
    EXPECT_FALSE(grid->OrderApplied());
}

TEST_F(GridOrdering, TheCornerCellRestoresOnlyWhileAnOrderIsApplied) {
    openGrid(customerColumns());
    // The corner cell is the grid's only direct child button.
    auto* corner = grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    int reopened = 0;
    QObject::connect(grid, &TOrderDBGrid::OnAfterChangeOrder, [&] { ++reopened; });
    // With no order applied, a click on the corner does nothing, so no reopen is counted.
    QTest::mouseClick(corner, Qt::LeftButton);
    EXPECT_EQ(reopened, 0);

    grid->TitleClick(kCiudad);
    QTest::mouseClick(corner, Qt::LeftButton);
    // Two reopens: one for the title click and one for the corner's restore.
    EXPECT_EQ(reopened, 2);
    EXPECT_EQ(query.SQL(), baseSql());
    EXPECT_FALSE(grid->OrderApplied());
}

TEST_F(GridOrdering, TheBaseStatementIsTakenWhenTheQueryIsSetAndOrderingKeepsIt) {
    openGrid(customerColumns(), false);
    // The original SQL is the base statement right after the query is set, and it stays so after
    // an order and a paint through grab().
    EXPECT_EQ(grid->OriginalSQL(), baseSql());
    grid->TitleClick(kSaldo);
    grid->grab();
    EXPECT_EQ(grid->OriginalSQL(), baseSql());
}

TEST_F(GridOrdering, ATitleClickKeepsTheGridScrolledToTheOrderedColumn) {
    openGrid(customerColumns());
    // A narrow window forces horizontal scrolling; processEvents lets the new size lay out before
    // the scroll bar is read.
    window->resize(160, 300);
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // After scrolling to the far right, each reopen must leave the scroll bar exactly where it
    // was.
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    grid->TitleClick(kSaldo);
    EXPECT_EQ(bar->value(), scrolled);
    grid->TitleClick(kSaldo);
    EXPECT_EQ(bar->value(), scrolled);
}

}  // namespace
