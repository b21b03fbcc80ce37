/*
 * Drives the TFrQuorvial declaration window over a test pharmacy and a three-product list file,
 * checking its layout, grid columns, filter boxes, list creation, reports, column order and
 * closing. SetUp seeds two articles and one sale. open() builds the window with the office
 * applications marked in the fixture, gives its session a fresh program folder and the list file,
 * then runs FormShow and shows it. runReport clicks a report button, previews through its
 * configuration dialog and keeps the previewed table in lastReport. TearDown destroys the window
 * before deleting the stored column positions and closing the databases, so an order saved on
 * destruction is also removed.
 */
#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "declaration/QuorvialApplication.h"
#include "declaration/TFrQuorvial.h"
#include "framework/controls/TGroupButtons.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/feedback/TFrMessageSplash.h"
#include "framework/forms/window/WindowRegistry.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/OfficeApplications.h"
#include "framework/report/ReportPages.h"
#include "framework/report/commands/GridReportCommands.h"
#include "framework/report/configure/TFrConfigurar.h"
#include "framework/util/ApplicationTitle.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/PythonScripts.h"
#include "tests/support/ReportDialogAnswer.h"
#include "tests/support/ScopedResponder.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace quorvial;
using fw::grid::TOrderDBGrid;

namespace {

// The 15 list fields in the order that titleLine and product() write them.
const QStringList kFields = {u"COD"_s,     u"FEC"_s,         u"DECLAR"_s,    u"NUMDEF"_s,
                             u"NOMBRE"_s,  u"LABORATORIO"_s, u"CODNAL"_s,    u"FORFAR"_s,
                             u"AFORFAR"_s, u"DISPOSITIVO"_s, u"CONTENIDO"_s, u"MATERIAL"_s,
                             u"DOSIS"_s,   u"UNIDAD"_s,      u"ATC"_s};

// The grid's 19 design captions in design order. Tests compare the grid against this after
// reports, filters and restarts.
const QStringList kDesignCaptions = {u"Código"_s,
                                     u"Periodo"_s,
                                     u"Declaración"_s,
                                     u"Num. Def."_s,
                                     u"Desc. Korvella"_s,
                                     u"Descripción"_s,
                                     u"Cod. Nacional"_s,
                                     u"Forma Farmac."_s,
                                     u"Entradas"_s,
                                     u"Salidas"_s,
                                     u"En Almacén"_s,
                                     u"A. Forma Farmac."_s,
                                     u"Laboratorio"_s,
                                     u"Dispositivo"_s,
                                     u"Contenido"_s,
                                     u"Material"_s,
                                     u"Dosis"_s,
                                     u"Unidad"_s,
                                     u"ATC"_s};

// A product line with every field of kFields but those left out.
QString product(const QString& cod, const QString& name, const QString& nationalCode,
                const QStringList& leftOut = {}) {
    // Values line up with kFields index by index. Dropping a left-out field's value keeps the
    // line's field count equal to that of titleLine(leftOut).
    const QStringList values = {cod,       u"2025"_s,    u"S"_s,        u"1234 ESP"_s,
                                name,      u"OVEJERO"_s, nationalCode,  u"Comprimido"_s,
                                u"COMP"_s, u"Blíster"_s, u"20 comp."_s, u"PVC"_s,
                                u"50"_s,   u"mg"_s,      u"QJ01CA04"_s};
    QStringList kept;
    for (int i = 0; i < kFields.size(); ++i) {
        if (!leftOut.contains(kFields[i]))
            kept << values[i];
    }
    return kept.join(QLatin1Char(';'));
}

QString titleLine(const QStringList& leftOut = {}) {
    // Starts from every field and removes the left-out ones, keeping the same order product()
    // uses.
    QStringList kept = kFields;
    for (const QString& field : leftOut)
        kept.removeAll(field);
    return u"$TITCOL="_s + kept.join(QLatin1Char(';'));
}

QStringList captions(const TOrderDBGrid& grid) {
    QStringList all;
    // Captions in the grid's current column order, which MoveColumn changes.
    for (const fw::grid::TGridColumn& column : grid.columns())
        all << column.caption;
    return all;
}

class DeclarationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // In stock and similar; in stock with another description; not in stock.
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250 comprimidos"_s);
        pharmacy.addArticle(u"578002"_s, u"Otro producto"_s);
        // One sale of 1234 units inside 2025 gives 578001 a Salidas value that shows the thousands
        // separator, as 1.234.
        pharmacy.addSale(u"578001"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 1234);
    }
    void TearDown() override {
        // The window is destroyed first. A column order it stores on destruction is then deleted
        // by the next line rather than left for the next test.
        window.reset();
        // A column order a test arranged stays stored; the next test starts from the design.
        fw::forms::WindowRegistry::DeleteStoredPositions(u"FrQuorvial"_s, u"ODBGDetalle"_s);
        fw::db::CloseAllDatabases();
    }

    TFrQuorvial& open(const QStringList& leftOut = {}) {
        // office is read here, so a test must set its fields before calling open().
        window = std::make_unique<TFrQuorvial>(fw::report::OfficeApplications::Known(office));
        // The program folder and list files are set before FormShow, which opens the declaration.
        // EXPECT rather than ASSERT lets the function still return the window.
        window->session().setProgramFolder(
            test::TestEnvironment::instance().makeFolder(u"program"_s));
        window->setListFiles({pharmacy.writeListFile(
            u"lista.csv"_s, {u"$ANYO=2025"_s, titleLine(leftOut),
                             product(u"1"_s, u"CLAMOXYL 250"_s, u"578001"_s, leftOut),
                             product(u"2"_s, u"ZACTRAN 150"_s, u"578002"_s, leftOut),
                             product(u"3"_s, u"AMOXIVET 500"_s, u"578003"_s, leftOut)})});
        EXPECT_TRUE(window->FormShow());
        window->show();
        return *window;
    }

    // Runs a report button and previews from its configuration dialog; answers the headings
    // of the report.
    QStringList runReport(void (TFrQuorvial::*click)()) {
        // The button handler is called through the member pointer on the current window, inside
        // PreviewThroughDialog, which answers the configuration dialog with a preview.
        lastReport = test::PreviewThroughDialog([&] { (window.get()->*click)(); });
        QStringList received;
        for (const auto& column : lastReport.columns)
            received << column.heading;
        return received;
    }

    // Rows move under filters and ordering, so tests look a row up by its CodNal text each time.
    // The result is -1 when no row matches.
    int rowOf(const QString& nationalCode) {
        const TOrderDBGrid& grid = *window->ODBGDetalle();
        const int column = grid.findColumnByField(u"CodNal"_s);
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            if (grid.cellText(row, column) == nationalCode)
                return row;
        }
        return -1;
    }

    test::PharmacyFixture pharmacy;
    test::ScopedResponder<> messages;
    // What the window's reports can be exported to.
    fw::report::InstalledOffice office;
    std::unique_ptr<TFrQuorvial> window;
    // The table of the last report previewed.
    fw::report::ReportTable lastReport;
};

}  // namespace

