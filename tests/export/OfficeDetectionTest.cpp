#include <gtest/gtest.h>

#include "framework/export/OfficeDetection.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

using fw::office::OfficeDetection;

TEST(OfficeDetection, LibreOfficeCountsOnceAsOpenOfficeAndNeverAsWordOrExcel) {
    const QString writer = u"libreoffice-writer.desktop"_s;
    const QString calc = u"libreoffice-calc.desktop"_s;
    const QString other = u"onlyoffice-desktopeditors.desktop"_s;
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
    for (const auto& c : cases) {
        const fw::report::InstalledOffice installed = OfficeDetection::Installed(c.answers);
        EXPECT_EQ(installed.word, c.word) << c.desktop;
        EXPECT_EQ(installed.excel, c.excel) << c.desktop;
        EXPECT_EQ(installed.openOffice, c.openOffice) << c.desktop;
    }
}

TEST(OfficeDetection, TheReportLibraryAsksTheDetectorOnceUnlessTold) {
    int asked = 0;
    fw::report::OfficeApplications::setDetector([&asked] {
        ++asked;
        fw::report::InstalledOffice installed;
        installed.openOffice = true;
        return installed;
    });
    EXPECT_TRUE(fw::report::OfficeApplications::installed().openOffice);
    EXPECT_TRUE(fw::report::OfficeApplications::installed().openOffice);
    EXPECT_EQ(asked, 1);
    fw::report::OfficeApplications::setInstalled(fw::report::InstalledOffice{true, true, false});
    EXPECT_FALSE(fw::report::OfficeApplications::installed().openOffice);
    fw::report::OfficeApplications::setInstalled(std::nullopt);
    EXPECT_TRUE(fw::report::OfficeApplications::installed().openOffice);
    EXPECT_EQ(asked, 2);
    fw::report::OfficeApplications::setDetector(nullptr);
    EXPECT_FALSE(fw::report::OfficeApplications::installed().any());
}
