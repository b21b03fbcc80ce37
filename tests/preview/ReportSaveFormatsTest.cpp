/*
 * Checks the helpers behind the report's save dialog: turning a title into a usable file name, the
 * list of filters and which format each filter index picks, and adding a format's extension to a
 * name that has none.
 */
#include <gtest/gtest.h>

#include "framework/report/preview/ReportSaveFormats.h"
#include "tests/support/QtPrinters.h"

using fw::report::ReportSaveFormat;
using fw::report::ReportSaveFormats;
using namespace Qt::StringLiterals;

namespace {

struct SafeNameCase {
    QString title;
    QString expected;
};

class SafeFileNameTest : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(SafeFileNameTest, ReplacesOrDropsWhatAFileNameCannotHold) {
    EXPECT_EQ(ReportSaveFormats::SafeFileName(GetParam().title), GetParam().expected);
}

// Slashes, backslashes and bars become hyphens; asterisks, question marks, quotes and angle
// brackets are dropped; and a colon becomes a blank, so two spaces follow 2024 in the first case.
// Accented letters and ¿ are kept, and a title made only of dropped characters gives an empty
// name.
INSTANTIATE_TEST_SUITE_P(
    Titles, SafeFileNameTest,
    ::testing::Values(
        // A slash, a colon followed by a blank, an asterisk and a question mark.
        SafeNameCase{u"Ventas 2023/2024: total* ¿dudas?"_s, u"Ventas 2023-2024  total ¿dudas"_s},
        SafeNameCase{u"a\\b|c"_s, u"a-b-c"_s}, SafeNameCase{u"\"<Informe>\""_s, u"Informe"_s},
        SafeNameCase{u"Declaración de antibióticos"_s, u"Declaración de antibióticos"_s},
        SafeNameCase{u"*?"_s, QString()}, SafeNameCase{QString(), QString()}));

TEST(SaveFilters, ListTheFormatsInTheDialogsOrder) {
    // The order matters, because the position of a filter in this list is the index that
    // FormatOfFilter takes.
    EXPECT_EQ(ReportSaveFormats::SaveFilters(),
              QStringList({u"Fichero de QuickReport (*.QR)"_s, u"Documento PDF de Adobe (*.pdf)"_s,
                           u"Página WEB (*.html)"_s, u"Libro de Microsoft Office Excel (*.xlsx)"_s,
                           u"Formato RTF (*.rtf)"_s}));
    EXPECT_EQ(ReportSaveFormats::ReportFileFilter(), u"Fichero de QuickReport (*.QR)"_s);
}

TEST(SaveFilters, EachFilterChoosesItsFormatAndAnyOtherTheReportFile) {
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(0), ReportSaveFormat::ReportFile);
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(1), ReportSaveFormat::Pdf);
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(2), ReportSaveFormat::Html);
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(3), ReportSaveFormat::Excel);
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(4), ReportSaveFormat::Rtf);
    // Indexes outside 0 to 4, on either side, fall back to the report file format instead of
    // failing.
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(-1), ReportSaveFormat::ReportFile);
    EXPECT_EQ(ReportSaveFormats::FormatOfFilter(5), ReportSaveFormat::ReportFile);
}

TEST(SaveFilters, ANameWithoutExtensionGetsTheFormatsOne) {
    EXPECT_EQ(ReportSaveFormats::WithExtension(u"/tmp/informe"_s, ReportSaveFormat::Html),
              u"/tmp/informe.html"_s);
    // The report file's extension keeps its capitals, .QR, as in its filter.
    EXPECT_EQ(ReportSaveFormats::WithExtension(u"/tmp/informe"_s, ReportSaveFormat::ReportFile),
              u"/tmp/informe.QR"_s);
    // An existing extension is kept, even one that belongs to no save format.
    EXPECT_EQ(ReportSaveFormats::WithExtension(u"/tmp/informe.txt"_s, ReportSaveFormat::Pdf),
              u"/tmp/informe.txt"_s);
    // A dot in a folder name does not count as an extension.
    EXPECT_EQ(ReportSaveFormats::WithExtension(u"/tmp/v1.2/informe"_s, ReportSaveFormat::Rtf),
              u"/tmp/v1.2/informe.rtf"_s);
}

}  // namespace