TEST_F(DeclarationWindow, LaysOutButtonsGridAndFilterBoxes) {
    TFrQuorvial& shown = open();
    EXPECT_EQ(shown.width(), 800);
    EXPECT_EQ(shown.Panel5()->width(), 129);
    struct Button {
        QPushButton* button;
        QString caption;
        int top;
    };
    // The three buttons sit in Panel5 at x 8, 112 wide and 25 high, 32 pixels apart: tops 11, 43
    // and 75.
    for (const Button& expected : {Button{shown.BtLista(), u"Crear Lista"_s, 11},
                                   Button{shown.BitBtImprimir(), u"Inf. Abreviado"_s, 43},
                                   Button{shown.BitBtImprimirFull(), u"Inf. Completo"_s, 75}}) {
        EXPECT_EQ(expected.button->text(), expected.caption);
        EXPECT_EQ(expected.button->geometry(), QRect(8, expected.top, 112, 25));
        EXPECT_EQ(expected.button->parentWidget(), shown.Panel5());
    }
    fw::controls::TGroupButtons* group = shown.GBNewResizable();
    // Of the group's buttons only cancel is visible, captioned Salir and 110 wide.
    EXPECT_EQ(group->VisibleButtons(),
              fw::controls::TButtonSet{fw::controls::TNavigateBtnText::nbtCancel});
    QAbstractButton* salir = group->button(fw::controls::TNavigateBtnText::nbtCancel);
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->text(), u"Salir"_s);
    EXPECT_EQ(salir->width(), 110);

    const struct {
        QCheckBox* box;
        QString caption;
        int top;
        int width;
    } boxes[] = {
        {shown.ChbEnAlmacenDesc(), u"Cód. Nac. en Almacén y Descripción similar."_s, 9, 329},
        {shown.ChbEnAlmacen(), u"Cód. Nac. en Almacén."_s, 25, 257},
        {shown.ChbConMovimiento(), u"Productos con Entradas/Salidas"_s, 41, 257}};
    for (const auto& expected : boxes) {
        EXPECT_EQ(expected.box->text(), expected.caption);
        EXPECT_EQ(expected.box->geometry(), QRect(8, expected.top, expected.width, 17));
    }
}

