/*
 * Builds a grid's right-click menu as a new parentless QMenu that the caller owns. It holds sort
 * items for the given column, whose enabled state depends on the grid's current order, and an undo
 * item that restores the base order. After those come any commands of the grid's menu extension,
 * the article commands, and an appearance submenu for font, line spacing, default column widths
 * and default positions. Every action is connected with the grid as context object, so Qt drops
 * those connections if the grid is destroyed first.
 */
#include "framework/grid/GridContextMenu.h"

#include <QActionGroup>
#include <QMenu>

#include "framework/forms/window/TFrGenericForm.h"
#include "framework/forms/window/WindowRegistry.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/GridAppearance.h"
#include "framework/grid/GridArticleCommands.h"
#include "framework/grid/GridMenuExtension.h"
#include "framework/grid/TOrderDBGrid.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// Both helper lambdas take allGrids, so the four items share them: false acts on this grid only,
// true on every grid.
void addFontCommands(QMenu& fonts, TOrderDBGrid& grid) {
    // Each trigger builds a temporary GridAppearance over the grid, and any error from it goes to
    // ShowErrorsOf instead of leaving the slot.
    auto assign = [&grid](bool allGrids) {
        ShowErrorsOf([&] { GridAppearance(grid).AssignGridFont(allGrids); });
    };
    auto restore = [&grid](bool allGrids) {
        ShowErrorsOf([&] {
            // The stored font is deleted before the font is applied, so the grid ends up showing
            // whatever font is left in effect once the stored one is gone.
            GridAppearance appearance(grid);
            appearance.DeleteGridFont(allGrids);
            appearance.ApplyGridFont();
        });
    };
    QObject::connect(fonts.addAction(u"Asignar a este Grid"_s), &QAction::triggered, &grid,
                     [assign] { assign(false); });
    QObject::connect(fonts.addAction(u"Asignar a todos los Grids"_s), &QAction::triggered, &grid,
                     [assign] { assign(true); });
    fonts.addSeparator();
    QObject::connect(fonts.addAction(u"Restablecer este Grid"_s), &QAction::triggered, &grid,
                     [restore] { restore(false); });
    QObject::connect(fonts.addAction(u"Restablecer todos los Grids"_s), &QAction::triggered, &grid,
                     [restore] { restore(true); });
}

// The QActionGroup is a child of the submenu and is exclusive by default, so at most one spacing
// item stays checked. An item starts checked only when it matches the stored value, so a stored
// value outside the three modes leaves none checked.
void addLineSpacingCommands(QMenu& spacing, TOrderDBGrid& grid) {
    auto* modes = new QActionGroup(&spacing);
    const int stored = GridAppearance::StoredLineSpacing();
    const QString captions[] = {u"Compacto"_s, u"Medio"_s, u"Espaciado"_s};
    // The loop indexes captions by the mode value, so the modes must run 0, 1, 2 from Compact to
    // Spaced.
    for (int mode = GridAppearance::Compact; mode <= GridAppearance::Spaced; ++mode) {
        QAction* item = spacing.addAction(captions[mode]);
        item->setCheckable(true);
        item->setChecked(mode == stored);
        modes->addAction(item);
        // The mode is captured by value, so each item keeps its own mode. Choosing an item stores
        // it as the default first and then applies it to this grid.
        QObject::connect(item, &QAction::triggered, &grid, [&grid, mode] {
            ShowErrorsOf([&] {
                GridAppearance::StoreLineSpacing(mode);
                GridAppearance(grid).ApplyLineSpacing(mode);
            });
        });
    }
}

}  // namespace

