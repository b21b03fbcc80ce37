/*
 * Writes ReportTables with XlsxReportWriter and reads the workbooks back through a Python script
 * using openpyxl, so each cell's value, type, bold, underline and number format are checked as
 * another program sees them. The tests cover the row layout of title, date, headings and lines.
 * They check which numeric cells become numbers under the grid's number rules and which stay text.
 * They also check that a failed write raises an fw::Error naming the file, leaves an existing file
 * untouched and places no file beside it.
 */
#include <gtest/gtest.h>

#include "tests/support/PythonScripts.h"
#include "tests/support/TestNeeds.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/report/XlsxReportWriter.h"
#include "framework/util/Errors.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

// Every cell of the first sheet as openpyxl reads it: [value, type, bold, underline, format],
// or null for an empty cell, plus the sheet count and the column widths.
constexpr auto ReadBackScript = R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=sheet.max_column):
    rows.append([None if c.value is None else
                 [c.value, c.data_type, bool(c.font.b), c.font.u or '', c.number_format]
                 for c in row])
widths = [sheet.column_dimensions[get_column_letter(i)].width
          for i in range(1, sheet.max_column + 1)]
print(json.dumps({'sheets': len(book.worksheets), 'rows': rows, 'widths': widths}))
)";

// Holds the script's JSON: rows and cells are zero-based, and a cell is either null when empty or
// an array of value, type, bold, underline and format.
struct ReadBack {
    int sheets = 0;
    QJsonArray rows;
    QJsonArray widths;

    QJsonValue cell(int row, int column) const { return rows.at(row).toArray().at(column); }
};