TEST_F(DeclarationWindow, GridHasTheNineteenDesignColumnsWithTheirWidthsAndStyles) {
    TOrderDBGrid& grid = *open().ODBGDetalle();
    EXPECT_EQ(captions(grid), kDesignCaptions);
    EXPECT_EQ(grid.fixedColor(), QColor(255, 221, 85));
    EXPECT_FALSE(grid.MonedaInversa());
    EXPECT_FALSE(grid.MonedaInversaBase());
    const struct {
        const char* field;
        // Columns with no design width only need a positive width. Only Entradas and Salidas have
        // bold titles, and those two plus Dosis are right-aligned in both cell and title.
        int width;  // 0: derived
        bool bold;
        bool right;
        bool boldTitle;
    } expected[] = {
        {"DescKorvella", 120, false, false, false},
        {"Nombre", 260, true, false, false},
        {"CodNal", 70, true, false, false},
        {"Forfar", 90, true, false, false},
        {"Entradas", 0, true, true, true},
        {"Salidas", 0, true, true, true},
        {"Laboratorio", 100, false, false, false},
        {"Dispositivo", 37, false, false, false},
        {"Contenido", 80, false, false, false},
        {"Material", 40, false, false, false},
        {"Dosis", 0, false, true, false},
        {"Unidad", 60, false, false, false},
        {"Cod", 0, false, false, false},
    };
    for (const auto& column : expected) {
        SCOPED_TRACE(column.field);
        const int index = grid.findColumnByField(QString::fromLatin1(column.field));
        ASSERT_GE(index, 0);
        const fw::grid::TGridColumn& shown = grid.column(index);
        if (column.width > 0)
            EXPECT_EQ(grid.columnWidth(index), column.width);
        else
            EXPECT_GT(grid.columnWidth(index), 0);
        EXPECT_EQ(shown.font.bold(), column.bold);
        // Every listed column uses 8-point cells and 10-point titles.
        EXPECT_EQ(shown.font.pointSize(), 8);
        EXPECT_EQ(shown.titleFont.pointSize(), 10);
        EXPECT_EQ(shown.titleFont.bold(), column.boldTitle);
        EXPECT_EQ(bool(shown.alignment & Qt::AlignRight), column.right);
        EXPECT_EQ(bool(shown.titleAlignment & Qt::AlignRight), column.right);
    }
}

TEST_F(DeclarationWindow, ColumnsWithoutAStatedWidthAreWideEnoughForTheirData) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    // For these columns the width must exceed the widest cell text measured in the column's own
    // font, and must equal defaultColumnWidth.
    for (const char* field : {"ATC", "Dosis", "AForFar", "Cod", "Fec"}) {
        const int column = grid.findColumnByField(QString::fromLatin1(field));
        ASSERT_GE(column, 0) << field;
        const QFontMetrics metrics(grid.column(column).font);
        int widest = 0;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.cellText(row, column)));
        EXPECT_GT(grid.columnWidth(column), widest) << field;
        EXPECT_EQ(grid.defaultColumnWidth(column), grid.columnWidth(column)) << field;
    }
}

