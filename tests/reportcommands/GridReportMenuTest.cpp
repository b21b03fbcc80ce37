/*
 * Checks the order of the grid's context menu once report commands are attached, and the Configure
 * command. Configure should open the configuration dialog on the grid's columns in their displayed
 * order, then preview with the dialog's title. test::PreviewThroughDialog is given the command and
 * a callback on the dialog, and returns the previewed table.
 */
#include <gtest/gtest.h>

#include <QMenu>

#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/ReportPages.h"
#include "framework/report/commands/GridReportCommands.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "framework/report/preview/TCQRPreview.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ReportDialogAnswer.h"

using fw::report::GridReportCommands;
using fw::report::TCQRPreview;
using namespace Qt::StringLiterals;

namespace {

class GridReportMenu : public test::GridFixture {
protected:
    // Each call builds a fresh menu for the given column, so captions that name the column follow
    // it.
    QMenu* menuOn(int column) { return grid->buildContextMenu(column); }
    static QAction* find(QMenu* menu, const QString& caption) {
        for (QAction* action : menu->actions()) {
            if (action->text() == caption)
                return action;
        }
        // A missing caption is recorded as a non-fatal failure naming it, and null is returned.
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
};

TEST_F(GridReportMenu, ReportCommandsComeBetweenTheOrderingAndTheArticleCommands) {
    GridReportCommands::Attach(openGrid(customerColumns()),
                               fw::report::OfficeApplications::Known({}));
    QMenu* menu = menuOn(kCiudad);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? u"-"_s : action->text());
    // Separators appear as "-". The report commands follow undo, the stored-layouts entry sits
    // alone between separators, and the article commands come after.
    EXPECT_EQ(texts, QStringList({u"Clasificación &ascendente por 'Ciudad'"_s,
                                  u"Clasificación &descendente por 'Ciudad'"_s, u"-"_s,
                                  u"Des&hacer"_s, u"-"_s, u"&Imprimir"_s, u"&Vista Preliminar"_s,
                                  u"&Configurar"_s, u"-"_s, u"&Personalizados"_s, u"-"_s,
                                  u"&Generar Lista de Artículos"_s, u"Generar &Lista de Clientes"_s,
                                  u"&Copiar al portapapeles"_s, u"-"_s, u"&Apariencia"_s}));
    // Counting separators, index 9 is "&Personalizados" (0 and 1 ordering, 2 separator, 3 undo, 4
    // separator, 5 to 7 report commands, 8 separator), which must carry a submenu.
    EXPECT_NE(menu->actions().at(9)->menu(), nullptr);
    EXPECT_NE(dynamic_cast<GridReportCommands*>(grid->menuExtension()), nullptr);
}

TEST_F(GridReportMenu, ConfigureOpensTheDialogOnTheColumnsInTheirOrder) {
    GridReportCommands::Attach(openGrid(customerColumns()),
                               fw::report::OfficeApplications::Known({}));
    // With Ciudad moved first, the dialog's columns start with it.
    grid->MoveColumn(kCiudad, 0);
    QString dialogTitle;
    const fw::report::ReportTable previewed = test::PreviewThroughDialog(
        [&] { find(menuOn(kNombre), u"&Configurar"_s)->trigger(); },
        [&](fw::report::TFrConfigurar& dialog) { dialogTitle = dialog.title(); });
    QStringList shown;
    for (const auto& column : previewed.columns)
        shown << column.heading;
    EXPECT_EQ(shown, QStringList({u"Ciudad"_s, u"Nombre"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s}));
    EXPECT_EQ(dialogTitle, u"Clientes de la farmacia"_s);
    EXPECT_EQ(previewed.title, u"Clientes de la farmacia"_s);
    // After the dialog and preview finish, Print is enabled again and no preview is left open.
    EXPECT_TRUE(find(menuOn(kNombre), u"&Imprimir"_s)->isEnabled());
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
}

}  // namespace
