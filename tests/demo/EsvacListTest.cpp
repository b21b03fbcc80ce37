/*
 * Checks the product list the demo writes. The first test covers its Windows-1252 encoding, CRLF
 * endings, and the year and title header lines. The second covers the fifteen fields of each
 * product. Across three run sizes, the last tests the shares of listed products that match a
 * database article by name, match one under another name, or are not held at all. The fixture's
 * shared small demo serves the first two tests; the share test makes its own runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "framework/util/Windows1252.h"
#include "tests/demo/DemoDatabaseFile.h"
#include "tests/demo/DemoRun.h"
#include "tests/demo/SmallDemo.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace test {
namespace {

// Fifteen column names, the same count of fields each product line must have.
const QString kTitleLine =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;"
    "CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s;

// Positions in a product line's fields. Only the columns the tests read are named, so Contenido
// and Atc are pinned to their places.
enum Field { Cod, Fec, Declar, NumDef, Nombre, Laboratorio, CodNal, Contenido = 10, Atc = 14 };

using EsvacList = SmallDemo;

TEST_F(EsvacList, IsWindows1252WithCrLfAYearLineAndATitleLine) {
    const QByteArray bytes = readFile(listPath());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Together with the next check, this allows no bare LF and no bare CR, so each line break is a
    // CRLF pair.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    // Single bytes of the code page, not UTF-8: Ó, ñ and µ.
    for (const char byte : {'\xD3', '\xF1', '\xB5'})
        EXPECT_TRUE(bytes.contains(byte)) << int(static_cast<unsigned char>(byte));
    EXPECT_FALSE(bytes.contains("\xC3\x93"));

    const QString text = fw::util::Windows1252::decode(bytes);
    // Encoding the decoded text back to the same bytes shows that each byte maps to a code-page
    // character and back.
    EXPECT_EQ(fw::util::Windows1252::encode(text), bytes);
    const QStringList lines = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    // One year line, one title line, then one line per product. Skipping empty parts keeps the
    // final CRLF from adding a line.
    ASSERT_EQ(lines.size(), DemoRun::kListLines + 2);
    EXPECT_EQ(lines[0], u"$ANYO=%1"_s.arg(DemoRun::kYear));
    EXPECT_EQ(lines[1], kTitleLine);
}

TEST_F(EsvacList, GivesEveryProductFifteenPlausibleFields) {
    static const QRegularExpression sixDigits(u"^[0-9]{6}$"_s);
    QSet<QString> cods;
    bool apostrophe = false;
    bool overLongContent = false;
    // listProducts drops the lines that start with '$', leaving only products.
    for (const QStringList& fields : listProducts()) {
        ASSERT_EQ(fields.size(), 15) << fields.join(u';').toStdString();
        EXPECT_TRUE(sixDigits.match(fields[Cod]).hasMatch()) << fields[Cod].toStdString();
        EXPECT_TRUE(sixDigits.match(fields[CodNal]).hasMatch()) << fields[CodNal].toStdString();
        EXPECT_EQ(fields[Fec], QString::number(DemoRun::kYear));
        EXPECT_TRUE(fields[Atc].startsWith(u'Q')) << fields[Atc].toStdString();
        EXPECT_FALSE(fields[Nombre].trimmed().isEmpty());
        EXPECT_LE(fields[Nombre].size(), 70);
        // Every one of the fifteen fields must carry a value.
        for (const QString& field : fields)
            EXPECT_FALSE(field.isEmpty());
        cods.insert(fields[Cod]);
        // Over the whole list, at least one name or laboratory must contain an apostrophe; this is
        // checked once after the loop.
        apostrophe =
            apostrophe || fields[Nombre].contains(u'\'') || fields[Laboratorio].contains(u'\'');
        // Likewise, at least one content text longer than 35 characters must appear.
        overLongContent = overLongContent || fields[Contenido].size() > 35;
    }
    // COD values are unique: there are as many distinct codes as list lines.
    EXPECT_EQ(cods.size(), DemoRun::kListLines);
    EXPECT_TRUE(apostrophe);
    EXPECT_TRUE(overLongContent);
}

// The shares the list is built with, judged by the program's own rule.
struct ShareCase {
    // Each case sets how many articles the database gets and how many products the list gets.
    int articles;
    int listLines;
};

void PrintTo(const ShareCase& c, std::ostream* out) {
    *out << c.articles << " articles, " << c.listLines << " list lines";
}

class EsvacListShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(EsvacListShares, MatchTheArticlesAsAsked) {
    const ShareCase& c = GetParam();
    const QString folder = TestEnvironment::instance().makeFolder(u"shares"_s);
    // Small sale and receipt counts keep the run short, since only the article and list sizes
    // matter here.
    const DemoRun run =
        DemoRun::start({u"--out"_s, folder, u"--articles"_s, QString::number(c.articles),
                        u"--list-lines"_s, QString::number(c.listLines), u"--sale-lines-per-year"_s,
                        u"50"_s, u"--receipt-lines-per-year"_s, u"50"_s});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();

    const DemoDatabaseFile database(QDir(folder).filePath(u"Korvella.db"_s));
    ASSERT_TRUE(database.isOpen());
    const QList<QStringList> products = SmallDemo::listProducts(SmallDemo::listPath(folder));
    ASSERT_EQ(products.size(), c.listLines);

    int similar = 0;
    int different = 0;
    int notHeld = 0;
    QSet<QString> cods;
    QSet<QString> codes;
    for (const QStringList& fields : products) {
        cods.insert(fields[Cod]);
        codes.insert(fields[CodNal]);
        // Looks up the product's national code as an article id. A null result means the pharmacy
        // does not hold the product.
        const QVariant description = database.value(
            u"SELECT Descripcion FROM Articu WHERE IdArticu = '%1'"_s.arg(fields[CodNal]));
        if (description.isNull()) {
            ++notHeld;
            continue;
        }
        const QString& nombre = fields[Nombre];
        // Takes the first word of the list name. With no space, indexOf gives -1 and left(-1)
        // returns the whole name, so "AMOXIVET" stays "AMOXIVET".
        const QString firstWord = nombre.left(nombre.indexOf(u' '));
        // The product counts as alike when that first word appears, case included, in the
        // article's description.
        const bool resembles =
            !firstWord.isEmpty() && description.toString().contains(firstWord, Qt::CaseSensitive);
        ++(resembles ? similar : different);
    }
    const double lines = c.listLines;
    // The expected shares are 55% alike, 15% named differently and 30% not held, each within 5
    // points. With 200 lines, 100 to 120 alike passes.
    EXPECT_NEAR(similar / lines, 0.55, 0.05);
    EXPECT_NEAR(different / lines, 0.15, 0.05);
    EXPECT_NEAR(notHeld / lines, 0.30, 0.05);
    // COD stays unique even when national codes repeat.
    EXPECT_EQ(cods.size(), c.listLines);
    // A list longer than the products the articles leave room for repeats products.
    if (c.listLines > c.articles) {
        EXPECT_LT(codes.size(), c.listLines);
    }
}

// Only the 300-article, 1000-line case is longer than its articles, so it alone runs the repeat
// check.
INSTANTIATE_TEST_SUITE_P(Lists, EsvacListShares,
                         ::testing::Values(ShareCase{300, 200}, ShareCase{300, 1000},
                                           ShareCase{6000, 1200}),
                         [](const ::testing::TestParamInfo<ShareCase>& info) {
                             return "Articles" + std::to_string(info.param.articles) + "Lines" +
                                    std::to_string(info.param.listLines);
                         });

}  // namespace
}  // namespace test