TEST_F(DeclarationWindow, AWidthTheUserGaveSurvivesAReportRun) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    const int laboratorio = grid.findColumnByField(u"Laboratorio"_s);
    const int atc = grid.findColumnByField(u"ATC"_s);
    // A border dragged, and a width restored from the store.
    grid.setColumnUserResized(laboratorio, true);
    grid.setColumnWidth(laboratorio, 211);
    grid.setColumnWidthFixed(atc, true);
    runReport(&TFrQuorvial::BitBtImprimirClick);
    EXPECT_EQ(grid.findColumnByField(u"Laboratorio"_s), laboratorio);
    EXPECT_TRUE(grid.columnUserResized(laboratorio));
    EXPECT_TRUE(grid.columnWidthFixed(atc));
    EXPECT_EQ(grid.columnWidth(laboratorio), 211);
}

TEST_F(DeclarationWindow, QuantitiesKeepTheirThousandsAfterFilterAndOrdering) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    const int salidas = grid.findColumnByField(u"Salidas"_s);
    // The check is repeated after the in-stock box leaves two rows and again after ordering by the
    // Salidas title. Each step rebuilds the rows, and 1.234 must survive every rebuild.
    EXPECT_EQ(grid.cellText(rowOf(u"578001"_s), salidas), u"1.234"_s);
    shown.ChbEnAlmacen()->click();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.cellText(rowOf(u"578001"_s), salidas), u"1.234"_s);
    grid.TitleClick(salidas);
    EXPECT_EQ(grid.cellText(rowOf(u"578001"_s), salidas), u"1.234"_s);
}

TEST_F(DeclarationWindow, TheStockBoxesExcludeEachOtherAndEachClearedBoxReopensOnce) {
    TFrQuorvial& shown = open();
    DeclarationSession& session = shown.session();
    int reopens = 0;
    QObject::connect(&session, &DeclarationSession::queryReopened, [&] { ++reopens; });
    // Checking the similar box alone reopens once.
    shown.ChbEnAlmacenDesc()->click();
    EXPECT_EQ(reopens, 1);
    reopens = 0;
    // Checking the in-stock box clears the similar box, which reopens once, and then reopens for
    // its own change: 2 in all.
    shown.ChbEnAlmacen()->click();
    EXPECT_EQ(reopens, 2);
    EXPECT_TRUE(shown.ChbEnAlmacen()->isChecked());
    EXPECT_FALSE(shown.ChbEnAlmacenDesc()->isChecked());
    EXPECT_TRUE(session.filters().inStock);
    EXPECT_FALSE(session.filters().inStockSimilar);
    // The movement box combines with in-stock instead of clearing it.
    shown.ChbConMovimiento()->click();
    EXPECT_TRUE(session.filters().withMovement);
    EXPECT_TRUE(session.filters().inStock);
}

TEST_F(DeclarationWindow, CrearListaProposesANameAndCancelCreatesNothing) {
    TFrQuorvial& shown = open();
    // The first click gets no answer, as a cancel would. The prompt offers the session's proposed
    // list name, and no list is written.
    messages->queueInputAnswer(std::nullopt);
    shown.BtLista()->click();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].caption, u"Generación de Lista de Artículos"_s);
    EXPECT_EQ(messages->requests[0].prompt, u"Nombre de la Lista a generar:"_s);
    EXPECT_EQ(messages->requests[0].inputText, shown.session().proposedListName());
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 0);
    // With no answer queued, the second click goes through and creates one list.
    shown.BtLista()->click();
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
}

TEST_F(DeclarationWindow, OrderingStartsFromTheFilteredStatement) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    shown.ChbEnAlmacen()->click();
    // The grid takes the session's filtered statement as its original SQL. Ordering changes the
    // statement, and RestoreOrder brings back the filtered statement with its two rows, not the
    // unfiltered three.
    const QStringList filtered = shown.session().query().OriginalSQL();
    EXPECT_EQ(grid.OriginalSQL(), filtered);
    grid.TitleClick(grid.findColumnByField(u"CodNal"_s));
    EXPECT_NE(shown.session().query().SQL(), filtered);
    grid.RestoreOrder();
    EXPECT_EQ(shown.session().query().SQL(), filtered);
    EXPECT_EQ(grid.model()->rowCount(), 2);
}

