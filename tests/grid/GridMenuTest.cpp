/*
 * Checks the context menu TOrderDBGrid builds for a column: its items and their order, and where a
 * GridMenuExtension's commands go. It also checks how the two ordering items and Des&hacer are
 * enabled and how they change the query, and where the menu opens when asked for from the
 * keyboard. Most tests build the menu directly with buildContextMenu. Tests that send a real
 * context-menu request first queue a zero-delay timer whose callback inspects and closes the
 * active popup; the request returns only after that, since the menu is shown modally. The last
 * test checks that the hot-tracked row is cleared when a menu command ends with the mouse outside
 * the grid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/grid/GridHotTracking.h"

#include "framework/grid/GridMenuExtension.h"
#include "framework/grid/TOrderDBGrid.h"
#include "tests/grid/GridFixture.h"

using fw::grid::TOrderDBGrid;
using namespace Qt::StringLiterals;

namespace {

class GridMenu : public test::GridFixture {
protected:
    // Builds the menu for that column without any context-menu event and without showing it.
    QMenu* menuOn(int column) { return grid->buildContextMenu(column); }
    static QAction* item(QMenu* menu, int index) { return menu->actions().at(index); }
    static QAction* find(QMenu* menu, const QString& caption) {
        for (QAction* action : menu->actions()) {
            if (action->text() == caption)
                return action;
        }
        // A missing caption fails the test but lets it continue, so callers check the null result.
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    // Enabled states of the two ordering items and of "Des&hacer".
    static std::tuple<bool, bool, bool> orderingStates(QMenu* menu) {
        // Index 2 is the separator between the ordering items and Des&hacer.
        return {item(menu, 0)->isEnabled(), item(menu, 1)->isEnabled(), item(menu, 3)->isEnabled()};
    }
};

// Stands for the commands that a layer above the grid adds to its menu.
class OneMoreCommand final : public fw::grid::GridMenuExtension {
public:
    void addCommands(QMenu& menu) override { menu.addAction(u"&Otra"_s); }
};

TEST_F(GridMenu, ItemsComeInTheirOrderWithTheExtensionsCommandsAfterTheOrdering) {
    openGrid(customerColumns());
    auto texts = [this] {
        QStringList shown;
        for (QAction* action : menuOn(kCiudad)->actions())
            shown << (action->isSeparator() ? u"-"_s : action->text());
        return shown;
    };
    const QStringList ordering = {u"Clasificación &ascendente por 'Ciudad'"_s,
                                  u"Clasificación &descendente por 'Ciudad'"_s, u"-"_s,
                                  u"Des&hacer"_s};
    const QStringList rest = {u"-"_s,
                              u"&Generar Lista de Artículos"_s,
                              u"Generar &Lista de Clientes"_s,
                              u"&Copiar al portapapeles"_s,
                              u"-"_s,
                              u"&Apariencia"_s};
    // With no extension set, nothing sits between Des&hacer and the rest.
    EXPECT_EQ(texts(), ordering + rest);
    EXPECT_EQ(grid->menuExtension(), nullptr);

    // The extension's commands land right after Des&hacer, and menuExtension is filled once a menu
    // has been built.
    grid->setMenuExtension([](TOrderDBGrid&) { return std::make_unique<OneMoreCommand>(); });
    EXPECT_EQ(texts(), ordering + QStringList{u"&Otra"_s} + rest);
    QMenu* menu = menuOn(kCiudad);
    EXPECT_NE(grid->menuExtension(), nullptr);
    EXPECT_EQ(item(menu, 3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // With the extension in place, Apariencia is item 10 and carries a submenu, and the two
    // Generar items and Copiar (items 6 to 8) are disabled.
    EXPECT_NE(item(menu, 10)->menu(), nullptr);
    for (int disabled : {6, 7, 8})
        EXPECT_FALSE(item(menu, disabled)->isEnabled()) << disabled;
}

TEST_F(GridMenu, OrderingItemsFollowTheOrderInForce) {
    openGrid(customerColumns());
    using States = std::tuple<bool, bool, bool>;
    // Nothing is ordered yet, so Nombre can go either way and there is nothing to undo; Foto, a
    // blob, cannot be ordered at all.
    EXPECT_EQ(orderingStates(menuOn(kNombre)), States(true, true, false));
    EXPECT_EQ(orderingStates(menuOn(kFoto)), States(false, false, false));

    grid->TitleClick(kNombre);
    // One title click orders Nombre ascending, so only descending stays open for it, while Saldo
    // keeps both and every column can now undo.
    EXPECT_EQ(orderingStates(menuOn(kNombre)), States(false, true, true));
    EXPECT_EQ(orderingStates(menuOn(kSaldo)), States(true, true, true));
    EXPECT_EQ(orderingStates(menuOn(kFoto)), States(false, false, true));

    grid->TitleClick(kNombre);
    // A second click turns Nombre descending and swaps which item is open.
    EXPECT_EQ(orderingStates(menuOn(kNombre)), States(true, false, true));

    grid->RestoreOrder();
    EXPECT_EQ(orderingStates(menuOn(kNombre)), States(true, true, false));
}

TEST_F(GridMenu, OrderingItemsForceTheirDirectionWhateverOrdenSays) {
    openGrid(customerColumns());
    // Orden says descending, yet the ascending item still orders ascending.
    grid->setOrden(TOrderDBGrid::TOrden::Desc);
    item(menuOn(kNombre), 0)->trigger();
    // The ascending text has no direction keyword, and alphabetically Andrés comes first.
    EXPECT_EQ(query.SQL().last(), u"ORDER BY Nombre"_s);
    EXPECT_EQ(columnTexts(kNombre).first(), u"Andrés"_s);
    EXPECT_TRUE(grid->OrderApplied());
    EXPECT_EQ(grid->OrderColumnIndex(), kNombre);

    grid->setOrden(TOrderDBGrid::TOrden::Asc);
    // Descending on another column than the ordered one.
    QMenu* menu = menuOn(kSaldo);
    item(menu, 1)->trigger();
    // Descending adds DESC with a trailing space, and Sofía's 300 is the highest saldo.
    EXPECT_EQ(query.SQL().last(), u"ORDER BY Saldo DESC "_s);
    EXPECT_EQ(columnTexts(kNombre).first(), u"Sofía"_s);
    EXPECT_EQ(grid->OrderColumnIndex(), kSaldo);
    EXPECT_EQ(grid->indicatorImage(kSaldo), u"FLECHAB"_s);
    EXPECT_TRUE(item(menuOn(kSaldo), 3)->isEnabled());

    // Ascending on the column ordered descending.
    item(menuOn(kSaldo), 0)->trigger();
    // The item forces ascending even on the column already ordered descending, so Begoña's 7 comes
    // first.
    EXPECT_EQ(query.SQL().last(), u"ORDER BY Saldo"_s);
    EXPECT_EQ(columnTexts(kNombre).first(), u"Begoña"_s);
}

TEST_F(GridMenu, UndoRestoresTheBaseOrderAndTakesTheMenusColumnAsOrderColumn) {
    openGrid(customerColumns());
    // Ordering by Ciudad first gives the menu something to undo.
    grid->TitleClick(kCiudad);
    // The menu is asked for from the keyboard on a cell of the Saldo column.
    grid->setCurrentIndex(grid->model()->index(1, kSaldo));
    // This runs inside the menu's modal loop, so the request below returns only after this
    // callback has closed the popup.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        QAction* undo = find(shown, u"Des&hacer"_s);
        ASSERT_TRUE(undo && undo->isEnabled());
        shown->close();
        undo->trigger();
    });
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &request);

    EXPECT_EQ(query.SQL(), baseSql());
    EXPECT_FALSE(grid->OrderApplied());
    // The rows are back in insertion order, with Ramón first.
    EXPECT_EQ(columnTexts(kNombre).first(), u"Ramón"_s);
    // A menu opened from the keyboard gives its own column, not that of an earlier click.
    EXPECT_EQ(grid->OrderColumnIndex(), kSaldo);
}

TEST_F(GridMenu, AKeyboardRequestShowsTheMenuOfTheCurrentCellsColumn) {
    openGrid(customerColumns());
    grid->setCurrentIndex(grid->model()->index(2, kAlta));
    QString first;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        first = shown->actions().first()->text();
        shown->close();
    });
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &request);
    EXPECT_EQ(first, u"Clasificación &ascendente por 'Alta'"_s);
}

// Where the menu opens from the keyboard, with the current cell shown or scrolled away.
struct KeyboardMenuCase {
    const char* name;
    bool scrolledAway;
    std::function<void(TOrderDBGrid&)> request;
};

class KeyboardMenu : public GridMenu, public ::testing::WithParamInterface<KeyboardMenuCase> {};

TEST_P(KeyboardMenu, OpensNextToTheCurrentCellInsideTheGrid) {
    QList<fw::grid::TGridColumn> columns = customerColumns();
    for (auto& column : columns)
        column.width = 150;
    // Five 150-wide columns overflow the 320-wide window, so the grid can scroll to Ciudad and put
    // Nombre out of sight.
    openGrid(columns);
    window->resize(320, 240);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    grid->setCurrentIndex(grid->model()->index(1, kNombre));
    if (GetParam().scrolledAway)
        grid->setLeftCol(kCiudad);
    QPoint at(-1, -1);
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        at = shown->pos();
        shown->close();
    });
    // This returns once the timer's callback has recorded the menu's position and closed it.
    GetParam().request(*grid);
    // The viewport's rectangle in screen coordinates, which must contain the menu's top-left
    // corner.
    const QRect cells(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
    EXPECT_TRUE(cells.contains(at)) << at.x() << "," << at.y();
    if (!GetParam().scrolledAway) {
        // Over the cell right of the current one.
        const QRect right = grid->visualRect(grid->model()->index(1, kSaldo));
        EXPECT_EQ(at, grid->viewport()->mapToGlobal(right.center()));
    } else {
        // With the current cell out of view, the menu opens at the viewport's left edge.
        EXPECT_EQ(at.x(), cells.left());
    }
}

void MenuKey(TOrderDBGrid& grid) {
    // What the platform sends for the menu key: a keyboard request at the mouse.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QCoreApplication::sendEvent(grid.viewport(), &request);
}

void ShiftF10(TOrderDBGrid& grid) {
    QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier);
}

// The last argument names each instance after its case, so a failure reads, for example,
// ShiftF10ScrolledAway.
INSTANTIATE_TEST_SUITE_P(ShiftF10AndTheMenuKey, KeyboardMenu,
                         ::testing::Values(KeyboardMenuCase{"MenuKey", false, MenuKey},
                                           KeyboardMenuCase{"MenuKeyScrolledAway", true, MenuKey},
                                           KeyboardMenuCase{"ShiftF10", false, ShiftF10},
                                           KeyboardMenuCase{"ShiftF10ScrolledAway", true,
                                                            ShiftF10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridMenu, TheHotRowGoesWhenACommandEndsWithTheMouseOutsideTheGrid) {
    openGrid(customerColumns());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Hovering over row 2 makes it the hot row.
    QTest::mouseMove(grid->viewport(), cellCentre(2, kNombre));
    ASSERT_EQ(grid->hotTracking().hotRow(), 2);
    QTimer::singleShot(0, [&] {
        // The menu had the mouse; it leaves the grid meanwhile.
        QCursor::setPos(grid->mapToGlobal(QPoint(grid->width() + 50, grid->height() + 50)));
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        shown->close();
    });
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    // The command ended with the mouse outside the grid, so no row stays hot.
    EXPECT_EQ(grid->hotTracking().hotRow(), -1);
}

}  // namespace
