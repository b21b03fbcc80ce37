/*
 * Checks TOleExcel, which collects cells with AddCell(text, numeric) and EndRow. When a target
 * file is set, Produce writes a workbook there, read back through openpyxl, and also puts the rows
 * on the clipboard as tab-separated text ending each row with \r. Cells that begin like a formula
 * get a leading space, and tabs or line breaks inside a cell become spaces. With no target file
 * and no spreadsheet application in office(), Produce warns through the responder and throws
 * AbortError, leaving the clipboard alone.
 */
#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <string>

#include "framework/export/TOleExcel.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/Errors.h"
#include "tests/export/OfficeExportFixture.h"

using namespace Qt::StringLiterals;
using fw::office::TOleExcel;

namespace {

// Per cell: value, data type, bold, underline, number format; and the columns' widths.
constexpr char ReadXlsxScript[] = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
rows = [[[c.value, c.data_type, bool(c.font.b), c.font.u or '', c.number_format] for c in row]
        for row in sheet.iter_rows()]
widths = {k: d.width for k, d in sheet.column_dimensions.items()}
print(json.dumps({'rows': rows, 'widths': widths}))
)";

// numeric is passed to AddCell as its second argument.
struct Cell {
    QString text;
    bool numeric;
};

class TOleExcelTest : public test::OfficeExportFixture {
protected:
    static void addRow(TOleExcel& excel, const QList<Cell>& cells) {
        for (const Cell& cell : cells)
            excel.AddCell(cell.text, cell.numeric);
        excel.EndRow();
    }

    // The report of a pharmacy: codes, names that look like formulas, units and amounts.
    static void addDeclaration(TOleExcel& excel) {
        // A title row in which every cell is text.
        addRow(excel, {{u"Código"_s, false},
                       {u"Nombre"_s, false},
                       {u"Unidades"_s, false},
                       {u"Importe"_s, false}});
        // These rows cover leading zeros, formula-like text, negative numbers, a decimal comma
        // with a thousands dot, text in a numeric column and an empty numeric cell.
        addRow(excel, {{u"000123"_s, false},
                       {u"=SUMA(A1)"_s, false},
                       {u"-5"_s, true},
                       {u"1.234,50"_s, true}});
        addRow(excel,
               {{u"000456"_s, false}, {u"-abc"_s, false}, {u"12"_s, true}, {u"abc"_s, true}});
        addRow(excel,
               {{u"@casa"_s, false}, {u"+34"_s, false}, {QString(), true}, {u"-0,25"_s, true}});
    }
};

// Checks value, type and format; bold and underline are checked separately. On failure, the whole
// cell's JSON is printed.
void expectCell(const QJsonValue& cell, const QJsonValue& value, const char* type,
                const char* format) {
    const QJsonArray values = cell.toArray();
    EXPECT_EQ(values.at(0), value) << QJsonDocument(values).toJson().toStdString();
    EXPECT_EQ(values.at(1).toString().toStdString(), type);
    EXPECT_EQ(values.at(4).toString().toStdString(), format);
}

TEST_F(TOleExcelTest, WorkbookKeepsTextAsTextAndNumbersAsNumbers) {
    const QString python = test::PythonWith(u"openpyxl"_s);
    if (python.isEmpty())
        QUORVIAL_MISSING("python3 with openpyxl");
    const QString file = path(u"declaracion.xlsx"_s);
    TOleExcel excel(office());
    excel.setTargetFile(file);
    addDeclaration(excel);
    excel.Produce();
    // The target lies in the temporary directory, not in the export folder, so that folder stays
    // empty.
    EXPECT_EQ(excel.producedFile(), file);
    EXPECT_FALSE(excel.Visible());
    EXPECT_TRUE(exportedFiles().isEmpty());

    const QJsonObject book = test::RunPython(python, ReadXlsxScript, {file}).object();
    const QJsonArray rows = book.value(u"rows"_s).toArray();
    ASSERT_EQ(rows.size(), 4);
    const auto cell = [&rows](int row, int column) { return rows.at(row).toArray().at(column); };

    // The titles: bold and underlined, text whatever the column holds.
    for (int c = 0; c < 4; ++c) {
        const QJsonArray title = cell(0, c).toArray();
        // "s" is openpyxl's type for strings.
        EXPECT_EQ(title.at(1).toString(), u"s"_s);
        EXPECT_TRUE(title.at(2).toBool()) << c;
        EXPECT_EQ(title.at(3).toString(), u"single"_s) << c;
    }
    // Codes keep their zeros; what looks like a formula stays the text it was.
    expectCell(cell(1, 0), u"000123"_s, "s", "@");
    expectCell(cell(1, 1), u"=SUMA(A1)"_s, "s", "@");
    expectCell(cell(2, 1), u"-abc"_s, "s", "@");
    expectCell(cell(3, 0), u"@casa"_s, "s", "@");
    expectCell(cell(3, 1), u"+34"_s, "s", "@");
    // Numbers are numbers, negative ones too; a text in a numeric column stays text.
    expectCell(cell(1, 2), -5, "n", "#,##0");
    expectCell(cell(1, 3), 1234.5, "n", "#,##0.00");
    expectCell(cell(2, 2), 12, "n", "#,##0");
    // A numeric cell whose text does not parse stays a string with the General format.
    expectCell(cell(2, 3), u"abc"_s, "s", "General");
    expectCell(cell(3, 2), QJsonValue::Null, "n", "General");
    expectCell(cell(3, 3), -0.25, "n", "#,##0.00");
    EXPECT_FALSE(cell(1, 0).toArray().at(2).toBool());

    // Each column as wide as its longest text and a little room.
    const QJsonObject widths = book.value(u"widths"_s).toObject();
    // About two more than the longest text: "=SUMA(A1)" has 9 characters, so B is near 11;
    // "Unidades" has 8, so C is near 10.
    EXPECT_NEAR(widths.value(u"A"_s).toDouble(), 8, 1);
    EXPECT_NEAR(widths.value(u"B"_s).toDouble(), 11, 1);
    EXPECT_NEAR(widths.value(u"C"_s).toDouble(), 10, 1);
    EXPECT_NEAR(widths.value(u"D"_s).toDouble(), 10, 1);
}

