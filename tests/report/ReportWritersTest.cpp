/*
 * Checks the HTML and RTF writers that turn a ReportTable (title, date, headed columns and report
 * lines) into bytes. One table with accents and markup characters is compared byte for byte with
 * golden files. RTF escaping of single characters, HTML escaping of markup and the padding of
 * short lines are checked case by case. When unrtf can be found, the RTF output is also read back
 * with it. Paper keywords, margins, cell edges and font size are then checked for a six-column
 * portrait table and a seventeen-column landscape table.
 */
#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cctype>
#include <ostream>
#include <string>

#include "framework/report/HtmlReportWriter.h"
#include "framework/report/RtfReportWriter.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/report/TQRLabelProps.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

// Built from the QUORVIAL_SOURCE_DIR macro, so golden files are found from that path rather than
// from the working directory.
const QString GoldenDir = QString::fromUtf8(QUORVIAL_SOURCE_DIR "/tests/report/golden/");

// The emphasis flags are moved in; an empty vector is allowed and is tested later as a short line.
ReportLine line(ReportLine::Kind kind, const QStringList& cells, std::vector<bool> emphasised) {
    ReportLine result;
    result.kind = kind;
    result.cells = cells;
    result.emphasised = std::move(emphasised);
    return result;
}

// Accents, an apostrophe and the characters that HTML and RTF must escape, in cells, headings and
// the title, with one subtotal and the total.
ReportTable declarationTable() {
    ReportTable table;
    table.title = u"Declaración 2025"_s;
    table.date = u"12/12/2026"_s;
    table.columns = {{u"Código"_s, CellAlignment::Left},
                     {u"Descripción <&>"_s, CellAlignment::Left},
                     {u"Unidades"_s, CellAlignment::Right}};
    // Detail lines emphasise nothing, while the subtotal and total emphasise their caption and
    // their total cell.
    const std::vector<bool> plain(3, false);
    table.lines = {
        line(ReportLine::Kind::Detail, {u"0001"_s, u"Amoxicilina l'Équipe"_s, u"1.234"_s}, plain),
        line(ReportLine::Kind::Detail, {u"0002"_s, u"Doxiciclina <&> {\\}"_s, u"56"_s}, plain),
        line(ReportLine::Kind::Subtotal, {u"Subtotal..."_s, QString(), u"1.290"_s},
             {true, false, true}),
        line(ReportLine::Kind::Total, {u"Total..."_s, QString(), u"1.290"_s}, {true, false, true}),
    };
    return table;
}

struct GoldenCase {
    const char* name;
    // Writer under test. RTF's extra orientation argument is bound by a captureless lambda, which
    // converts to this pointer type.
    QByteArray (*write)(const ReportTable&);
    const char* goldenFile;
};