std::unique_ptr<QMenu> GridContextMenu::build(TOrderDBGrid& grid, int column) {
    auto built = std::make_unique<QMenu>();
    QMenu& menu = *built;
    // A column outside the grid's columns (for example -1) gives an empty title, so the captions
    // read "por ''". Whether the items are enabled is then left to canOrderBy.
    const QString title = column >= 0 && column < int(grid.columns().size())
                              ? grid.column(column).caption
                              : QString();
    QAction* ascending =
        menu.addAction(u"Clasificación &ascendente por '"_s + title + QLatin1Char('\''));
    QAction* descending =
        menu.addAction(u"Clasificación &descendente por '"_s + title + QLatin1Char('\''));
    const bool orderable = grid.canOrderBy(column);
    // The column counts as ordered only when an order is applied and that order's expression is
    // this column's sort expression.
    const bool ordered = orderable && grid.OrderApplied() &&
                         grid.sortExpression(column) == grid.CurrentOrderExpression();
    // Only the direction already in force is disabled. Example: if the column is already sorted
    // ascending, ascending is off and descending is on. If canOrderBy refuses the column, both
    // items are off.
    ascending->setEnabled(orderable && (!ordered || !grid.CurrentOrderAscending()));
    descending->setEnabled(orderable && (!ordered || grid.CurrentOrderAscending()));
    QObject::connect(ascending, &QAction::triggered, &grid,
                     [&grid, column] { ShowErrorsOf([&] { grid.OrderByColumn(column, true); }); });
    QObject::connect(descending, &QAction::triggered, &grid,
                     [&grid, column] { ShowErrorsOf([&] { grid.OrderByColumn(column, false); }); });
    menu.addSeparator();
    QAction* undo = menu.addAction(u"Des&hacer"_s);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Undo is enabled only while an order is applied, and it returns the grid to its base order.
    undo->setEnabled(grid.OrderApplied());
    QObject::connect(undo, &QAction::triggered, &grid,
                     [&grid] { ShowErrorsOf([&grid] { grid.RestoreOrder(); }); });

    // The extension is optional. Its commands land after the ordering and undo items and before
    // the article commands.
    if (GridMenuExtension* extension = grid.menuExtension())
        extension->addCommands(menu);

    menu.addSeparator();
    GridArticleCommands(grid).addCommands(menu);
    menu.addSeparator();

    QMenu* appearance = menu.addMenu(u"&Apariencia"_s);
    addFontCommands(*appearance->addMenu(u"Fuente"_s), grid);
    addLineSpacingCommands(*appearance->addMenu(u"Interlineado"_s), grid);
    QMenu* widths = appearance->addMenu(u"&Anchos de Columnas por defecto"_s);
    // Widths are reset only when the grid's top-level window is a TFrGenericForm. Inside any other
    // window this does nothing.
    auto resetThisGrid = [&grid] {
        if (auto* form = dynamic_cast<fw::forms::TFrGenericForm*>(grid.window()))
            fw::forms::WindowRegistry::ResetGridWidths(*form, grid);
    };
    QObject::connect(widths->addAction(u"Sólo a este Grid"_s), &QAction::triggered, &grid,
                     resetThisGrid);
    QObject::connect(widths->addAction(u"A todos los Grids"_s), &QAction::triggered, &grid,
                     [resetThisGrid] {
                         resetThisGrid();
                         fw::forms::WindowRegistry::ResetWidthsOnWindows({}, {});
                         fw::forms::WindowRegistry::DeleteStoredWidths({}, {});
                     });
    QMenu* positions = appearance->addMenu(u"&Posiciones de Columnas por defecto"_s);
    QObject::connect(positions->addAction(u"Sólo a este Grid"_s), &QAction::triggered, &grid,
                     [&grid] { grid.restoreDesignPositions(); });
    // The positions items work like the widths items, except that this grid restores its design
    // positions whatever window it is in.
    QObject::connect(positions->addAction(u"A todos los Grids"_s), &QAction::triggered, &grid,
                     [&grid] {
                         grid.restoreDesignPositions();
                         fw::forms::WindowRegistry::ResetPositionsOnWindows({}, {});
                         fw::forms::WindowRegistry::DeleteStoredPositions({}, {});
                     });
    // No parent was given to the menu, so the returned pointer is its only owner.
    return built;
}

}  // namespace fw::grid
