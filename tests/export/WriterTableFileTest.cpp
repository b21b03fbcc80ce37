#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QFont>
#include <QFontMetricsF>

#include "framework/export/libreoffice/WriterTableFile.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using fw::office::WriterTableFile;

namespace {

const QList<QStringList> kRows{
    {u"Código"_s, u"Descripción"_s, u"N"_s},
    {u"100041"_s, u"TILMICOSINA ARÁNZAZU 200 MG/G PREMEZCLA MEDICAMENTOSA"_s, u"1"_s},
    {u"104227"_s, u"AMOXICAN 150 MG/ML"_s, u"12"_s}};
constexpr double kPadding = 2.75;

QFont cellFont() {
    QFont font(u"DejaVu Serif"_s);
    font.setPointSizeF(12);
    return font;
}

// What a text asks for at 12 points, in points, padding included.
double needed(const QString& text) {
    QFont font = cellFont();
    font.setPixelSize(1200);
    return QFontMetricsF(font).horizontalAdvance(text) / 100 + 2 * kPadding;
}

}  // namespace

// Wide enough, each column gets its widest text; too narrow for that, each keeps at least its
// longest word and only the long texts wrap; narrower still, the words share what there is.
TEST(WriterTableFile, ColumnsGetWhatTheirTextsAskForAsFarAsTheTableAllows) {
    const WriterTableFile file(kRows, 3, 3, {});
    const double codeWidth = needed(u"100041"_s);
    const double wordWidth = needed(u"MEDICAMENTOSA"_s);
    const double descriptionWidth = needed(kRows[1][1]);
    const double numberWidth = needed(u"12"_s);
    const double wholeSum = codeWidth + descriptionWidth + numberWidth;

    struct Case {
        const char* name;
        double width;
    };
    for (const Case& c :
         {Case{"everything fits", wholeSum * 1.5},
          Case{"the description wraps", (codeWidth + wordWidth + numberWidth) * 1.2},
          Case{"words are cut", (codeWidth + wordWidth + numberWidth) * 0.5}}) {
        const QList<double> shares = file.columnShares(cellFont(), cellFont(), kPadding, c.width);
        ASSERT_EQ(shares.size(), 3) << c.name;
        EXPECT_NEAR(shares[0] + shares[1] + shares[2], 1.0, 1e-9) << c.name;
        if (c.width >= wholeSum) {
            EXPECT_NEAR(shares[0], codeWidth / wholeSum, 1e-6) << c.name;
        } else if (c.width >= codeWidth + wordWidth + numberWidth) {
            EXPECT_GE(shares[0] * c.width, codeWidth - 1e-6) << c.name;
            EXPECT_GE(shares[1] * c.width, wordWidth - 1e-6) << c.name;
            EXPECT_GE(shares[2] * c.width, numberWidth - 1e-6) << c.name;
            EXPECT_LT(shares[1] * c.width, descriptionWidth) << c.name;
        } else {
            EXPECT_NEAR(shares[0] / shares[1], codeWidth / wordWidth, 1e-6) << c.name;
        }
    }
}

// The markers are characters no cell holds; a report holding every candidate is refused
// rather than having its own characters removed.
TEST(WriterTableFile, MarkersAreCharactersNoCellHolds) {
    const WriterTableFile plain(kRows, 3, 3, {});
    const auto markers = plain.markers();
    EXPECT_NE(markers[0], markers[1]);
    EXPECT_NE(markers[1], markers[2]);
    QList<QStringList> withMarkers = kRows;
    withMarkers[2][1] = QString(markers[0]) + markers[1] + markers[2];
    const WriterTableFile avoiding(withMarkers, 3, 3, {});
    for (const QChar marker : avoiding.markers())
        EXPECT_FALSE(withMarkers[2][1].contains(marker));

    QString everything;
    for (char32_t code = 0x20; code < 0x2700; ++code)
        everything += QString::fromUcs4(&code, 1);
    EXPECT_THROW(WriterTableFile({{everything}}, 1, 1, {}), fw::Error);
}
