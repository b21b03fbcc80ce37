/*
 * Checks the settings paths WindowSettingsKeys builds. These are the positions root, a screen
 * signature added as an extra level only when there are two or more screens, the mapping of splash
 * and login to the main window's name, and the column and splitter key formats.
 */
#include <gtest/gtest.h>

#include "framework/forms/window/WindowSettingsKeys.h"
#include "tests/support/QtPrinters.h"

using fw::forms::WindowSettingsKeys;
using namespace Qt::StringLiterals;

namespace {

TEST(WindowSettingsKeys, EachScreenArrangementHasItsOwnKeys) {
    const QList<QRect> one{QRect(0, 0, 1920, 1080)};
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(-1280, -24, 1280, 1024)};
    EXPECT_EQ(WindowSettingsKeys::PositionsRoot(),
              u"\\SoftWare\\Delmaro\\Korvella\\Settings\\Positions"_s);
    EXPECT_EQ(WindowSettingsKeys::MonitorSignature(one), QString());
    EXPECT_EQ(WindowSettingsKeys::MonitorSignature({}), QString());
    // Two screens give each screen's left, top, width and height in list order: L0T0W1920H1080
    // followed by L-1280T-24W1280H1024.
    EXPECT_EQ(WindowSettingsKeys::MonitorSignature(two), u"L0T0W1920H1080L-1280T-24W1280H1024"_s);
    // With one screen the signature is empty and the window name sits directly under the root.
    EXPECT_EQ(WindowSettingsKeys::WindowKey(u"FrQuorvial"_s, one),
              u"\\SoftWare\\Delmaro\\Korvella\\Settings\\Positions\\FrQuorvial"_s);
    EXPECT_EQ(WindowSettingsKeys::WindowKey(u"FrQuorvial"_s, two),
              u"\\SoftWare\\Delmaro\\Korvella\\Settings\\Positions\\"
              u"L0T0W1920H1080L-1280T-24W1280H1024\\FrQuorvial"_s);
    // The order of the screens is part of the arrangement.
    const QList<QRect> swapped{two[1], two[0]};
    EXPECT_NE(WindowSettingsKeys::WindowKey(u"FrQuorvial"_s, swapped),
              WindowSettingsKeys::WindowKey(u"FrQuorvial"_s, two));
}

TEST(WindowSettingsKeys, SplashAndLoginReadTheMainWindowsPlacement) {
    EXPECT_EQ(WindowSettingsKeys::PlacementName(u"FrSplash"_s), u"FrMain"_s);
    EXPECT_EQ(WindowSettingsKeys::PlacementName(u"FrLogin"_s), u"FrMain"_s);
    EXPECT_EQ(WindowSettingsKeys::PlacementName(u"FrQuorvial"_s), u"FrQuorvial"_s);
    // Column keys join Col_, the grid name and the column title with underscores.
    EXPECT_EQ(WindowSettingsKeys::ColumnKey(u"ODBGDetalle"_s, u"Código"_s),
              u"Col_ODBGDetalle_Código"_s);
    EXPECT_EQ(WindowSettingsKeys::SplitterKey(u"Panel7"_s), u"Spl_Panel7"_s);
}

}  // namespace
