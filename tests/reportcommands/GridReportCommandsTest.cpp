/*
 * Tests the report commands attached to a fixture grid, mostly driving them through its context
 * menu. The commands cover the stored-layouts submenu, preview, the header event, printing with no
 * printer, the disabled commands on a configuration dialog's grid, which column may group, and
 * running stored layouts. The fixture attaches GridReportCommands with an empty set of known
 * office applications, so any office route finds nothing installed. previewOf queues a zero-delay
 * timer before it runs a command. The timer can only fire inside the event loop the preview spins,
 * where it reads the preview's table and closes the preview so the command can return.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPrinterInfo>
#include <QTimer>

#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/commands/GridReportCommands.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/report/preview/TCQRPreview.h"
#include "tests/forms/FormsTesting.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedResponder.h"

using fw::report::GridReportCommands;
using fw::report::ReportTable;
using fw::report::TCQRPreview;
using namespace Qt::StringLiterals;

namespace {

class GridReports : public test::GridFixture {
protected:
    // The grid as a window that gives it the report commands shows it.
    void openGrid(const QList<fw::grid::TGridColumn>& columns) {
        // Attach gets the grid the base fixture opened and becomes that grid's menu extension,
        // which commands() reads back.
        GridReportCommands::Attach(test::GridFixture::openGrid(columns),
                                   fw::report::OfficeApplications::Known({}));
    }
    GridReportCommands& commands() {
        // Builds a menu on the name column, as a right-click would, before the extension is read.
        grid->buildContextMenu(kNombre);
        // Casting to a reference throws std::bad_cast instead of answering null when the extension
        // is of another type.
        return dynamic_cast<GridReportCommands&>(*grid->menuExtension());
    }

    // Runs a command that previews; answers the previewed report's table and whether the
    // grid's window was disabled meanwhile.
    ReportTable previewOf(const std::function<void()>& command, bool* windowDisabled = nullptr) {
        ReportTable shown;
        // The lambda runs from inside the command's preview loop. A failing ASSERT_NE there only
        // returns from the lambda, so shown stays empty and the preview is not closed by it.
        QTimer::singleShot(0, [&] {
            TCQRPreview* preview = TCQRPreview::Current();
            ASSERT_NE(preview, nullptr);
            shown = preview->pages()->table();
            if (windowDisabled)
                *windowDisabled = !window->isEnabled();
            preview->close();
        });
        // Returns only after the queued lambda has closed the preview.
        command();
        return shown;
    }
};

// The stored-layouts submenu fills itself when it is about to show. With nothing stored for this
// grid it holds exactly one placeholder action.
TEST_F(GridReports, StoredLayoutsSubmenuSaysThereAreNone) {
    openGrid(customerColumns());
    QMenu* menu = grid->buildContextMenu(kNombre);
    QMenu* stored = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == u"&Personalizados"_s)
            stored = action->menu();
    }
    ASSERT_NE(stored, nullptr);
    // Opening the submenu lists the layouts stored for the grid.
    emit stored->aboutToShow();
    ASSERT_EQ(stored->actions().size(), 1);
    EXPECT_EQ(stored->actions().first()->text(), u"(No hay predeterminados)"_s);
}

TEST_F(GridReports, PreviewPrintsEveryRowAsTheGridShowsItAndGivesTheWindowsBack) {
    openGrid(customerColumns());
    // Row 3 is made current first, so the test can check that previewing puts the user back on it.
    grid->setCurrentIndex(grid->model()->index(3, kCiudad));
    bool disabled = false;
    const ReportTable table = previewOf([&] { commands().Preview(); }, &disabled);
    // Disabled while the preview was open and enabled again afterwards.
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(table.title, u"Clientes de la farmacia"_s);
    EXPECT_TRUE(table.date.startsWith(u"Fecha: "_s));
    // One report line per model row, whatever row was current, with cells matching the text the
    // grid displays.
    ASSERT_EQ(table.lines.size(), size_t(grid->model()->rowCount()));
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        EXPECT_EQ(table.lines[size_t(row)].cells.value(kNombre), grid->cellText(row, kNombre));
        EXPECT_EQ(table.lines[size_t(row)].cells.value(kSaldo), grid->cellText(row, kSaldo));
    }
    EXPECT_TRUE(table.columns[kSaldo].numeric);
    EXPECT_EQ(table.columns[kSaldo].alignment, fw::report::CellAlignment::Right);
    EXPECT_FALSE(table.columns[kNombre].numeric);
}

// The header callback rewrites both strings. The date replaces the whole line, so it has no
// "Fecha: " prefix, unlike the default date checked in the preview test.
TEST_F(GridReports, HeaderEventReplacesTheNameAndDateLines) {
    openGrid(customerColumns());
    grid->setModifyHeader([](QString& name, QString& date) {
        name = u"Farmacia del Sol"_s;
        date = u"Ejercicio 2025"_s;
    });
    auto& controller = commands();
    std::unique_ptr<fw::report::PreparedReport> pages;
    // BuildDefault has to come before Run, which prepares the pages without opening a preview.
    controller.controller().BuildDefault();
    pages = controller.controller().Run();
    EXPECT_EQ(pages->table().date, u"Ejercicio 2025"_s);
    // The name comes back with two leading spaces added in front of the text the callback set.
    EXPECT_EQ(pages->bands().titleLabels.name.Caption, u"  Farmacia del Sol"_s);
}

TEST_F(GridReports, PrintWithoutPrinterWarnsAndPrintsNothing) {
    // Only meaningful on a machine with no printers, so it is skipped elsewhere.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    openGrid(customerColumns());
    // Captures message requests instead of showing them, so the test can count the single warning.
    test::ScopedResponder<> messages;
    commands().Print();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Atención"_s);
    EXPECT_EQ(messages->requests[0].text, u"No hay impresoras instaladas..."_s);
}

TEST_F(GridReports, ConfigurationDialogsOwnGridOffersNoCommands) {
    openGrid(customerColumns());
    window->setObjectName(u"FrConfigurar"_s);
    // Only actions with these three captions are checked. A caption that is absent from the menu
    // makes no expectation fail.
    for (QAction* action : grid->buildContextMenu(kNombre)->actions()) {
        if (action->text() == u"&Imprimir"_s || action->text() == u"&Configurar"_s ||
            action->text() == u"&Personalizados"_s) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
}

}  // namespace

TEST_F(GridReports, OnlyTheOrderedColumnMayGroupWhereverItWasMovedOrRemovedAndAddedBack) {
    openGrid(customerColumns());
    // Ordering by Ciudad makes it the order column; the move below shows the order index follows
    // the column even with column moving switched off.
    grid->TitleClick(kCiudad);
    grid->SetColumnMoving(false);
    grid->MoveColumn(kCiudad, 0);
    ASSERT_EQ(grid->OrderColumnIndex(), 0);
    auto& controller = commands().controller();
    // Rebuilds the controller's columns from the grid, where only the ordered column has CanGroup
    // set.
    controller.DefaultColumns();
    std::vector<QString> groupable;
    for (const auto& column : controller.Columns()) {
        if (column.CanGroup)
            groupable.push_back(column.Title);
    }
    EXPECT_EQ(groupable, std::vector<QString>{u"Ciudad"_s});

    grid->RemoveColumn(u"Ciudad"_s);
    EXPECT_EQ(grid->OrderColumnIndex(), -1);
    // Added back at position 2, the same field becomes the order column again at its new index.
    grid->AddColumn(u"Ciudad"_s, u"Ciudad"_s, 80, 2);
    EXPECT_EQ(grid->OrderColumnIndex(), 2);
}

TEST_F(GridReports, AStoredLayoutRunsFromTheSubmenu) {
    openGrid(customerColumns());
    {
        fw::report::TxConfiguracion layout;
        layout.setTitulomanual(u"M"_s);
        layout.setTitulo(u"Saldos por ciudad"_s);
        layout.setFechamanual(u"M"_s);
        layout.setFecha(u"31/12/2025"_s);
        layout.setOrientacion(u"V"_s);
        // Five columns of which only the first two (Cliente and Saldo) are visible, so the report
        // has two columns.
        fw::report::TConfigColumns columns(5);
        const QStringList titles{u"Cliente"_s, u"Saldo"_s, u"Alta"_s, u"Foto"_s, u"Ciudad"_s};
        for (int i = 0; i < 5; ++i) {
            columns[size_t(i)].Title = titles[i];
            columns[size_t(i)].Visible = i < 2;
        }
        // A sum on Saldo adds the final total line checked below.
        columns[1].Total = fw::report::TSumarization::tsSum;
        layout.CollectColumns(columns);
        // Both layouts go under the same key; the second passes true as its third argument, and
        // the submenu lists it with a Word suffix.
        layout.SaveWordExcel(u"FrTestODBGClientes"_s, u"Saldos"_s, false, false, 0);
        layout.SaveWordExcel(u"FrTestODBGClientes"_s, u"Para Word"_s, true, false, 3);
    }
    // The layouts are kept under the grid's layout key, not under what its widgets are
    // called now.
    window->setObjectName(u"FrRenombrada"_s);
    grid->setObjectName(u"ODBGRenombrado"_s);
    QMenu* menu = grid->buildContextMenu(kNombre);
    QMenu* stored = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == u"&Personalizados"_s)
            stored = action->menu();
    }
    ASSERT_NE(stored, nullptr);
    emit stored->aboutToShow();
    QStringList items;
    for (QAction* action : stored->actions())
        items << action->text();
    // The listed order puts "Para Word ( Word )" at index 0 and "Saldos" at index 1.
    EXPECT_EQ(items, (QStringList{u"Para Word ( Word )"_s, u"Saldos"_s}));

    // Triggering "Saldos" previews with the manual title and date, the date gaining the "Fecha: "
    // prefix: "31/12/2025" becomes "Fecha: 31/12/2025".
    const ReportTable table = previewOf([&] { stored->actions().at(1)->trigger(); });
    EXPECT_EQ(table.title, u"Saldos por ciudad"_s);
    EXPECT_EQ(table.date, u"Fecha: 31/12/2025"_s);
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.columns[0].heading, u"Cliente"_s);
    ASSERT_FALSE(table.lines.empty());
    EXPECT_EQ(table.lines.back().cells.value(0), u"Total..."_s);

    // Nothing office is installed here: the Word layout takes the Microsoft route, and Word
    // says it is missing before anything is written.
    test::ScopedResponder<> messages;
    // Index 0 is the Word layout. With no known office applications it yields exactly one warning.
    stored->actions().at(0)->trigger();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Atención"_s);
    EXPECT_EQ(messages->requests[0].text,
              u"Microsoft Word no se encuentra instalado en esta máquina"_s);
}
