/*
 * Builds a list of 40 products with long names and makers, with sales and receipts, then runs the
 * built program headless to print a report to PDF. The run uses a fontconfig file that exposes one
 * font family. pdftotext -bbox reads every word back with its box. Each of the 21 font and report
 * combinations checks the embedded font, the page orientation, that every word lies inside 12 mm
 * margins, that every heading word is on every page, and that each product's figures appear. It
 * also checks that the total line holds both sums in column order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "tests/declaration/ProgramRun.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/PinnedFonts.h"
#include "tests/support/TestNeeds.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kProducts = 40;
// 12 mm, in the PDF's points.
constexpr double kMarginPoints = 12 / 25.4 * 72;

// Joined with ';' after $TITCOL= to form the list's title line, in the same order as the fields of
// each product line.
const QStringList kListTitles = {u"COD"_s,     u"FEC"_s,         u"DECLAR"_s,    u"NUMDEF"_s,
                                 u"NOMBRE"_s,  u"LABORATORIO"_s, u"CODNAL"_s,    u"FORFAR"_s,
                                 u"AFORFAR"_s, u"DISPOSITIVO"_s, u"CONTENIDO"_s, u"MATERIAL"_s,
                                 u"DOSIS"_s,   u"UNIDAD"_s,      u"ATC"_s};

const QStringList kShortHeadings = {u"Descripción"_s, u"Cod. Nacional"_s, u"Forma Farmac."_s,
                                    u"Laboratorio"_s, u"Entradas"_s,      u"Salidas"_s};
const QStringList kCompleteHeadings = {
    u"Código"_s,      u"Periodo"_s,       u"Declaración"_s,   u"Num. Def."_s,
    u"Descripción"_s, u"Cod. Nacional"_s, u"Forma Farmac."_s, u"A. Forma Farmac."_s,
    u"Laboratorio"_s, u"Dispositivo"_s,   u"Contenido"_s,     u"Material"_s,
    u"Dosis"_s,       u"Unidad"_s,        u"ATC"_s,           u"Entradas"_s,
    u"Salidas"_s};

// A whole number as the grid shows it: "." between thousands.
// The grid's own columns, all of them.
const QStringList kGridHeadings = [] {
    // The grid shows the complete report's columns plus two of its own.
    QStringList headings = kCompleteHeadings;
    headings << u"Desc. Korvella"_s << u"En Almacén"_s;
    return headings;
}();

// Inserts a dot every three digits from the right. For 3455260: at=4 gives "3455.260", then at=1
// gives "3.455.260".
QString grouped(int value) {
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}
// The same quantities SetUp records. Product 39 sold 10000 + 3917*39 = 162763, shown as "162.763",
// and received 200 + 13*39 = 707.
QString sold(int product) {
    return grouped(10000 + 3917 * product);
}
QString received(int product) {
    return grouped(200 + 13 * product);
}

struct Word {
    QString text;
    QRectF box;
};
// has matches a whole word exactly, not a piece of one.
struct PdfPage {
    QSizeF size;
    std::vector<Word> words;
    bool has(const QString& text) const {
        return std::any_of(words.begin(), words.end(),
                           [&](const Word& word) { return word.text == text; });
    }
};

// Every word of the PDF with its box, as pdftotext -bbox reads it.
std::vector<PdfPage> readWords(const QString& pdf) {
    // If pdftotext fails or times out, the output is empty, no pages come back, and the test stops
    // at ASSERT_FALSE(pages.empty()).
    QProcess process;
    process.start(test::FindProgram(u"pdftotext"_s), {u"-bbox"_s, pdf, u"-"_s});
    process.waitForFinished(60000);
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // pdftotext's XHTML gives each page's size and each word's corners in PDF points. A word
        // before any page element is skipped.
        if (xml.name() == u"page"_s) {
            pages.push_back(
                {QSizeF(a.value(u"width"_s).toDouble(), a.value(u"height"_s).toDouble()), {}});
        } else if (xml.name() == u"word"_s && !pages.empty()) {
            const QPointF topLeft(a.value(u"xMin"_s).toDouble(), a.value(u"yMin"_s).toDouble());
            const QPointF bottomRight(a.value(u"xMax"_s).toDouble(), a.value(u"yMax"_s).toDouble());
            pages.back().words.push_back({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

struct FontCase {
    const char* name;
    QString family;
    // How the family's faces are named inside a PDF.
    QString pdfName;
};

struct ReportCase {
    const char* name;
    QStringList options;
    QStringList headings;
    bool landscape;
    // Short names leave the short report on a portrait page.
    bool shortNames = false;
    // The layout that, run first, stores the report this case prints.
    QStringList storeFirst = {};
};

const FontCase kFonts[] = {
    {"DejaVuSans", u"DejaVu Sans"_s, u"DejaVuSans"_s},
    {"LiberationSans", u"Liberation Sans"_s, u"LiberationSans"_s},
    {"NimbusSans", u"Nimbus Sans"_s, u"NimbusSans"_s},
};

// "Short" expects landscape even without --horizontal because the default names are long.
// "ShortPortrait" uses short names and stays portrait. "StoredLayout" and "GridColumns" first save
// a layout under a name and then print with --layout and that name.
const ReportCase kReports[] = {
    {"ShortPortrait", {u"--informe"_s, u"abreviado"_s}, kShortHeadings, false, true},
    {"Short", {u"--informe"_s, u"abreviado"_s}, kShortHeadings, true},
    {"ShortLandscape", {u"--informe"_s, u"abreviado"_s, u"--horizontal"_s}, kShortHeadings, true},
    {"Complete", {u"--informe"_s, u"completo"_s}, kCompleteHeadings, true},
    {"CompleteGrouped",
     {u"--informe"_s, u"completo"_s, u"--ordenar"_s, u"Laboratorio"_s, u"--agrupar"_s,
      u"Laboratorio"_s},
     kCompleteHeadings,
     true},
    {"StoredLayout",
     {u"--informe"_s, u"completo"_s, u"--layout"_s, u"Anual"_s},
     kCompleteHeadings,
     true,
     false,
     {u"--informe"_s, u"completo"_s, u"--titulo"_s, u"Anual"_s, u"--guardar-layout"_s, u"Anual"_s}},
    {"GridColumns",
     {u"--layout"_s, u"Rejilla"_s},
     kGridHeadings,
     true,
     false,
     {u"--guardar-layout"_s, u"Rejilla"_s}},
};

using FitParam = std::tuple<FontCase, ReportCase>;

// The declaration of products with long names from laboratories with long names, as a real
// list has them, and six-figure totals: what needs the most room.
class ReportFit : public testing::TestWithParam<FitParam> {
protected:
    // Without pdftotext, or without the font family, the test is reported as missing a need and
    // does not run.
    void SetUp() override {
        if (test::FindProgram(u"pdftotext"_s).isEmpty())
            QUORVIAL_MISSING("pdftotext (poppler-utils)");
        QStringList list{u"$ANYO=2025"_s, u"$TITCOL="_s + kListTitles.join(u';')};
        const bool shortNames = std::get<1>(GetParam()).shortNames;
        for (int i = 0; i < kProducts; ++i) {
            const QString code = QString::number(700000 + i);
            const QString name =
                shortNames
                    ? u"AMOXIVET %1"_s.arg(100 + i)
                    : u"AMOXICILINA/ACIDO CLAVULANICO %1 MG SUSPENSION INYECTABLE BOVINO"_s.arg(
                          100 + i);
            // Every third product, i = 0, 3, 6…, gets the longer maker name unless names are
            // short.
            const QString maker = shortNames   ? u"Syva"_s
                                  : i % 3 == 0 ? u"LABORATORIOS VETERINARIOS DEL NORTE, S.A."_s
                                               : u"Laboratorios Syva, S.A.U."_s;
            // The first .arg(i + 1) fills both %1 slots (COD and NUMDEF), and the second .arg
            // fills %2 to %4.
            list << u"%1;2025;S;%1/ESP/VET;%2;%3;%4;Suspensión inyectable;SUSPINY;Vial "
                    "multidosis;250 ml;Vidrio tipo II;150;mg/ml;QJ01CR02"_s.arg(i + 1)
                        .arg(name, maker, code);
            pharmacy.addArticle(code, name);
            // The sale and receipt quantities are what sold() and received() rebuild. Both dates
            // fall before the --fecha 31/12/2025 given to the program.
            pharmacy.addSale(code, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 10000 + 3917 * i);
            pharmacy.addReceipt(code, QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 200 + 13 * i, 0);
        }
        listFile = pharmacy.writeListFile(u"lista.csv"_s, list);
        const FontCase& font = std::get<0>(GetParam());
        // Returns the path of a config that exposes only this family, or empty when the family is
        // not installed.
        fontConfig = test::PinnedFontConfig({font.family}, fontFolder.path());
        if (fontConfig.isEmpty())
            QUORVIAL_MISSING(font.family.toStdString());
    }

    // Runs the program with only `family` to draw with.
    test::ProgramRun run(const QStringList& options) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // FONTCONFIG_FILE makes the child see only the pinned family.
        environment.insert(u"FONTCONFIG_FILE"_s, fontConfig);
        process.setProcessEnvironment(environment);
        process.start(
            QString::fromUtf8(QUORVIAL_BINARY),
            QStringList{u"--headless"_s, u"--list"_s, listFile, u"--fecha"_s, u"31/12/2025"_s} +
                options);
        // On timeout the default ProgramRun is returned, and its exit code -1 fails the ASSERT.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    test::PharmacyFixture pharmacy;
    QString listFile;
    QTemporaryDir fontFolder;
    QString fontConfig;
};

TEST_P(ReportFit, EveryWordInsideThePrintableAreaHeadingsAndFiguresWholeTotalsRight) {
    const auto& [font, report] = GetParam();
    if (!report.storeFirst.isEmpty()) {
        const test::ProgramRun stored = run(report.storeFirst);
        ASSERT_EQ(stored.exitCode, 0) << stored.errors.toStdString();
    }
    const QString pdf = QDir(pharmacy.folder()).filePath(u"fit.pdf"_s);
    const test::ProgramRun printed =
        run(report.options +
            QStringList{u"--suma"_s, u"Entradas"_s, u"--suma"_s, u"Salidas"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.errors.toStdString();

    QProcess fonts;
    fonts.start(test::FindProgram(u"pdffonts"_s), {pdf});
    fonts.waitForFinished(30000);
    // pdffonts lists the PDF's fonts, so this checks that no other family was substituted.
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(font.pdfName))
        << "the PDF is not drawn in " << font.family.toStdString();

    const std::vector<PdfPage> pages = readWords(pdf);
    ASSERT_FALSE(pages.empty());
    std::vector<QString> everyWord;
    for (const PdfPage& page : pages) {
        EXPECT_EQ(page.size.width() > page.size.height(), report.landscape);
        const QRectF printable(kMarginPoints, kMarginPoints, page.size.width() - 2 * kMarginPoints,
                               page.size.height() - 2 * kMarginPoints);
        for (const Word& word : page.words) {
            // Half a point of slack absorbs rounding in pdftotext's boxes.
            EXPECT_TRUE(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                << word.text.toStdString() << " at " << word.box.left() << "," << word.box.top()
                << "-" << word.box.right() << "," << word.box.bottom();
            everyWord.push_back(word.text);
        }
        for (const QString& heading : report.headings) {
            // pdftotext reports one word per box, so "Cod. Nacional" must appear as "Cod." and
            // "Nacional".
            for (const QString& part : heading.split(u' '))
                EXPECT_TRUE(page.has(part)) << "heading " << heading.toStdString();
        }
    }
    const auto count = [&](const QString& text) {
        return std::count(everyWord.begin(), everyWord.end(), text);
    };
    int soldTotal = 0;
    int receivedTotal = 0;
    for (int i = 0; i < kProducts; ++i) {
        EXPECT_GE(count(sold(i)), 1) << sold(i).toStdString();
        EXPECT_GE(count(received(i)), 1) << received(i).toStdString();
        // Over i = 0..39 the index sums to 780, so sold totals 400000 + 3917*780 = 3455260 and
        // received totals 8000 + 13*780 = 18140.
        soldTotal += 10000 + 3917 * i;
        receivedTotal += 200 + 13 * i;
    }

    // The total line: "Total..." and, on its line, the sums of both columns, in their order.
    const PdfPage& last = pages.back();
    const auto total = std::find_if(last.words.begin(), last.words.end(),
                                    [](const Word& word) { return word.text == u"Total..."_s; });
    ASSERT_NE(total, last.words.end());
    std::vector<Word> line;
    for (const Word& word : last.words) {
        // Words whose vertical centres lie within 2 points of "Total..." are taken as its line.
        if (std::abs(word.box.center().y() - total->box.center().y()) < 2 &&
            word.text != total->text)
            line.push_back(word);
    }
    std::sort(line.begin(), line.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    // Exactly two figures must share the line: Entradas ("18.140") left of Salidas ("3.455.260").
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].text, grouped(receivedTotal));
    EXPECT_EQ(line[1].text, grouped(soldTotal));
}

// 3 fonts times 7 reports gives 21 tests, each named by joining the two case names, e.g.
// DejaVuSansShortPortrait.
INSTANTIATE_TEST_SUITE_P(FontsAndReports, ReportFit,
                         testing::Combine(testing::ValuesIn(kFonts), testing::ValuesIn(kReports)),
                         [](const testing::TestParamInfo<FitParam>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
