/*
 * Checks how OfficeDetection::Installed turns its answers (whether the suite starts, plus the
 * desktop entries for the word processor and the spreadsheet) into the word, excel and openOffice
 * flags. It also checks that OfficeApplications calls its detector lazily, and only once for all
 * copies.
 */
#include <gtest/gtest.h>

#include "framework/export/OfficeDetection.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

using fw::office::OfficeDetection;

TEST(OfficeDetection, LibreOfficeCountsOnceAsOpenOfficeAndNeverAsWordOrExcel) {
    const QString writer = u"libreoffice-writer.desktop"_s;
    const QString calc = u"libreoffice-calc.desktop"_s;
    const QString other = u"onlyoffice-desktopeditors.desktop"_s;
    // Each row is labelled with the desktop it describes, so a failing row can be identified.
    const struct {
        const char* desktop;
        OfficeDetection::Answers answers;
        bool word, excel, openOffice;
    } cases[] = {
        {"nothing", {false, {}, {}}, false, false, false},
        {"LibreOffice alone", {true, writer, calc}, false, false, true},
        {"LibreOffice that does not start", {false, writer, calc}, false, false, false},
        {"another suite alone", {false, other, other}, true, true, false},
        {"another suite beside LibreOffice", {true, other, other}, true, true, true},
        {"another word processor, LibreOffice for sheets", {true, other, calc}, true, false, true},
        {"another spreadsheet only", {false, {}, other}, false, true, false},
        {"the office launcher itself", {true, u"soffice.desktop"_s, {}}, false, false, true},
    };
    // In every row, openOffice follows the first answer, and word or excel is set only for an
    // entry outside the suite.
    for (const auto& c : cases) {
        const fw::report::InstalledOffice installed = OfficeDetection::Installed(c.answers);
        EXPECT_EQ(installed.word, c.word) << c.desktop;
        EXPECT_EQ(installed.excel, c.excel) << c.desktop;
        EXPECT_EQ(installed.openOffice, c.openOffice) << c.desktop;
    }
}

TEST(OfficeApplications, TheDetectorIsAskedOnceForAllCopies) {
    int asked = 0;
    const fw::report::OfficeApplications office(
        [&asked] {
            ++asked;
            fw::report::InstalledOffice installed;
            installed.openOffice = true;
            return installed;
        },
        {});
    // Building the object does not run the detector; installed() does.
    EXPECT_EQ(asked, 0);
    const fw::report::OfficeApplications copy = office;
    EXPECT_TRUE(copy.installed().openOffice);
    EXPECT_TRUE(office.installed().openOffice);
    // The copy and the original share one detection, so two queries call the detector once.
    EXPECT_EQ(asked, 1);
    // Applications known beforehand have nothing to find out.
    const fw::report::OfficeApplications known =
        fw::report::OfficeApplications::Known(fw::report::InstalledOffice{true, true, false});
    EXPECT_FALSE(known.installed().openOffice);
    EXPECT_TRUE(known.installed().word);
}
