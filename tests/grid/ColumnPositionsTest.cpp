/*
 * Tests on the fixture's customer grid show how columns the user moves are stored in the Registry
 * when the window closes and come back in the next grid once its window is shown. Positions are
 * kept under the window and column keys of FrTest and ODBGClientes, one per title, with repeated
 * titles stored apart. Going back to the designed order clears them. AddColumn places only the new
 * column by its stored position.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/settings/Registry.h"
#include "tests/grid/GridFixture.h"

using fw::forms::WindowSettingsKeys;
using fw::grid::TGridColumn;
using namespace Qt::StringLiterals;

namespace {

class ColumnPositions : public test::GridFixture {
protected:
    // The stored position of a column of the grid in "FrTest", or -1.
    static int storedPosition(const QString& title) {
        // Reads the integer Pos under WindowKey("FrTest") plus a backslash plus the column key for
        // the title. It returns -1 when the key cannot be opened.
        fw::util::Registry registry;
        const QString key = WindowSettingsKeys::WindowKey(u"FrTest"_s) + u'\\' +
                            WindowSettingsKeys::ColumnKey(u"ODBGClientes"_s, title);
        int position = -1;
        if (registry.openKeyReadOnly(key))
            registry.readInteger(u"Pos"_s, position);
        return position;
    }
};

TEST_F(ColumnPositions, MovedColumnsAreStoredAndComeBackInTheNextGrid) {
    openGrid(customerColumns());
    ASSERT_TRUE(grid->columnMoving());
    grid->MoveColumn(kCiudad, 0);
    grid->MoveColumn(kNombre + 1, kFoto);
    const QStringList moved{u"Ciudad"_s, u"Saldo"_s, u"Alta"_s, u"Nombre"_s, u"Foto"_s};
    ASSERT_EQ(captions(), moved);
    closeWindow();

    for (int position = 0; position < moved.size(); ++position)
        EXPECT_EQ(storedPosition(moved[position]), position) << moved[position].toStdString();

    // Reopened this way, the grid still shows the designed order until its window is exposed; only
    // then are the stored positions applied.
    openGrid(customerColumns(), false);
    EXPECT_EQ(captions(),
              QStringList({u"Nombre"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s}));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(captions(), moved);
    // Each column's texts came along with it.
    EXPECT_EQ(grid->cellText(0, 0), u"León"_s);
    EXPECT_EQ(grid->cellText(0, 3), u"Ramón"_s);
}

TEST_F(ColumnPositions, PositionsStayWithTheLayoutKeyWhateverTheWidgetsAreCalled) {
    const auto rename = [this] {
        window->setObjectName(u"FrRenombrada"_s);
        grid->setObjectName(u"ODBGRenombrado"_s);
    };
    openGrid(customerColumns(), false);
    // The widgets are renamed after opening, yet the positions are still found under FrTest and
    // ODBGClientes. This shows the stored key does not follow the object names.
    rename();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    grid->MoveColumn(kCiudad, 0);
    closeWindow();
    EXPECT_EQ(storedPosition(u"Ciudad"_s), 0);

    openGrid(customerColumns(), false);
    rename();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(captions().first(), u"Ciudad"_s);
}

TEST_F(ColumnPositions, UnmovedColumnsStoreNothing) {
    openGrid(customerColumns());
    closeWindow();
    for (const TGridColumn& column : customerColumns())
        EXPECT_EQ(storedPosition(column.caption), -1) << column.caption.toStdString();
}

TEST_F(ColumnPositions, MovingBackToTheDesignedOrderForgetsTheStoredPositions) {
    openGrid(customerColumns());
    grid->MoveColumn(kCiudad, 0);
    closeWindow();
    ASSERT_EQ(storedPosition(u"Ciudad"_s), 0);

    openGrid(customerColumns());
    ASSERT_EQ(captions().first(), u"Ciudad"_s);
    grid->restoreDesignPositions();
    EXPECT_EQ(captions(),
              QStringList({u"Nombre"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s}));
    closeWindow();
    EXPECT_EQ(storedPosition(u"Ciudad"_s), -1);
}

TEST_F(ColumnPositions, ColumnsSharingATitleAreStoredApart) {
    QList<TGridColumn> columns = customerColumns();
    columns[kSaldo].caption = u"Importe"_s;
    columns[kCiudad].caption = u"Importe"_s;
    openGrid(columns);
    grid->MoveColumn(kCiudad, 0);
    closeWindow();
    // The second column titled Importe, Ciudad, is stored as Importe_2. Moving it to the front
    // shifts Nombre to 1 and Saldo, the first Importe, to 2.
    EXPECT_EQ(storedPosition(u"Importe_2"_s), 0);
    EXPECT_EQ(storedPosition(u"Nombre"_s), 1);
    EXPECT_EQ(storedPosition(u"Importe"_s), 2);

    openGrid(columns);
    EXPECT_EQ(grid->column(0).fieldName, u"Ciudad"_s);
    EXPECT_EQ(grid->column(2).fieldName, u"Saldo"_s);
}

TEST_F(ColumnPositions, AnAddedColumnGoesToItsStoredPosition) {
    openGrid(customerColumns());
    // On the first run AddColumn appends the column at index 5. Once position 0 is stored, the
    // same call puts it at 0.
    ASSERT_EQ(grid->AddColumn(u"Teléfono"_s, u"Ciudad"_s, 50, -1), 5);
    grid->MoveColumn(5, 0);
    closeWindow();
    ASSERT_EQ(storedPosition(u"Teléfono"_s), 0);

    openGrid(customerColumns());
    EXPECT_EQ(grid->AddColumn(u"Teléfono"_s, u"Ciudad"_s, 50, -1), 0);
    EXPECT_EQ(captions(), QStringList({u"Teléfono"_s, u"Nombre"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s,
                                       u"Ciudad"_s}));
}

TEST_F(ColumnPositions, AddingAColumnLeavesTheOthersWhereTheUserPutThem) {
    openGrid(customerColumns());
    grid->MoveColumn(kCiudad, 0);
    closeWindow();

    openGrid(customerColumns());
    ASSERT_EQ(captions().first(), u"Ciudad"_s);
    // The user puts it back at the end during this session.
    grid->MoveColumn(0, kCiudad);
    ASSERT_EQ(captions().last(), u"Ciudad"_s);
    // Ciudad's stored position 0 is not applied again here; it stays at the end where it was moved
    // in this session.
    EXPECT_EQ(grid->AddColumn(u"Teléfono"_s, u"Ciudad"_s, 50, -1), 5);
    // Only the new column looks for a stored position; Ciudad stays at the end.
    EXPECT_EQ(captions(), QStringList({u"Nombre"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s,
                                       u"Teléfono"_s}));
}

}  // namespace
