#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "framework/report/HtmlReportWriter.h"
#include "framework/report/RtfReportWriter.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

const QString GoldenDir = QStringLiteral(QUORVIAL_SOURCE_DIR "/tests/report/golden/");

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
    QByteArray (*write)(const ReportTable&);
    const char* goldenFile;
};

void PrintTo(const GoldenCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class ReportWriterGoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(ReportWriterGoldenTest, MatchesGoldenFileByteForByte) {
    QFile golden(GoldenDir + QString::fromLatin1(GetParam().goldenFile));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    const QByteArray actual = GetParam().write(declarationTable());
    EXPECT_EQ(actual.toStdString(), golden.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ReportWriterGoldenTest,
    testing::Values(GoldenCase{"Html", &HtmlReportWriter::write, "declaration.html"},
                    GoldenCase{"Rtf", &RtfReportWriter::write, "declaration.rtf"}),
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
    EXPECT_TRUE(html.contains(
        u"<tr class=\"detail\"><td class=\"left\">solo</td><td class=\"right\"></td></tr>"_s));
    EXPECT_TRUE(RtfReportWriter::write(table).contains(
        "\\pard\\intbl\\ql solo\\cell\n\\pard\\intbl\\qr \\cell\n\\row\n"));
}

// Another RTF reader gets every cell text back, accents and escaped characters included.
TEST(RtfReportWriterTest, UnrtfReadsBackEveryCell) {
    const QString unrtf = QStandardPaths::findExecutable(u"unrtf"_s);
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ReportTable table = declarationTable();
    QFile file(dir.filePath(u"declaracion.rtf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfReportWriter::write(table));
    file.close();

    QProcess process;
    process.start(unrtf, {u"--text"_s, file.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // unrtf's plain text keeps the document's code page; this table's characters are all in the
    // part of Windows-1252 that Latin-1 shares.
    const QString text = QString::fromLatin1(process.readAllStandardOutput());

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
