/*
 * Tests LayoutRoute::of from a table. The four destination flags and the installed applications
 * decide the exports and whether a preview is shown. The cases show a preview only when no
 * destination is set, Word falling back to Writer when only OpenOffice is installed, and Excel
 * kept when nothing is installed. They also show Calc turning into Excel when Excel is present but
 * OpenOffice is not, and Excel staying Excel when both are present.
 */
#include <gtest/gtest.h>

#include "framework/report/layouts/LayoutRoute.h"

using fw::report::InstalledOffice;
using fw::report::LayoutRoute;
using Export = fw::report::LayoutRoute::Export;

TEST(LayoutRoute, DestinationAndInstalledApplicationsChooseTheExports) {
    struct Case {
        const char* name;
        bool word, excel, writer, calc;
        InstalledOffice installed;
        bool preview;
        std::vector<Export> exports;
    };
    const Case cases[] = {
        {"no destination", false, false, false, false, {true, true, true}, true, {}},
        {"Word + Excel with both",
         true,
         true,
         false,
         false,
         {true, true, false},
         false,
         {Export::Word, Export::Excel}},
        {"Word with OpenOffice only",
         true,
         false,
         false,
         false,
         {false, false, true},
         false,
         {Export::Writer}},
        {"Excel with nothing installed", false, true, false, false, {}, false, {Export::Excel}},
        {"Writer + Calc with OpenOffice",
         false,
         false,
         true,
         true,
         {false, false, true},
         false,
         {Export::Writer, Export::Calc}},
        {"Calc with Excel but no OpenOffice",
         false,
         false,
         false,
         true,
         {false, true, false},
         false,
         {Export::Excel}},
        {"Excel with Excel and OpenOffice",
         false,
         true,
         false,
         false,
         {false, true, true},
         false,
         {Export::Excel}},
    };
    // Each expectation streams the case name, so a failure shows which row broke.
    for (const Case& c : cases) {
        const LayoutRoute route = LayoutRoute::of(c.word, c.excel, c.writer, c.calc, c.installed);
        EXPECT_EQ(route.preview, c.preview) << c.name;
        EXPECT_EQ(route.exports, c.exports) << c.name;
    }
}