// Names the case in gtest's output instead of printing the struct's raw bytes.
void PrintTo(const GoldenCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class ReportWriterGoldenTest : public testing::TestWithParam<GoldenCase> {};

// Both sides are compared as std::string so that a mismatch prints as text; a failed open names
// the missing golden path.
TEST_P(ReportWriterGoldenTest, MatchesGoldenFileByteForByte) {
    QFile golden(GoldenDir + QString::fromLatin1(GetParam().goldenFile));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    const QByteArray actual = GetParam().write(declarationTable());
    EXPECT_EQ(actual.toStdString(), golden.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ReportWriterGoldenTest,
    testing::Values(GoldenCase{"Html", &HtmlReportWriter::write, "declaration.html"},
                    GoldenCase{"Rtf",
                               [](const ReportTable& table) {
                                   return RtfReportWriter::write(table, PageOrientation::Portrait);
                               },
                               "declaration.rtf"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

struct RtfEscapeCase {
    const char* name;
    QString text;
    QByteArray rtf;
};

void PrintTo(const RtfEscapeCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class RtfEscapeTest : public testing::TestWithParam<RtfEscapeCase> {};

// The escaped bytes are compared as std::string, so a failure shows the RTF text itself.
TEST_P(RtfEscapeTest, EscapesForTheWindows1252CodePage) {
    EXPECT_EQ(RtfReportWriter::escaped(GetParam().text).toStdString(),
              GetParam().rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfEscapeTest,
    testing::Values(RtfEscapeCase{"Ascii", u"Abc 1.234,5 l'x"_s, "Abc 1.234,5 l'x"},
                    RtfEscapeCase{"ControlSymbols", u"{\\}"_s, "\\{\\\\\\}"},
                    RtfEscapeCase{"Latin1", u"áÑü\u00A0ÿ"_s, "\\'e1\\'d1\\'fc\\'a0\\'ff"},
                    // Code points that Windows-1252 keeps in 0x80..0x9F, unlike Latin-1.
                    RtfEscapeCase{"Cp1252High", u"€“”Ÿ"_s, "\\'80\\'93\\'94\\'9f"},
                    // C1 controls are not Windows-1252 characters even where their byte is.
                    RtfEscapeCase{"C1Control", u"\u0081"_s, "\\u129?"},
                    RtfEscapeCase{"OutsideCodePage", u"Ωσ"_s, "\\u937?\\u963?"},
                    RtfEscapeCase{"AboveBmpAsSurrogates", QString::fromUcs4(U"\U0001F48A"),
                                  "\\u-10179?\\u-9078?"},
                    RtfEscapeCase{"HighBmpIsSigned", u"\uFB01"_s, "\\u-1279?"},
                    RtfEscapeCase{"TabAndNewline", u"a\tb\nc"_s, "a\\tab b\\line c"},
                    RtfEscapeCase{"OtherControlsAsSpace", u"a\u0001b"_s, "a b"}),
    [](const testing::TestParamInfo<RtfEscapeCase>& info) { return std::string(info.param.name); });

// Title, heading and total cell each carry markup characters, and the emphasised total cell is
// also wrapped in <b><u>.
TEST(HtmlReportWriterTest, EscapesMarkupInEveryText) {
    ReportTable table;
    table.title = u"<script>"_s;
    table.columns = {{u"a\"b"_s, CellAlignment::Center}};
    table.lines = {line(ReportLine::Kind::Total, {u"x'<y>&"_s}, {true})};
    const QString html = QString::fromUtf8(HtmlReportWriter::write(table));
    EXPECT_FALSE(html.contains(u"<script>"_s));
    EXPECT_TRUE(html.contains(u"<title>&lt;script&gt;</title>"_s));
    EXPECT_TRUE(html.contains(u"<th class=\"center\">a&quot;b</th>"_s));
    EXPECT_TRUE(html.contains(u"<b><u>x&#39;&lt;y&gt;&amp;</u></b>"_s));
}

// A line with fewer cells than headings (or no emphasis flags) still fills every column.
TEST(ReportWritersTest, ShortLinesGetEmptyCells) {
    ReportTable table;
    table.columns = {{u"A"_s, CellAlignment::Left}, {u"B"_s, CellAlignment::Right}};
    table.lines = {line(ReportLine::Kind::Detail, {u"solo"_s}, {})};
    const QString html = QString::fromUtf8(HtmlReportWriter::write(table));
    // HTML pads the row with an empty right-aligned cell. RTF writes an empty \cell for B, keeping
    // that column's right alignment.
    EXPECT_TRUE(html.contains(
        u"<tr class=\"detail\"><td class=\"left\">solo</td><td class=\"right\"></td></tr>"_s));
    EXPECT_TRUE(RtfReportWriter::write(table, PageOrientation::Portrait)
                    .contains("\\pard\\intbl\\ql\\plain\\f0\\fs16 solo\\cell\n"
                              "\\pard\\intbl\\qr\\plain\\f0\\fs16 \\cell\n\\row\n"));
}

// Another RTF reader gets every cell text back, accents and escaped characters included.
TEST(RtfReportWriterTest, UnrtfReadsBackEveryCell) {
    // When unrtf cannot be found, QUORVIAL_MISSING is invoked instead of running the check.
    const QString unrtf = test::FindProgram(u"unrtf"_s);
    if (unrtf.isEmpty())
        QUORVIAL_MISSING("unrtf");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ReportTable table = declarationTable();
    QFile file(dir.filePath(u"declaracion.rtf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfReportWriter::write(table, PageOrientation::Portrait));
    file.close();

    QProcess process;
    process.start(unrtf, {u"--text"_s, file.fileName()});
    // Waits at most 30 seconds; a timeout or a non-zero exit code fails the test and shows unrtf's
    // error output.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // unrtf's plain text keeps the document's code page; this table's characters are all in the
    // part of Windows-1252 that Latin-1 shares.
    const QString text = QString::fromLatin1(process.readAllStandardOutput());

    // Title, date, every heading and every cell must appear in unrtf's output; an empty cell
    // matches trivially.
    QStringList expected = {table.title, table.date};
    for (const ReportTableColumn& column : table.columns)
        expected << column.heading;
    for (const ReportLine& reportLine : table.lines)
        expected << reportLine.cells;
    for (const QString& cellText : expected)
        EXPECT_TRUE(text.contains(cellText)) << cellText.toStdString() << "\n"
                                             << text.toStdString();
}

}  // namespace

namespace {

// Seventeen columns as the complete declaration has them, the rows' texts as long as a list's.
ReportTable completeDeclaration() {
    // Seventeen left-aligned headings; only "Salidas" sets the third field of its column.
    ReportTable table;
    const QStringList headings = {u"Código"_s,        u"Periodo"_s,          u"Declaración"_s,
                                  u"Num. Def."_s,     u"Descripción"_s,      u"Cod. Nacional"_s,
                                  u"Forma Farmac."_s, u"A. Forma Farmac."_s, u"Laboratorio"_s,
                                  u"Dispositivo"_s,   u"Contenido"_s,        u"Material"_s,
                                  u"Dosis"_s,         u"Unidad"_s,           u"ATC"_s,
                                  u"Entradas"_s,      u"Salidas"_s};
    for (const QString& heading : headings)
        table.columns.push_back({heading, CellAlignment::Left, heading == u"Salidas"_s});
    // Thirty detail lines that differ only in their numbering, with no emphasis flags.
    for (int i = 0; i < 30; ++i) {
        table.lines.push_back(
            line(ReportLine::Kind::Detail,
                 {QString::number(i + 1), u"2025"_s, u"S"_s, u"%1/ESP/VET"_s.arg(i + 1),
                  u"AMOXICILINA/ACIDO CLAVULANICO 500 MG SUSPENSION INYECTABLE BOVINO"_s,
                  QString::number(700000 + i), u"Suspensión inyectable"_s, u"SUSPINY"_s,
                  u"LABORATORIOS VETERINARIOS DEL NORTE, S.A."_s, u"Vial multidosis"_s, u"250 ml"_s,
                  u"Vidrio tipo II"_s, u"150"_s, u"mg/ml"_s, u"QJ01CR02"_s, u"215"_s, u"10.000"_s},
                 {}));
    }
    return table;
}

// Reads the \cellx values of the first table row. It starts at the first \trowd, stops at that
// row's first newline, and parses the digits after each keyword, which is six characters long.
QList<int> cellEdges(const QByteArray& rtf) {
    const QByteArray row = rtf.mid(rtf.indexOf("\\trowd"));
    QList<int> edges;
    for (qsizetype at = row.indexOf("\\cellx"); at >= 0 && at < row.indexOf('\n');
         at = row.indexOf("\\cellx", at + 1)) {
        qsizetype end = at + 6;
        while (end < row.size() && std::isdigit(static_cast<unsigned char>(row[end])))
            ++end;
        edges << row.mid(at + 6, end - at - 6).toInt();
    }
    return edges;
}

// The short declaration's six columns, as a portrait report has them.
ReportTable shortDeclaration() {
    // Keeps columns 4, 5, 6, 8, 15 and 16 (Descripción, Cod. Nacional, Forma Farmac., Laboratorio,
    // Entradas and Salidas) from the headings and from every line.
    ReportTable table = completeDeclaration();
    const std::vector<int> kept = {4, 5, 6, 8, 15, 16};
    std::vector<ReportTableColumn> columns;
    for (int c : kept)
        columns.push_back(table.columns[size_t(c)]);
    for (ReportLine& reportLine : table.lines) {
        QStringList cells;
        for (int c : kept)
            cells << reportLine.cells[c];
        reportLine.cells = cells;
    }
    table.columns = columns;
    return table;
}

struct RtfPageCase {
    const char* name;
    ReportTable (*table)();
    PageOrientation orientation;
    // Expected \paperw and \paperh keywords, which must be followed directly by both margins of
    // 680.
    QByteArray paper;
    // Paper width less both margins: the last cell edge must not pass it.
    int textWidth;
};

void PrintTo(const RtfPageCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class RtfPageTest : public testing::TestWithParam<RtfPageCase> {};

// The paper turns as the report's pages do, and the table fills its width with every heading
// on one line at a font no larger than the printed report's.
TEST_P(RtfPageTest, PaperFollowsTheOrientationAndTheTableItsWidth) {
    const RtfPageCase& c = GetParam();
    const ReportTable table = c.table();
    const QByteArray rtf = RtfReportWriter::write(table, c.orientation);
    // The paper keywords must come directly before the margins, and \landscape appears only for a
    // landscape report.
    EXPECT_TRUE(rtf.contains(c.paper + "\\margl680\\margr680"));
    EXPECT_EQ(rtf.contains("\\landscape"), c.orientation == PageOrientation::Landscape);

    // One \cellx per column. The last edge stays within the text width and falls short of it by
    // less than 15 per column.
    const QList<int> edges = cellEdges(rtf);
    ASSERT_EQ(edges.size(), table.columnCount());
    EXPECT_LE(edges.last(), c.textWidth);
    EXPECT_GT(edges.last(), c.textWidth - 15 * table.columnCount());
    // Takes the \fs size of the first left-aligned cell paragraph; 12 to 16 half-points is 6 to 8
    // points.
    const QRegularExpressionMatch size =
        QRegularExpression(u"\\\\intbl\\\\ql\\\\plain\\\\f0\\\\fs(\\d+) "_s)
            .match(QString::fromLatin1(rtf));
    ASSERT_TRUE(size.hasMatch());
    const int halfPoints = size.captured(1).toInt();
    EXPECT_LE(halfPoints, 16);
    EXPECT_GE(halfPoints, 12);
    // Each heading, bold at that size, fits between its cell's gaps.
    QFont bold = ReportFont(8, true);
    // Converts half-points to pixels at 96 per inch: fs16 is 8 points, and 8 x 96 / 72 = 10.67
    // rounds to 11.
    bold.setPixelSize(qRound(halfPoints / 2.0 * 96 / 72));
    ShapedTextCache texts;
    for (int col = 0; col < table.columnCount(); ++col) {
        const int left = col == 0 ? 0 : edges[col - 1];
        // The shaped width in pixels times 15 gives twips (1440 per inch / 96). It is compared
        // with the cell's span less 45 on each side.
        const double heading = texts.shaped(bold, table.columns[size_t(col)].heading).width;
        EXPECT_GE(edges[col] - left - 2 * 45, heading * 15) << col;
    }
}

// Portrait uses the six-column table on 11906 x 16838 paper, and landscape uses the
// seventeen-column table with width and height swapped.
INSTANTIATE_TEST_SUITE_P(
    Orientations, RtfPageTest,
    testing::Values(RtfPageCase{"Portrait", shortDeclaration, PageOrientation::Portrait,
                                "\\paperw11906\\paperh16838", 11906 - 2 * 680},
                    RtfPageCase{"Landscape", completeDeclaration, PageOrientation::Landscape,
                                "\\paperw16838\\paperh11906", 16838 - 2 * 680}),
    [](const testing::TestParamInfo<RtfPageCase>& info) { return std::string(info.param.name); });

}  // namespace