// Runs the script with the workbook path as its argument. A run longer than a minute or a non-zero
// exit adds a test failure with the script's error output and returns nothing, so callers stop at
// ASSERT_TRUE.
std::optional<ReadBack> readBack(const QString& python, const QString& path) {
    QProcess process;
    process.start(python, {u"-c"_s, QString::fromUtf8(ReadBackScript), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    const QJsonObject object = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    return ReadBack{object.value(u"sheets"_s).toInt(), object.value(u"rows"_s).toArray(),
                    object.value(u"widths"_s).toArray()};
}

// The emphasis vector may be empty, as the number cases pass it.
ReportLine line(ReportLine::Kind kind, const QStringList& cells, std::vector<bool> emphasised) {
    ReportLine result;
    result.kind = kind;
    result.cells = cells;
    result.emphasised = std::move(emphasised);
    return result;
}

ReportTable declarationTable() {
    ReportTable table;
    table.title = u"Declaración 2025"_s;
    table.date = u"12/12/2026"_s;
    table.columns = {{u"Código"_s, CellAlignment::Left, false},
                     {u"Descripción"_s, CellAlignment::Left, false},
                     {u"Unidades"_s, CellAlignment::Right, true},
                     {u"Importe"_s, CellAlignment::Right, true}};
    // On the subtotal and total lines only the first column and the two numeric ones are
    // emphasised; the description stays plain and empty.
    const std::vector<bool> plain(4, false);
    const std::vector<bool> totals = {true, false, true, true};
    table.lines = {
        line(ReportLine::Kind::Detail,
             {u"000123"_s, u"Amoxicilina trihidrato 500 mg"_s, u"1.234"_s, u"1.234,50"_s}, plain),
        line(ReportLine::Kind::Detail, {u"42"_s, u"Doxiciclina"_s, u"56"_s, u"0,25"_s}, plain),
        line(ReportLine::Kind::Subtotal, {u"Subtotal..."_s, QString(), u"1.290"_s, u"1.234,75"_s},
             totals),
        line(ReportLine::Kind::Total, {u"Total..."_s, QString(), u"1.290"_s, u"1.234,75"_s},
             totals),
    };
    return table;
}

class XlsxReportWriterTest : public testing::Test {
protected:
    void SetUp() override {
        // openpyxl is another program's reading of the file.
        m_python = test::PythonWith(u"openpyxl"_s);
        if (m_python.isEmpty())
            QUORVIAL_MISSING("python3 with openpyxl");
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString m_python;
    QTemporaryDir m_dir;
};

void expectText(const QJsonValue& cell, const QString& text) {
    const QJsonArray values = cell.toArray();
    EXPECT_EQ(values.at(0).toString().toStdString(), text.toStdString());
    // openpyxl's type "s" marks a string cell.
    EXPECT_EQ(values.at(1).toString().toStdString(), "s") << text.toStdString();
}

void expectNumber(const QJsonValue& cell, double value, const char* format) {
    const QJsonArray values = cell.toArray();
    // "n" marks a numeric cell; the number format is the fifth field.
    EXPECT_EQ(values.at(1).toString().toStdString(), "n");
    EXPECT_DOUBLE_EQ(values.at(0).toDouble(), value);
    EXPECT_EQ(values.at(4).toString().toStdString(), format);
}

void expectEmphasis(const QJsonValue& cell, bool emphasised) {
    const QJsonArray values = cell.toArray();
    EXPECT_EQ(values.at(2).toBool(), emphasised);
    // Emphasis means bold and a single underline together; a plain cell has neither.
    EXPECT_EQ(values.at(3).toString().toStdString(), emphasised ? "single" : "");
}

TEST_F(XlsxReportWriterTest, WritesTitleHeadingsLinesNumbersAndEmphasis) {
    const QString file = path(u"declaracion.xlsx"_s);
    XlsxReportWriter::write(declarationTable(), file);
    const std::optional<ReadBack> book = readBack(m_python, file);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheets, 1);
    // Title, date, a blank row, the headings and four lines.
    ASSERT_EQ(book->rows.size(), 8);

    expectText(book->cell(0, 0), u"Declaración 2025"_s);
    EXPECT_TRUE(book->cell(0, 0).toArray().at(2).toBool());
    expectText(book->cell(1, 0), u"12/12/2026"_s);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(book->cell(2, c).isNull()) << c;
    const QStringList headings = {u"Código"_s, u"Descripción"_s, u"Unidades"_s, u"Importe"_s};
    for (int c = 0; c < 4; ++c) {
        expectText(book->cell(3, c), headings.at(c));
        EXPECT_TRUE(book->cell(3, c).toArray().at(2).toBool()) << c;
    }

    // Codes stay text with their zeros, and so does a code that looks like a number.
    expectText(book->cell(4, 0), u"000123"_s);
    expectText(book->cell(5, 0), u"42"_s);
    // Dots separate thousands and a comma comes before the decimals. The format's places follow
    // the text, so "1.234,50" gives 1234.5 with two places.
    expectNumber(book->cell(4, 2), 1234, "#,##0");
    expectNumber(book->cell(4, 3), 1234.5, "#,##0.00");
    expectNumber(book->cell(5, 3), 0.25, "#,##0.00");
    expectEmphasis(book->cell(4, 2), false);

    for (int row : {6, 7}) {
        SCOPED_TRACE(row);
        expectText(book->cell(row, 0), row == 6 ? u"Subtotal..."_s : u"Total..."_s);
        expectEmphasis(book->cell(row, 0), true);
        EXPECT_TRUE(book->cell(row, 1).isNull());
        expectNumber(book->cell(row, 2), 1290, "#,##0");
        expectEmphasis(book->cell(row, 2), true);
        expectNumber(book->cell(row, 3), 1234.75, "#,##0.00");
        expectEmphasis(book->cell(row, 3), true);
    }

    // Each column is as wide as its longest text, with a little room.
    const QJsonArray widths = book->widths;
    ASSERT_EQ(widths.size(), 4);
    // The description text is 29 characters long, so its column's width lies between 29 and 40,
    // and the Unidades column stays narrower than it.
    EXPECT_GE(widths.at(1).toDouble(), double(u"Amoxicilina trihidrato 500 mg"_s.size()));
    EXPECT_LT(widths.at(1).toDouble(), 40);
    EXPECT_GE(widths.at(2).toDouble(), double(u"Unidades"_s.size()));
    EXPECT_LT(widths.at(2).toDouble(), widths.at(1).toDouble());
}

// One cell's text and, when it is expected to read as a number, its value and number format.
struct NumberCase {
    QString text;
    // Empty for a cell that must stay text.
    std::optional<double> value;
    const char* format = "";
};

// The grid's Spanish numbers: dots between groups of exactly three digits, a comma before the
// decimals. Whatever else a numeric column holds is text, character for character.
const std::vector<NumberCase> NumberCases = {
    {u"1.234"_s, 1234, "#,##0"},
    {u"-12"_s, -12, "#,##0"},
    {u"1.234,5"_s, 1234.5, "#,##0.0"},
    {u"0,25"_s, 0.25, "#,##0.00"},
    {u"12.345.678,125"_s, 12345678.125, "#,##0.000"},
    {u"-1.000.000"_s, -1000000, "#,##0"},
    {u"0"_s, 0, "#,##0"},
    {u"-0,00"_s, 0, "#,##0.00"},
    // An ungrouped column keeps showing no separators.
    {u"1234"_s, 1234, "0"},
    {u"98765,4"_s, 98765.4, "0.0"},
    {u"999.999.999.999.999"_s, 999999999999999, "#,##0"},
    {u"12a"_s, std::nullopt},
    {u"1.2.3"_s, std::nullopt},
    {u"1.23"_s, std::nullopt},
    {u"1.2345"_s, std::nullopt},
    {u"12.34,5"_s, std::nullopt},
    {u"000123"_s, std::nullopt},
    {u"0.123"_s, std::nullopt},
    {u"1,"_s, std::nullopt},
    {u",5"_s, std::nullopt},
    {u"1,2,3"_s, std::nullopt},
    {u"1.234."_s, std::nullopt},
    {u"+5"_s, std::nullopt},
    {u" 12"_s, std::nullopt},
    {u"12 "_s, std::nullopt},
    {u"1e5"_s, std::nullopt},
    {u"--1"_s, std::nullopt},
    {u"-"_s, std::nullopt},
    {u"1.5"_s, std::nullopt},
    // More digits than a double keeps exactly.
    {u"1.234.567.890.123.456"_s, std::nullopt},
};

// Each case goes into a single numeric column. By the cases, a dot must be followed by exactly
// three digits and a comma by at least one, a leading minus is the only sign, and leading zeros or
// spaces keep a cell as text. Decimals set the places, so "12.345.678,125" gives "#,##0.000",
// while "1234" and "98765,4", four or more digits with no dots, get "0" formats. Fifteen nines
// stay exact, but nineteen digits pass the 2^53 that a double holds exactly and stay text.
TEST_F(XlsxReportWriterTest, NumericCellsAreNumbersOnlyWhenTheyReadAsGridNumbers) {
    ReportTable table;
    table.columns = {{u"Valor"_s, CellAlignment::Right, true}};
    for (const NumberCase& testCase : NumberCases)
        table.lines.push_back(line(ReportLine::Kind::Detail, {testCase.text}, {}));
    const QString file = path(u"numeros.xlsx"_s);
    XlsxReportWriter::write(table, file);
    const std::optional<ReadBack> book = readBack(m_python, file);
    ASSERT_TRUE(book);
    // The headings, then one row per case.
    ASSERT_EQ(book->rows.size(), qsizetype(NumberCases.size()) + 1);
    for (size_t i = 0; i < NumberCases.size(); ++i) {
        const NumberCase& testCase = NumberCases.at(i);
        SCOPED_TRACE(testCase.text.toStdString());
        const QJsonValue cell = book->cell(int(i) + 1, 0);
        if (testCase.value)
            expectNumber(cell, *testCase.value, testCase.format);
        else
            expectText(cell, testCase.text);
    }
}

// A named way to make the write fail, with a text its error must contain.
struct FailureCase {
    const char* name;
    // Makes the write fail; undoes what it changed when destroyed.
    std::function<std::function<void()>(ReportTable&)> arrange;
    const char* reason;
};

// Lets gtest print a case by its name.
void PrintTo(const FailureCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class XlsxReportWriterFailureTest : public testing::TestWithParam<FailureCase> {};

// A failed write raises a message naming the file and leaves the file it would replace as it
// was, with nothing else beside it.
TEST_P(XlsxReportWriterFailureTest, KeepsTheExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"informe.xlsx"_s);
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("contenido anterior");
    existing.close();

    ReportTable table = declarationTable();
    // The arranging step runs before the write; the function it returns restores the environment
    // afterwards.
    const std::function<void()> restore = GetParam().arrange(table);
    try {
        XlsxReportWriter::write(table, file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_TRUE(
            error.message().startsWith(u"No se puede escribir el fichero \"%1\""_s.arg(file)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().reason)))
            << error.message().toStdString();
    }
    restore();
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("contenido anterior"));
    // Only the original file remains, so a failed write leaves no temporary or partial file in the
    // folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"informe.xlsx"_s});
}

// Test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Failures, XlsxReportWriterFailureTest,
    testing::Values(
        FailureCase{"TooManyColumns",
                    [](ReportTable& table) {
                        // 16385 columns is one more than the 16,384 an xlsx sheet can hold.
                        table.columns.resize(16385, {u"x"_s, CellAlignment::Left, false});
                        return std::function<void()>([] {});
                    },
                    "más columnas de las que caben en una hoja de cálculo"},
        FailureCase{"NoTemporaryFolder",
                    [](ReportTable&) {
                        // Both the old value and whether it was set are kept, so restoring can
                        // tell an unset variable from an empty one.
                        const QByteArray previous = qgetenv("TMPDIR");
                        const bool had = qEnvironmentVariableIsSet("TMPDIR");
                        // /dev/null is a device rather than a folder, so no temporary folder can
                        // be made under it, which is the reason the error is expected to name.
                        qputenv("TMPDIR", "/dev/null");
                        return std::function<void()>([previous, had] {
                            if (had)
                                qputenv("TMPDIR", previous);
                            else
                                qunsetenv("TMPDIR");
                        });
                    },
                    "no se puede crear una carpeta temporal"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(XlsxReportWriterPathTest, MissingFolderRaisesAndLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file's parent folder "falta" is never created.
    const QString file = dir.filePath(u"falta/informe.xlsx"_s);
    try {
        XlsxReportWriter::write(declarationTable(), file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_TRUE(error.message().contains(file)) << error.message().toStdString();
    }
    // After the error, no file exists at the path and the folder stays empty.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
