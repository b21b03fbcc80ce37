/*
 * Exports a report prepared on a DialogOnTable to Writer and Calc through the shared office, then
 * loads the stored documents and compares them with the lines the report prints. SetUp marks
 * LibreOffice as the only installed office and groups the report by laboratory with units summed.
 * exportTo aims a fresh exporter at a file in the temporary folder. load keeps the loaded document
 * so that TearDown closes it before the dialog is released.
 */
#include <QDesktopServices>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <com/sun/star/text/XText.hpp>

#include "framework/export/ReportExport.h"
#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ReportTable.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/DialogOnTable.h"
#include "tests/support/OpenedDocuments.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

// The report of three sales rows grouped by laboratory with the units summed, on a desktop
// with LibreOffice alone.
class ReportToLibreOffice : public test::OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        // When the test skips, on stays empty and TearDown's reset does nothing.
        if (IsSkipped())
            return;
        fw::report::InstalledOffice office;
        office.openOffice = true;
        on.emplace(office);
        on->groupByLaboratorySummingUnits();
    }
    // The document is closed first, while the dialog and its controller still exist.
    void TearDown() override {
        if (m_document.is())
            test::CloseDocument(m_document);
        on.reset();
    }

    // Each call builds a new exporter from the dialog's current layout options.
    fw::office::ReportExport exportTo(const QString& file) {
        fw::office::ReportExport exports(on->controller, on->dialog->layoutOptions());
        exports.setTargetFile(m_dir.filePath(file));
        return exports;
    }

    // Each test loads a single document, and this is the one TearDown closes.
    const Reference<css::lang::XComponent>& load(const QString& file) {
        m_document = test::LoadDocument(m_dir.filePath(file));
        return m_document;
    }

    std::optional<test::DialogOnTable> on;
    QTemporaryDir m_dir;
    Reference<css::lang::XComponent> m_document;
};

// Throws if the cell offers no XText interface.
QString sheetText(const Reference<css::lang::XComponent>& document, int column, int row) {
    const Reference<css::text::XText> text(test::SheetCell(document, column, row), UNO_QUERY_THROW);
    return fw::office::FromUno(text->getString());
}

}  // namespace

TEST_F(ReportToLibreOffice, WriterGetsTheReportsLinesWithSubtotalsInPlaceAndTheTotalLast) {
    exportTo(u"ventas.odt"_s).ExportWriter(u"Default"_s);
    const auto table = test::FirstTable(load(u"ventas.odt"_s));
    const std::vector<QStringList> lines = on->printedLines();
    // One heading row plus one row per printed line, subtotals and the total included.
    ASSERT_EQ(test::RowCount(table), int(lines.size()) + 1);
    ASSERT_EQ(test::ColumnCount(table), 3);
    EXPECT_EQ(test::CellText(table, 0, 0), u"Código"_s);
    EXPECT_EQ(test::CellText(table, 2, 0), u"Unidades"_s);
    // Table row i + 1 holds printed line i; value() gives an empty text past the end of a short
    // line.
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(test::CellText(table, column, int(i) + 1), lines[i].value(column))
                << i << ' ' << column;
    }
    EXPECT_EQ(lines.back().value(0), u"Total..."_s);
}

TEST_F(ReportToLibreOffice, CalcGetsTheHeadingsAndRowsWithoutTotals) {
    exportTo(u"ventas.ods"_s).ExportCalc();
    const auto& document = load(u"ventas.ods"_s);
    EXPECT_EQ(sheetText(document, 0, 0), u"Código"_s);
    EXPECT_EQ(sheetText(document, 1, 0), u"Laboratorio"_s);
    // The code keeps its leading zeros, so it arrives as text and not as the number 1.
    EXPECT_EQ(sheetText(document, 0, 1), u"001"_s);
    EXPECT_EQ(sheetText(document, 1, 3), u"Sur"_s);
    // Units in the program's decimal comma arrive as numbers.
    EXPECT_EQ(test::SheetCell(document, 2, 2)->getValue(), 100.0);
    // Row 0 holds the headings and rows 1 to 3 the three sales, so row 4 stays empty: the sheet
    // has no subtotals or total.
    EXPECT_TRUE(sheetText(document, 0, 4).isEmpty());
}

TEST_F(ReportToLibreOffice, AWordLayoutGoesToWriterAndAsksForTheWriterFormat) {
    // A layout stored for Word, run where only LibreOffice is: the Writer export has no format
    // of its own and asks; the answer cancels it.
    on->dialog->layout().setDescripcion(u"Ventas ( Word )"_s);
    // An empty answer cancels the Writer export.
    on->responder->queueInputAnswer(std::nullopt);
    on->dialog->ExportToDestinations();
    // Exactly one request: the question about the Writer format.
    ASSERT_EQ(on->responder->requests.size(), 1u);
    EXPECT_EQ(on->responder->requests[0].kind, fw::forms::MessageRequest::Kind::Input);
    EXPECT_EQ(on->responder->requests[0].caption, u"Exportación a OpenOffice Writer"_s);
}

TEST_F(ReportToLibreOffice, AnOfficeWithoutWindowsHandsItsDocumentsToTheDesktopAsFiles) {
    // The test office runs headless, as an installation without a desktop interface always does:
    // a document left in it would never show.
    ASSERT_FALSE(fw::office::LibreOfficeConnection::ShowsWindows());
    // The previous values are saved so the scope guard can restore them; an unset XDG_CONFIG_HOME
    // is unset again.
    const QByteArray home = qgetenv("HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    QDir(m_dir.path()).mkpath(u"home/.config"_s);
    qputenv("HOME", QFile::encodeName(m_dir.filePath(u"home"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(u"home/.config"_s)));
    test::OpenedDocuments opened;
    // File URLs go to opened.open, which records them in order instead of showing them.
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    const auto restore = qScopeGuard([&] {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        qputenv("HOME", home);
        if (configHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
    });

    // No target file is set, so the export names the files from the report and puts them in the
    // home's Documents/Quorvial folder.
    fw::office::ReportExport exports(on->controller, on->dialog->layoutOptions());
    exports.ExportWriter(u"Default"_s);
    exports.ExportCalc();

    const QString folder = m_dir.filePath(u"home/Documents/Quorvial"_s);
    // The listing is sorted by name, while the opened URLs below follow the export order: Writer
    // first, then Calc.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{u"Ventas del año.ods"_s, u"Ventas del año.odt"_s}));
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toLocalFile(), folder + u"/Ventas del año.odt"_s);
    EXPECT_EQ(opened.urls[1].toLocalFile(), folder + u"/Ventas del año.ods"_s);
    const auto table = test::FirstTable(load(u"home/Documents/Quorvial/Ventas del año.odt"_s));
    EXPECT_EQ(test::RowCount(table), int(on->printedLines().size()) + 1);
}