TEST_F(DeclarationWindow, NamesAreRedOnlyWhenInStockWithADifferentDescription) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    const struct {
        const char* nationalCode;
        const char* field;
        bool red;
    } cases[] = {
        {"578001", "Nombre", false}, {"578001", "DescKorvella", false},
        {"578002", "Nombre", true},  {"578002", "DescKorvella", true},
        {"578002", "CodNal", false}, {"578002", "Laboratorio", false},
        {"578003", "Nombre", false}, {"578003", "DescKorvella", false},
    };
    for (const auto& cell : cases) {
        SCOPED_TRACE(std::string(cell.nationalCode) + " " + cell.field);
        const int row = rowOf(QString::fromLatin1(cell.nationalCode));
        ASSERT_GE(row, 0);
        // The canvas starts black on white, so a colour the handler leaves untouched reads as
        // black.
        TOrderDBGrid::CellCanvas canvas{QFont(), Qt::black, Qt::white};
        shown.ODBGDetalleDrawColumnCell(
            canvas, grid.column(grid.findColumnByField(QString::fromLatin1(cell.field))), row);
        EXPECT_EQ(canvas.fontColor, cell.red ? QColor(255, 0, 0) : QColor(Qt::black));
    }
}

TEST_F(DeclarationWindow, ShortReportReceivesItsSixColumnsAndTheGridComesBack) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    // The short report's six headings come in this order. Cell 1 holds the national code and cell
    // 5 the Salidas text, as formatted in the grid.
    const QStringList received = runReport(&TFrQuorvial::BitBtImprimirClick);
    EXPECT_EQ(received, (QStringList{u"Descripción"_s, u"Cod. Nacional"_s, u"Forma Farmac."_s,
                                     u"Laboratorio"_s, u"Entradas"_s, u"Salidas"_s}));
    // Every row as the grid shows it, the quantities in their thousands format.
    ASSERT_EQ(lastReport.lines.size(), 3u);
    bool sold = false;
    for (const fw::report::ReportLine& line : lastReport.lines)
        sold = sold || (line.cells.value(1) == u"578001"_s && line.cells.value(5) == u"1.234"_s);
    EXPECT_TRUE(sold);
    // After the run the grid must be back as designed: captions, widths, fonts, column moving on,
    // no popup menu and all three rows.
    EXPECT_EQ(lastReport.title, shown.windowTitle());
    EXPECT_EQ(captions(grid), kDesignCaptions);
    EXPECT_EQ(grid.columnWidth(grid.findColumnByField(u"Nombre"_s)), 260);
    EXPECT_TRUE(grid.column(grid.findColumnByField(u"CodNal"_s)).font.bold());
    EXPECT_TRUE(grid.columnMoving());
    EXPECT_EQ(grid.popupMenu(), nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 3);

    // The window's report commands are its own: the grid's menus, built anew at each request,
    // leave them in place, and they read the grid's columns as they are now.
    fw::report::GridReportCommands* commands = shown.FReportConfig();
    ASSERT_NE(commands, nullptr);
    grid.buildContextMenu(0);
    grid.buildContextMenu(1);
    EXPECT_EQ(shown.FReportConfig(), commands);
    EXPECT_EQ(commands->configurationKey(), u"FrQuorvialODBGDetalle"_s);
    // DefaultColumns resets the controller to the grid's current columns, 19 here.
    commands->controller().DefaultColumns();
    EXPECT_EQ(commands->controller().Columns().size(), size_t(kDesignCaptions.size()));
}

TEST_F(DeclarationWindow, CompleteReportLeavesOutTheTwoPharmacyColumnsAndEndsWithQuantities) {
    TFrQuorvial& shown = open();
    // The expected headings are the design captions without Desc. Korvella and En Almacén, with
    // Entradas and Salidas moved to the end.
    QStringList expected = kDesignCaptions;
    expected.removeAll(u"Desc. Korvella"_s);
    expected.removeAll(u"En Almacén"_s);
    expected.removeAll(u"Entradas"_s);
    expected.removeAll(u"Salidas"_s);
    expected << u"Entradas"_s << u"Salidas"_s;
    EXPECT_EQ(runReport(&TFrQuorvial::BitBtImprimirFullClick), expected);
    EXPECT_EQ(captions(*shown.ODBGDetalle()), kDesignCaptions);
}

