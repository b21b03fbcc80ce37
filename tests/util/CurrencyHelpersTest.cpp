/*
 * Checks rounding to a number of decimals, peseta and euro conversion, and RoundBaseCurrency,
 * which follows the base currency in the global money settings.
 */
#include <gtest/gtest.h>

#include <array>

#include "framework/util/CurrencyHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace fw::util;

namespace {

struct RoundCase {
    int decimals;
    double amount;
    double expected;
};

TEST(CurrencyHelpers, RoundDecimalsHalvesAwayFromZero) {
    // Halves go away from zero on both signs: 2.5 gives 3 and -2.5 gives -3. 1.005 and 2.675,
    // which doubles hold just below the half, must still round up as their decimal text reads.
    const std::array cases = {
        RoundCase{2, 1.005, 1.01},
        RoundCase{0, -2.5, -3},
        RoundCase{0, 2.5, 3},
        RoundCase{0, 2.4999, 2},
        RoundCase{2, -1.005, -1.01},
        RoundCase{2, 2.675, 2.68},
        RoundCase{2, 1.004, 1.0},
        RoundCase{1, 0.05, 0.1},
        RoundCase{3, 1.0005, 1.001},
        RoundCase{2, 0.0, 0.0},
        RoundCase{2, 123456.785, 123456.79},
        // Beyond the four-decimal arithmetic: scaled and truncated.
        RoundCase{2, 12345678901.234, 12345678901.23},
        RoundCase{0, -1e13 - 0.5, -1e13 - 1},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.decimals, c.amount), c.expected)
            << c.decimals << " " << c.amount;
}

// 166.386 pesetas make exactly one euro. 1000 pesetas and 6.01 euros convert both ways, and -1
// euro gives -166, so the peseta result is whole.
TEST(CurrencyHelpers, ConvertsBetweenPesetasAndEuros) {
    EXPECT_DOUBLE_EQ(ToEuros(1000), 6.01);
    EXPECT_DOUBLE_EQ(ToPesetas(6.01), 1000);
    EXPECT_DOUBLE_EQ(ToEuros(166.386), 1.0);
    EXPECT_DOUBLE_EQ(ToPesetas(-1.0), -166);
}

TEST(CurrencyHelpers, RoundBaseCurrencyUsesTheBaseCurrencyDecimals) {
    test::ScopedGlobalSettings settings;
    // With the default euro base 10.555 rounds to two decimals, 10.56. With baseIsEuro false the
    // base is pesetas, and 10.5 rounds to a whole 11.
    EXPECT_DOUBLE_EQ(RoundBaseCurrency(10.555), 10.56);
    GlobalMoneda().baseIsEuro = false;
    EXPECT_DOUBLE_EQ(RoundBaseCurrency(10.5), 11);
}

}  // namespace
