/*
 * Checks the text CurrencyDisplay gives a stored amount and the tint it reports, for combinations
 * of baseIsEuro, inversaBase and inversa. A default QColor in the table means no tint is expected.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QColor>

#include "framework/util/CurrencyDisplay.h"
#include "framework/util/GlobalSettings.h"

using fw::util::CurrencyDisplay;
using namespace Qt::StringLiterals;

namespace {

TEST(CurrencyDisplay, AmountsShowInTheCurrencyTheSwitchesChoose) {
    const QColor pesetas = fw::util::GlobalMoneda().pesetasTint;
    const QColor euros = fw::util::GlobalMoneda().eurosTint;
    struct Case {
        const char* name;
        bool baseIsEuro;
        bool inversaBase;
        bool inversa;
        QString stored;
        QString shown;
        QColor tint;
    };
    // Stored text has a comma decimal point and may carry dot grouping. Pesetas show with no
    // decimals, so 1234,5 becomes 1.235Pt, and euros show two decimals and a trailing €. Text that
    // is not a number gets the suffix unchanged, and empty text stays empty, though both still
    // report the pesetas tint.
    const Case cases[] = {
        {"euros as stored", true, false, false, u"1234,5"_s, u"1.234,50"_s, {}},
        {"euros in pesetas", true, false, true, u"1234,5"_s, u"205.404Pt"_s, pesetas},
        {"pesetas held by the grid", true, true, false, u"1234,5"_s, u"1.235Pt"_s, pesetas},
        {"those pesetas in euros", true, true, true, u"1.234,5"_s, u"7,42€"_s, euros},
        {"pesetas as base, as stored", false, false, false, u"1.234,5"_s, u"1.235"_s, {}},
        {"pesetas as base, in euros", false, false, true, u"166386"_s, u"1.000,00€"_s, euros},
        {"euros held by a pesetas grid", false, true, false, u"10"_s, u"10,00€"_s, euros},
        {"no number keeps its text", true, false, true, u"n/d"_s, u"n/dPt"_s, pesetas},
        {"empty stays empty", true, false, true, QString(), QString(), pesetas},
    };
    for (const Case& c : cases) {
        const CurrencyDisplay display(c.baseIsEuro, c.inversaBase, c.inversa);
        EXPECT_EQ(display.text(c.stored), c.shown) << c.name;
        EXPECT_EQ(display.tint(), c.tint) << c.name;
    }
}

}  // namespace