TEST_F(DeclarationWindow, TheCompleteReportsWordButtonWritesTheReportAsADocument) {
    const QString reader = test::PythonWith(u"docx"_s);
    // The test is skipped when no Python with python-docx is found, since the document cannot be
    // read without it.
    if (reader.isEmpty())
        QUORVIAL_MISSING("python-docx");
    // A home of the test's own, where the export folder is made, and no desktop to open with.
    const QString home = test::TestEnvironment::instance().makeFolder(u"home"_s);
    // HOME is pointed at the test's own folder while the export runs and restored afterwards. File
    // URLs go to openedDocuments instead of the desktop.
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    test::OpenedDocuments openedDocuments;
    QDesktopServices::setUrlHandler(u"file"_s, &openedDocuments, "open");
    // Both applications are marked installed before open() reads them.
    office.word = true;
    office.excel = true;

    open();
    messages->queueInputAnswer(u"Cuadrícula 1"_s);
    const fw::report::ReportTable previewed = test::PreviewThroughDialog(
        [&] { window->BitBtImprimirFullClick(); },
        [](fw::report::TFrConfigurar& dialog) { dialog.BtWord()->click(); });

    QDesktopServices::unsetUrlHandler(u"file"_s);
    qputenv("HOME", previousHome);
    ASSERT_EQ(openedDocuments.urls.size(), 1);
    // The script prints the document's first table as JSON rows of cell texts.
    const QJsonArray rows = test::RunPython(reader, R"(
import json, sys, docx
print(json.dumps([[c.text for c in r.cells] for r in docx.Document(sys.argv[1]).tables[0].rows]))
)",
                                            {openedDocuments.urls.first().toLocalFile()})
                                .array();
    // The headings and the three products, as the preview of the same report shows them.
    ASSERT_EQ(rows.size(), 1 + int(previewed.lines.size()));
    QStringList headings;
    for (const QJsonValue& cell : rows.first().toArray())
        headings << cell.toString();
    QStringList previewedHeadings;
    for (const auto& column : previewed.columns)
        previewedHeadings << column.heading;
    EXPECT_EQ(headings, previewedHeadings);
    EXPECT_EQ(rows.size(), 4);
}

TEST_F(DeclarationWindow, QuantityColumnsTheUserSwappedGoBackToTheirOwnPlaces) {
    TOrderDBGrid& grid = *open().ODBGDetalle();
    // Salidas is moved to Entradas' place, index 8 in the design order. Both kinds of report must
    // then leave that order as it was.
    grid.MoveColumn(grid.findColumnByField(u"Salidas"_s), grid.findColumnByField(u"Entradas"_s));
    const QStringList before = captions(grid);
    ASSERT_EQ(before.indexOf(u"Salidas"_s), 8);
    runReport(&TFrQuorvial::BitBtImprimirClick);
    EXPECT_EQ(captions(grid), before);
    runReport(&TFrQuorvial::BitBtImprimirFullClick);
    EXPECT_EQ(captions(grid), before);
}

TEST_F(DeclarationWindow, ColumnRemovedByTheTitleLineIsNotAddedBackByAReport) {
    // A title line without DOSIS and LABORATORIO gives a grid without those columns. The short
    // report then gets five headings, and neither report adds the columns back.
    TOrderDBGrid& grid = *open({u"DOSIS"_s, u"LABORATORIO"_s}).ODBGDetalle();
    QStringList expected = kDesignCaptions;
    expected.removeAll(u"Dosis"_s);
    expected.removeAll(u"Laboratorio"_s);
    ASSERT_EQ(captions(grid), expected);
    const QStringList shortTitles = runReport(&TFrQuorvial::BitBtImprimirClick);
    EXPECT_EQ(shortTitles, (QStringList{u"Descripción"_s, u"Cod. Nacional"_s, u"Forma Farmac."_s,
                                        u"Entradas"_s, u"Salidas"_s}));
    EXPECT_FALSE(runReport(&TFrQuorvial::BitBtImprimirFullClick).contains(u"Dosis"_s));
    EXPECT_EQ(captions(grid), expected);
}

