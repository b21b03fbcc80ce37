/*
 * Checks that a resizable window saves its users' column widths and splitter panel sizes when
 * closed and reads them back when shown. GridWindow and SplitWindow build a window with a named
 * grid or two named splitter panels, and compute the store keys that window uses. Tests plant
 * values with test::StoreInteger or test::StoreString before show and read them with
 * test::StoredInteger after close. Two windows built with the same name share their keys, so a
 * later window sees what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QFrame>
#include <QSplitter>
#include <QTest>
#include <memory>

#include "framework/forms/window/TFrNewResizableForm.h"
#include "framework/forms/window/WindowRegistry.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "tests/support/Unprivileged.h"
#include "tests/window/TestGrid.h"
#include "tests/window/WindowTesting.h"

using fw::forms::TFrNewResizableForm;
using fw::forms::WindowRegistry;
using fw::forms::WindowSettingsKeys;
using test::TestGrid;
using namespace Qt::StringLiterals;

namespace {

// Shared by every grid here; the accented titles end up inside the store keys, as the literal in
// the close-step test shows.
const QStringList Titles{u"Código"_s, u"Descripción"_s, u"Cod. Nacional"_s};

// A browsing window with a grid inside a nested panel of its work area.
struct GridWindow {
    explicit GridWindow(const QString& name = u"FrQuorvial"_s)
        : window(std::make_unique<TFrNewResizableForm>(name, QSize(800, 463))) {
        auto* panel = new QFrame(window->PnGeneral());
        panel->setObjectName(u"Panel7"_s);
        auto* layout = new QVBoxLayout(window->PnGeneral());
        layout->addWidget(panel);
        grid = new TestGrid(panel, u"ODBGDetalle"_s, Titles);
        (new QVBoxLayout(panel))->addWidget(grid);
    }
    // Full key of one column: the window's key, a backslash, then the grid-and-title key, e.g. the
    // window key followed by \Col_ODBGDetalle_Código for column 0.
    QString columnKey(int column) const {
        return window->windowKey() + u'\\' +
               WindowSettingsKeys::ColumnKey(u"ODBGDetalle"_s, Titles[column]);
    }
    void showAndClose() {
        window->show();
        window->close();
    }

    std::unique_ptr<TFrNewResizableForm> window;
    TestGrid* grid;
};

// Showing records each column's starting width as WidthDefault, and closing stores Width only for
// the dragged column. A fresh window of the same name then restores 150 and marks it fixed, while
// the other columns keep the grid default unfixed. The grid is measured and adjusted exactly once,
// never while suspended.
TEST(ColumnWidths, AWidthTheUserDraggedIsBackAtTheNextShowAndUntouchedColumnsStayAsTheyAre) {
    {
        GridWindow first;
        first.window->show();
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(test::StoredInteger(first.columnKey(column), u"WidthDefault"_s),
                      TestGrid::DefaultWidth);
        }
        first.grid->dragColumn(1, 150);
        first.window->close();
        EXPECT_EQ(test::StoredInteger(first.columnKey(1), u"Width"_s), 150);
        EXPECT_FALSE(test::StoredInteger(first.columnKey(0), u"Width"_s).has_value());
        EXPECT_FALSE(test::StoredInteger(first.columnKey(2), u"Width"_s).has_value());
    }
    GridWindow second;
    second.window->show();
    EXPECT_EQ(second.grid->columnWidth(1), 150);
    EXPECT_TRUE(second.grid->columnWidthFixed(1));
    EXPECT_EQ(second.grid->columnWidth(0), TestGrid::DefaultWidth);
    EXPECT_FALSE(second.grid->columnWidthFixed(0));
    EXPECT_FALSE(second.grid->suspended);
    EXPECT_EQ(second.grid->measures, 1);
    EXPECT_EQ(second.grid->adjustments, 1);
    EXPECT_EQ(second.grid->adjustmentsWhileSuspended, 0);
}

// Neither a string nor a zero counts as a stored width, so both columns keep the default and no
// adjustment runs at all.
TEST(ColumnWidths, AStoredWidthOfTheWrongTypeIsIgnored) {
    GridWindow window;
    test::StoreString(window.columnKey(0), u"Width"_s, u"ancho"_s);
    test::StoreInteger(window.columnKey(1), u"Width"_s, 0);
    window.window->show();
    EXPECT_EQ(window.grid->columnWidth(0), TestGrid::DefaultWidth);
    EXPECT_EQ(window.grid->columnWidth(1), TestGrid::DefaultWidth);
    EXPECT_EQ(window.grid->adjustments, 0);
    EXPECT_FALSE(window.grid->suspended);
}

// The loop leaves a stored width of 200 for column 0 under both window names before the two
// windows are reopened side by side.
TEST(ColumnWidths, ResettingForgetsTheUsersWidthsOnTheNamedWindowOnly) {
    for (const QString& name : {u"FrUno"_s, u"FrDos"_s}) {
        GridWindow earlier(name);
        earlier.window->show();
        earlier.grid->dragColumn(0, 200);
        earlier.window->close();
    }
    GridWindow uno(u"FrUno"_s);
    GridWindow dos(u"FrDos"_s);
    uno.window->show();
    dos.window->show();
    ASSERT_EQ(uno.grid->columnWidth(0), 200);
    test::StoreInteger(uno.columnKey(2), u"WidthDefault"_s, 0);
    uno.grid->dragColumn(2, 90);

    // The window name matches regardless of case, and an empty grid name covers every grid of that
    // window. Only FrUno is reset, on screen and in the store, while FrDos keeps 200 in both.
    WindowRegistry::ResetWidthsOnWindows(u"frUNO"_s, QString());
    EXPECT_EQ(uno.grid->columnWidth(0), TestGrid::DefaultWidth);
    EXPECT_FALSE(uno.grid->columnUserResized(0));
    EXPECT_FALSE(uno.grid->columnWidthFixed(0));
    // No default stored above 0: the grid's own width.
    EXPECT_EQ(uno.grid->columnWidth(2), TestGrid::DefaultWidth);
    EXPECT_FALSE(test::StoredInteger(uno.columnKey(0), u"Width"_s).has_value());
    EXPECT_GE(uno.grid->adjustments, 1);
    EXPECT_FALSE(uno.grid->suspended);
    EXPECT_EQ(dos.grid->columnWidth(0), 200);
    EXPECT_EQ(test::StoredInteger(dos.columnKey(0), u"Width"_s), 200);

    // An empty window name lets the grid name alone pick grids, so each window gets one redesign;
    // a grid name no window has reaches none.
    WindowRegistry::ResetPositionsOnWindows(QString(), u"ODBGDetalle"_s);
    EXPECT_EQ(uno.grid->designPositions, 1);
    EXPECT_EQ(dos.grid->designPositions, 1);
    WindowRegistry::ResetPositionsOnWindows(QString(), u"OtraRejilla"_s);
    EXPECT_EQ(uno.grid->designPositions, 1);
}

TEST(ColumnWidths, DeletingStoredValuesReachesEveryWindowOfTheArrangement) {
    GridWindow uno(u"FrUno"_s);
    GridWindow dos(u"FrDos"_s);
    const QString other = WindowSettingsKeys::WindowKey(u"FrDos"_s) + u"\\Col_OtraRejilla_X"_s;
    for (const QString& key : {uno.columnKey(0), dos.columnKey(0), other}) {
        test::StoreInteger(key, u"Width"_s, 120);
        test::StoreInteger(key, u"Pos"_s, 3);
    }
    // By window name only FrUno loses its width. By grid name, ODBGDetalle loses it in every
    // window, but the other grid and all Pos values stay. With both names empty, positions go
    // everywhere while widths stay.
    WindowRegistry::DeleteStoredWidths(u"FrUno"_s, QString());
    EXPECT_FALSE(test::StoredInteger(uno.columnKey(0), u"Width"_s).has_value());
    EXPECT_EQ(test::StoredInteger(dos.columnKey(0), u"Width"_s), 120);

    WindowRegistry::DeleteStoredWidths(QString(), u"ODBGDetalle"_s);
    EXPECT_FALSE(test::StoredInteger(dos.columnKey(0), u"Width"_s).has_value());
    EXPECT_EQ(test::StoredInteger(other, u"Width"_s), 120);
    EXPECT_EQ(test::StoredInteger(dos.columnKey(0), u"Pos"_s), 3);

    WindowRegistry::DeleteStoredPositions(QString(), QString());
    for (const QString& key : {uno.columnKey(0), dos.columnKey(0), other}) {
        EXPECT_FALSE(test::StoredInteger(key, u"Pos"_s).has_value());
    }
    EXPECT_EQ(test::StoredInteger(other, u"Width"_s), 120);
}

// The lambda returns 0, or 1 if the stored width was not read back or the grid stayed suspended,
// or 2 if resetting left the dragged width on screen. Afterwards the store still holds 150 and
// nothing for column 2, so nothing inside was written.
TEST(ColumnWidths, AStoreThatCannotBeWrittenStillGivesBackTheStoredWidths) {
    {
        GridWindow earlier;
        earlier.window->show();
        earlier.grid->dragColumn(1, 150);
        earlier.window->close();
    }
    const int result = test::RunWithReadOnlyStore([] {
        GridWindow window;
        window.window->show();
        if (window.grid->columnWidth(1) != 150 || window.grid->suspended)
            return 1;
        window.grid->dragColumn(1, 40);
        window.grid->dragColumn(2, 30);
        window.window->close();
        WindowRegistry::DeleteStoredWidths(QString(), QString());
        WindowRegistry::ResetWidthsOnWindows(QString(), QString());
        if (window.grid->columnWidth(1) != TestGrid::DefaultWidth)
            return 2;
        return 0;
    });
    // Matches the skip message: the helper could not run the lambda as a user without rights.
    if (result == test::kCannotDrop)
        GTEST_SKIP() << "cannot run as a user without rights here";
    EXPECT_EQ(result, 0) << "failed check " << result;
    GridWindow check;
    EXPECT_EQ(test::StoredInteger(check.columnKey(1), u"Width"_s), 150);
    EXPECT_FALSE(test::StoredInteger(check.columnKey(2), u"Width"_s).has_value());
}

// A window whose work area is split between two named panels.
struct SplitWindow {
    // With inLayout false the splitter is unmanaged, so a test can give it a geometry wider than
    // the window.
    explicit SplitWindow(bool inLayout)
        : window(std::make_unique<TFrNewResizableForm>(u"FrPartida"_s, QSize(600, 400))) {
        splitter = new QSplitter(Qt::Horizontal, window->PnGeneral());
        for (const QString& name : {u"PnIzquierda"_s, u"PnDerecha"_s}) {
            auto* panel = new QFrame(splitter);
            panel->setObjectName(name);
            splitter->addWidget(panel);
        }
        if (inLayout) {
            (new QVBoxLayout(window->PnGeneral()))->addWidget(splitter);
        }
    }
    QString key(const QString& panel) const {
        return window->windowKey() + u'\\' + WindowSettingsKeys::SplitterKey(panel);
    }

    std::unique_ptr<TFrNewResizableForm> window;
    QSplitter* splitter;
};

// The divider is moved only after exposure, when real sizes exist. Closing stores the left panel's
// Width and a Top, and a new window of the same name returns to 120.
TEST(SplitterSizes, APanelSizeIsBackAtTheNextShow) {
    {
        SplitWindow first(true);
        first.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.window.get()));
        const int total = first.splitter->sizes()[0] + first.splitter->sizes()[1];
        first.splitter->setSizes({120, total - 120});
        first.window->close();
        EXPECT_EQ(test::StoredInteger(first.key(u"PnIzquierda"_s), u"Width"_s), 120);
        EXPECT_TRUE(test::StoredInteger(first.key(u"PnIzquierda"_s), u"Top"_s).has_value());
    }
    SplitWindow second(true);
    second.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.window.get()));
    EXPECT_EQ(second.splitter->sizes()[0], 120);
}

// On close, a panel wider than the 600-wide window (1500) is not stored and its old key is
// removed. A key naming no panel of the splitter is removed too, while the right panel that fits
// stores 494.
TEST(SplitterSizes, APanelLargerThanTheWindowIsNotStored) {
    SplitWindow window(false);
    test::StoreInteger(window.key(u"PnIzquierda"_s), u"Width"_s, 50);
    test::StoreInteger(window.key(u"Antiguo"_s), u"Width"_s, 50);
    window.splitter->setGeometry(0, 0, 2000, 200);
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window.get()));
    // The stored 50 is below the window's width, so it is applied.
    window.splitter->setSizes({1500, 494});
    window.window->close();
    EXPECT_FALSE(test::StoredKeyExists(window.key(u"PnIzquierda"_s)));
    EXPECT_FALSE(test::StoredKeyExists(window.key(u"Antiguo"_s)));
    EXPECT_EQ(test::StoredInteger(window.key(u"PnDerecha"_s), u"Width"_s), 494);
}

// A stored width of 900 exceeds the 600-wide window, so it is not applied and the right panel
// still gets room.
TEST(SplitterSizes, AStoredSizeThatDoesNotFitTheWindowIsNotApplied) {
    SplitWindow window(true);
    test::StoreInteger(window.key(u"PnIzquierda"_s), u"Width"_s, 900);
    test::StoreInteger(window.key(u"PnIzquierda"_s), u"Height"_s, 100);
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window.get()));
    EXPECT_LT(window.splitter->sizes()[0], 600);
    EXPECT_GT(window.splitter->sizes()[1], 0);
}

// The derived closeEvent calls the base first, so by the time it reads the store the base has
// already saved the dragged 99.
TEST(DerivedWindows, RunTheirOwnCloseStepAfterTheBase) {
    class Closing : public TFrNewResizableForm {
    public:
        Closing() : TFrNewResizableForm(u"FrCierre"_s, QSize(600, 400)) {
            grid = new TestGrid(PnGeneral(), u"ODBGDetalle"_s, Titles);
        }
        std::optional<int> seen;
        TestGrid* grid;

    protected:
        void closeEvent(QCloseEvent* event) override {
            TFrNewResizableForm::closeEvent(event);
            seen = test::StoredInteger(windowKey() + u"\\Col_ODBGDetalle_Código"_s, u"Width"_s);
        }
    };
    Closing window;
    window.show();
    window.grid->dragColumn(0, 99);
    window.close();
    EXPECT_EQ(window.seen, 99);
}

}  // namespace
