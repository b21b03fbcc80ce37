/*
 * Runs the report configuration dialog's Word and Excel buttons over three sales rows and reads
 * the written files back with Python scripts that print JSON: python-docx for the document and
 * openpyxl for the workbook. The fixture redirects HOME, so the files land in exportFolder(), and
 * documents opened afterwards are caught in `opened`. When no Python with the needed module is
 * found, a test is reported through QUORVIAL_MISSING.
 */
#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include "framework/report/PreparedReport.h"
#include "framework/report/ReportTable.h"
#include "tests/export/OfficeExportFixture.h"
#include "tests/support/DialogOnTable.h"

using namespace Qt::StringLiterals;

namespace {

// Prints the style name and the cell texts of the document's first table.
constexpr char ReadDocxScript[] = R"(
import json, sys, docx
table = docx.Document(sys.argv[1]).tables[0]
print(json.dumps({'style': table.style.name,
                  'rows': [[c.text for c in r.cells] for r in table.rows]}))
)";

// Prints the active sheet's values row by row; numeric cells come out as JSON numbers.
constexpr char ReadXlsxScript[] = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c.value for c in row] for row in sheet.iter_rows()]))
)";

// Turns a row into strings so rows can be compared with printed lines; the number 1200.0 becomes
// "1200".
QStringList texts(const QJsonValue& row) {
    QStringList result;
    for (const QJsonValue& cell : row.toArray())
        result.append(cell.isDouble() ? QString::number(cell.toDouble()) : cell.toString());
    return result;
}

// The configuration dialog over three sales rows, grouped by laboratory with the units summed,
// on a desktop with Word and Excel.
class DialogExports : public test::OfficeExportFixture {
protected:
    // The base SetUp runs first, so HOME is redirected before the dialog exists, and the open
    // handler is set before any export can open a file.
    void SetUp() override {
        OfficeExportFixture::SetUp();
        catchOpenedDocuments();
        on.emplace(fw::report::InstalledOffice{true, true, false});
        on->groupByLaboratorySummingUnits();
    }
    // The dialog is destroyed before the base restores the environment and the URL handler.
    void TearDown() override {
        on.reset();
        OfficeExportFixture::TearDown();
    }

    // Kept optional so it is built after the fixture's SetUp and destroyed before its TearDown.
    std::optional<test::DialogOnTable> on;
};

}  // namespace

TEST_F(DialogExports, TheWordButtonWritesTheReportsLinesWithItsSubtotalsAndTotal) {
    // An empty path means no interpreter has the module.
    const QString python = test::PythonWith(u"docx"_s);
    if (python.isEmpty())
        QUORVIAL_MISSING("python-docx");
    // The table format is asked for; the answer names one.
    on->responder->queueInputAnswer(u"Lista 2"_s);
    on->dialog->BtWord()->click();

    ASSERT_EQ(exportedFiles(), QStringList{u"Ventas del año.docx"_s});
    ASSERT_EQ(opened.urls.size(), 1);
    const QJsonObject document =
        test::RunPython(python, ReadDocxScript, {exportFolder() + u"/Ventas del año.docx"_s})
            .object();
    EXPECT_EQ(document[u"style"_s].toString(), u"Lista 2"_s);
    const QJsonArray rows = document[u"rows"_s].toArray();
    const std::vector<QStringList> lines = on->printedLines();
    // One header row plus one row per printed line, subtotals and the total included.
    ASSERT_EQ(size_t(rows.size()), lines.size() + 1);
    EXPECT_EQ(texts(rows[0]), (QStringList{u"Código"_s, u"Laboratorio"_s, u"Unidades"_s}));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(texts(rows[qsizetype(i) + 1]), lines[i]) << i;
    // Both groups close with their subtotal and the report with its total.
    EXPECT_EQ(lines.back().value(0), u"Total..."_s);
    // The cells are joined because the column holding the label is not fixed; each of the two
    // groups closes with one subtotal.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QStringList& line) {
                                return line.join(QString()).contains(u"Subtotal..."_s);
                            }),
              2);
}

TEST_F(DialogExports, TheExcelButtonWritesTheRowsAloneWithUnitsAsNumbers) {
    const QString python = test::PythonWith(u"openpyxl"_s);
    if (python.isEmpty())
        QUORVIAL_MISSING("openpyxl");
    on->dialog->BtExcel()->click();

    ASSERT_EQ(exportedFiles(), QStringList{u"Ventas del año.xlsx"_s});
    const QJsonArray rows =
        test::RunPython(python, ReadXlsxScript, {exportFolder() + u"/Ventas del año.xlsx"_s})
            .array();
    // The header plus the three sales rows, with no subtotal or total rows.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(texts(rows[0]), (QStringList{u"Código"_s, u"Laboratorio"_s, u"Unidades"_s}));
    EXPECT_EQ(texts(rows[1]), (QStringList{u"001"_s, u"Norte"_s, u"1200"_s}));
    EXPECT_EQ(texts(rows[3]), (QStringList{u"003"_s, u"Sur"_s, u"5"_s}));
    // Units are stored as numbers, not as text that looks like a number.
    EXPECT_TRUE(rows[1].toArray()[2].isDouble());
}

TEST_F(DialogExports, ACancelledTableFormatWritesNothingAndNoColumnsMeansNoExport) {
    // nullopt stands for cancelling the format prompt, and the export then stops before writing.
    on->responder->queueInputAnswer(std::nullopt);
    on->dialog->BtWord()->click();
    EXPECT_TRUE(exportedFiles().isEmpty());

    // With every column hidden and the dialog told of the change, the Excel button writes nothing
    // and shows the message instead.
    for (fw::report::TConfigColumn& column : on->controller.Columns())
        column.Visible = false;
    on->dialog->columnsChanged();
    on->dialog->BtExcel()->click();
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(on->messages().contains(u"No hay columnas seleccionadas..."_s));
}