TEST_F(DeclarationWindow, ReportOnAnEmptyGridStillReceivesTheTitles) {
    // With every sale deleted and the movement box checked, no row remains. The short report still
    // gets its six headings and raises no message.
    pharmacy.exec(u"delete from Lineaventa"_s);
    TFrQuorvial& shown = open();
    shown.ChbConMovimiento()->click();
    ASSERT_EQ(shown.ODBGDetalle()->model()->rowCount(), 0);
    EXPECT_EQ(runReport(&TFrQuorvial::BitBtImprimirClick).size(), 6);
    EXPECT_EQ(captions(*shown.ODBGDetalle()), kDesignCaptions);
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DeclarationWindow, SalirClosesTheWindowAndDropsTheWorkObjects) {
    TFrQuorvial& shown = open();
    // Salir hides the window, removes the work objects from the pharmacy and closes the RERARAZ
    // database.
    shown.GBNewResizable()->button(fw::controls::TNavigateBtnText::nbtCancel)->click();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
    EXPECT_EQ(fw::db::DatabaseSession::instance().findDatabase(u"RERARAZ"_s), nullptr);
}

TEST_F(DeclarationWindow, EscapeInTheGridRunsSalirWhoseButtonShowsItsImage) {
    TFrQuorvial& shown = open();
    QAbstractButton* salir =
        shown.GBNewResizable()->button(fw::controls::TNavigateBtnText::nbtCancel);
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->text(), u"Salir"_s);
    EXPECT_FALSE(salir->icon().isNull());
    // Escape in the grid acts like the Salir button, whose icon must be set.
    QTest::keyClick(shown.ODBGDetalle(), Qt::Key_Escape);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(DeclarationWindow, TheGridLetsGoOfTheQueryBeforeTheSessionEnds) {
    // Two ways of ending are checked: Salir before destruction, and destruction while open. In
    // both, the grid must have let go of the query by the time the session is destroyed.
    for (const bool closedFirst : {true, false}) {
        TFrQuorvial& shown = open();
        if (closedFirst)
            shown.GBNewResizable()->button(fw::controls::TNavigateBtnText::nbtCancel)->click();
        const TOrderDBGrid* grid = shown.ODBGDetalle();
        bool gridHeldQuery = true;
        // Records, at the moment the session is destroyed, whether the grid still pointed to a
        // query.
        QObject::connect(&shown.session(), &QObject::destroyed,
                         [&] { gridHeldQuery = grid->query() != nullptr; });
        window.reset();
        EXPECT_FALSE(gridHeldQuery) << (closedFirst ? "closed by Salir" : "destroyed while open");
    }
}

TEST_F(DeclarationWindow, TheUsersColumnOrderSurvivesAReportRunTheCloseAndTheNextStart) {
    TOrderDBGrid* grid = open().ODBGDetalle();
    ASSERT_EQ(captions(*grid), kDesignCaptions);
    // Código dragged behind Descripción, Salidas before Entradas.
    grid->MoveColumn(0, 5);
    grid->MoveColumn(grid->findColumnByField(u"Salidas"_s), grid->findColumnByField(u"Entradas"_s));
    const QStringList arranged = captions(*grid);
    ASSERT_NE(arranged, kDesignCaptions);

    // The order must survive a report run, Salir, a destruction without Salir and each following
    // start.
    runReport(&TFrQuorvial::BitBtImprimirClick);
    EXPECT_EQ(captions(*grid), arranged) << "after the report run";
    window->GBNewResizable()->button(fw::controls::TNavigateBtnText::nbtCancel)->click();
    window.reset();

    grid = open().ODBGDetalle();
    EXPECT_EQ(captions(*grid), arranged) << "at the next start";
    runReport(&TFrQuorvial::BitBtImprimirFullClick);
    window.reset();
    grid = open().ODBGDetalle();
    EXPECT_EQ(captions(*grid), arranged) << "after a run and a close without Salir";

    // "Sólo a este Grid" goes back to the design, also for the next start.
    grid->restoreDesignPositions();
    EXPECT_EQ(captions(*grid), kDesignCaptions);
    window.reset();
    EXPECT_EQ(captions(*open().ODBGDetalle()), kDesignCaptions);
}