TEST_F(TOleExcelTest, ClipboardHoldsTheRowsWithFormulaLikeCellsAsText) {
    // Setting a known text first shows whether Produce replaced it.
    QGuiApplication::clipboard()->setText(u"lo que había"_s);
    TOleExcel excel(office());
    excel.setTargetFile(path(u"portapapeles.xlsx"_s));
    addDeclaration(excel);
    excel.Produce();
    // Every cell beginning with =, -, + or @ gains one leading space, numeric ones included, such
    // as " -5". Each row ends with \r.
    const QString expected =
        u"Código\tNombre\tUnidades\tImporte\r000123\t =SUMA(A1)\t -5\t1.234,50\r"
        u"000456\t -abc\t12\tabc\r @casa\t +34\t\t -0,25\r"_s;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(excel.Text(), expected);
    EXPECT_EQ(fw::forms::CurrentSplash(), nullptr);

    // Once inactive, the object gives no text.
    excel.setActive(false);
    EXPECT_TRUE(excel.Text().isEmpty());
}

struct ClipboardCellCase {
    const char* name;
    QString cell;
    // The cell as the clipboard text carries it.
    QString pasted;
};

class ClipboardCellTest : public TOleExcelTest,
                          public ::testing::WithParamInterface<ClipboardCellCase> {};

// A tab or line break inside a cell would split it where it is pasted, and the piece after it
// could run as a formula: the cell stays one cell of text.
TEST_P(ClipboardCellTest, ACellStaysOneCellOfText) {
    // No Produce call is needed, because Text() already reflects the added cells.
    TOleExcel excel(office());
    excel.AddCell(u"antes"_s, false);
    excel.AddCell(GetParam().cell, false);
    excel.AddCell(u"después"_s, false);
    excel.EndRow();
    EXPECT_EQ(excel.Text(), u"antes\t"_s + GetParam().pasted + u"\tdespués\r"_s);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cells, ClipboardCellTest,
    ::testing::Values(
        ClipboardCellCase{"TabBeforeAFormula", u"Amoxicilina\t=HYPERLINK(\"http://x\")"_s,
                          u"Amoxicilina =HYPERLINK(\"http://x\")"_s},
        ClipboardCellCase{"LineBreaksBeforeAFormula", u"a\r\n=1+1\n@b"_s, u"a  =1+1 @b"_s},
        ClipboardCellCase{"LeadingTabThenFormula", u"\t=1+1"_s, u" =1+1"_s},
        ClipboardCellCase{"UnicodeBreaks", u"a\u2028b\u2029c\vd\fe"_s, u"a b c d e"_s},
        ClipboardCellCase{"FormulaFirst", u"=1+1\tx"_s, u" =1+1 x"_s},
        ClipboardCellCase{"PlainText", u"1E5"_s, u"1E5"_s}),
    [](const ::testing::TestParamInfo<ClipboardCellCase>& info) {
        return std::string(info.param.name);
    });

// No target file is set and office() reports nothing installed.
TEST_F(TOleExcelTest, WithoutExcelAWarningAndASilentAbortLeaveClipboardAndFolder) {
    QGuiApplication::clipboard()->setText(u"lo que había"_s);
    TOleExcel excel(office());
    addDeclaration(excel);
    EXPECT_THROW(excel.Produce(), fw::AbortError);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"lo que había"_s);
    // Exactly one warning is shown, and it carries this title and text.
    ASSERT_EQ(m_responder->requests.size(), 1u);
    EXPECT_EQ(m_responder->requests.front().title, u"Atención"_s);
    EXPECT_EQ(m_responder->requests.front().text,
              u"Microsoft Excel no se encuentra instalado en esta máquina"_s);
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(excel.producedFile().isEmpty());
    EXPECT_EQ(fw::forms::CurrentSplash(), nullptr);
}

}  // namespace