TEST_F(DeclarationWindow, TheOrderArrowAndTheRowsAgreeAfterAFilterBox) {
    TFrQuorvial& shown = open();
    TOrderDBGrid& grid = *shown.ODBGDetalle();
    const int codigo = grid.findColumnByField(u"Cod"_s);
    // With false the rows come out 3, 2, 1, shown by the FLECHAB indicator.
    grid.OrderByColumn(codigo, false);
    ASSERT_EQ(grid.indicatorImage(codigo), u"FLECHAB"_s);
    auto codes = [&] {
        QStringList shownCodes;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            shownCodes << grid.cellText(row, codigo);
        return shownCodes;
    };
    ASSERT_EQ(codes(), (QStringList{u"3"_s, u"2"_s, u"1"_s}));

    // The in-stock box drops product 3 but keeps the descending order and its indicator.
    // Unchecking the box brings product 3 back, still in order.
    shown.ChbEnAlmacen()->click();
    EXPECT_EQ(grid.indicatorImage(codigo), u"FLECHAB"_s);
    EXPECT_EQ(codes(), (QStringList{u"2"_s, u"1"_s}));
    shown.ChbEnAlmacen()->click();
    EXPECT_EQ(codes(), (QStringList{u"3"_s, u"2"_s, u"1"_s}));

    // Restoring goes back to the filter boxes' own order, and the arrow goes with it.
    grid.RestoreOrder();
    // After RestoreOrder the indicator changes to INDORD.
    EXPECT_EQ(grid.indicatorImage(codigo), u"INDORD"_s);
}

TEST_F(DeclarationWindow, EscapeAndF9FirstEndATypedSearchThenCloseTheWindow) {
    struct Case {
        const char* name;
        Qt::Key key;
    };
    // The first key clears the typed search 'CLA' and keeps the window open. Only the second key
    // closes it.
    for (const Case& c : {Case{"Escape", Qt::Key_Escape}, Case{"F9", Qt::Key_F9}}) {
        TFrQuorvial& shown = open();
        TOrderDBGrid& grid = *shown.ODBGDetalle();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, grid.findColumnByField(u"Nombre"_s)));
        QTest::keyClicks(&grid, u"CLA"_s);
        ASSERT_EQ(grid.SearchText(), u"CLA"_s) << c.name;
        QTest::keyClick(&grid, c.key);
        EXPECT_TRUE(shown.isVisible()) << c.name;
        EXPECT_TRUE(grid.SearchText().isEmpty()) << c.name;
        QTest::keyClick(&grid, c.key);
        EXPECT_FALSE(shown.isVisible()) << c.name;
    }
}

TEST_F(DeclarationWindow, OpensCentredFromTheFirstStartAndNarrowedTo800) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TFrQuorvial& shown = open();
    EXPECT_EQ(shown.width(), 800);
    // The window is centred horizontally on the primary screen at width 800.
    EXPECT_EQ(shown.x(), screen.x() + (screen.width() - 800) / 2);
}

TEST_F(DeclarationWindow, TheOpeningSplashStaysUntilTheRowsArePainted) {
    // The window is built without open() so the splash can be checked between FormShow and show.
    // QTRY_VERIFY runs the event loop until the splash is gone after the rows are painted.
    window = std::make_unique<TFrQuorvial>(fw::report::OfficeApplications::Known({}));
    window->session().setProgramFolder(test::TestEnvironment::instance().makeFolder(u"program"_s));
    window->setListFiles({pharmacy.writeListFile(
        u"lista.csv"_s,
        {u"$ANYO=2025"_s, titleLine(), product(u"1"_s, u"CLAMOXYL 250"_s, u"578001"_s)})});
    ASSERT_TRUE(window->FormShow());
    ASSERT_NE(fw::forms::CurrentSplash(), nullptr);
    EXPECT_EQ(fw::forms::CurrentSplash()->text(), u"Abriendo declaración…"_s);
    window->show();
    QTRY_VERIFY(fw::forms::CurrentSplash() == nullptr);
}

namespace {

TEST(QuorvialApplication, WindowTitlesAreNotSuffixedWithTheProgramTitle) {
    // The application title must stay the long title while the display name equals the application
    // name.
    quorvial::PrepareApplication(false);
    EXPECT_EQ(fw::util::ApplicationTitle(), u"Declaración de Antibióticos Veterinarios"_s);
    // X11 appends a display name that was set to every window and message box title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

}  // namespace
