/*
 * Tests the grid's appearance commands, which are reached through the "&Apariencia" submenu of the
 * context menu. The font dialog is replaced by a chooser that returns the test's chosen font and
 * colour, or cancels when none is set. The tests check the fonts and row heights the grids take,
 * the values stored under the grid's font key and the all-grids key, and what a grid opened later
 * reads back. They also cover that a stored size that is not a number is reported, that zoom keys
 * change nothing and that widths are re-measured.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "framework/grid/GridAppearance.h"
#include "framework/settings/Registry.h"
#include "tests/forms/FormsTesting.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

using fw::grid::GridAppearance;

namespace {

// The item reached through the captions of the context menu, submenus first.
QAction* menuItem(QMenu& menu, const QStringList& path) {
    // At each menu level the last action with the caption wins. A missing caption, or a non-final
    // item without a submenu, gives nullptr, as does an empty path.
    QMenu* level = &menu;
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : level->actions()) {
            if (action->text() == path[i])
                found = action;
        }
        if (!found)
            return nullptr;
        if (i == path.size() - 1)
            return found;
        level = found->menu();
        if (!level)
            return nullptr;
    }
    return nullptr;
}

void trigger(fw::grid::TOrderDBGrid& grid, const QStringList& path) {
    // The menu is built for column 0, and a path that cannot be found fails the test before
    // anything is triggered.
    QAction* item = menuItem(*grid.buildContextMenu(0), path);
    ASSERT_NE(item, nullptr) << path.join(u" > "_s).toStdString();
    item->trigger();
}

const QString kAppearance = u"&Apariencia"_s;

class GridAppearanceTest : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // The chooser records the font and colour it was offered. With no chosen font it answers
        // nullopt, as a cancelled dialog would; TearDown removes it.
        GridAppearance::SetFontChooser([this](const GridAppearance::StoredFont& current)
                                           -> std::optional<GridAppearance::StoredFont> {
            offered = current;
            if (!chosen)
                return std::nullopt;
            return GridAppearance::StoredFont{*chosen, chosenColour};
        });
    }
    void TearDown() override {
        GridAppearance::SetFontChooser({});
        GridFixture::TearDown();
    }
    std::optional<QFont> chosen;
    QColor chosenColour = Qt::black;
    // What the font dialog was opened with.
    std::optional<GridAppearance::StoredFont> offered;
};

}  // namespace

// With nothing stored, the grid uses MS Sans Serif 8 in black. Applying it makes the title font
// two points larger (8 to 10), as 9 gives 11 below.
TEST_F(GridAppearanceTest, WithoutAStoredFontTheDefaultsHold) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    const GridAppearance::StoredFont stored = GridAppearance(shown).LoadGridFont();
    EXPECT_EQ(stored.font.family(), u"MS Sans Serif"_s);
    EXPECT_EQ(stored.font.pointSize(), 8);
    EXPECT_EQ(stored.colour, QColor(Qt::black));
    GridAppearance(shown).ApplyGridFont();
    EXPECT_EQ(shown.column(0).titleFont.pointSize(), 10);
}

// A grid's own font overrides the all-grids font, and its italic choice is stored as Style "2"
// with Size "9". Restoring this grid falls back to the all-grids font, not the default.
TEST_F(GridAppearanceTest, AllGridsFontThenRestoringThisGridTakesTheAllGridsFont) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    chosen = QFont(u"DejaVu Serif"_s, 12);
    trigger(shown, {kAppearance, u"Fuente"_s, u"Asignar a todos los Grids"_s});
    chosen = QFont(u"DejaVu Sans Mono"_s, 9);
    chosen->setItalic(true);
    trigger(shown, {kAppearance, u"Fuente"_s, u"Asignar a este Grid"_s});
    EXPECT_EQ(shown.column(0).font.family(), u"DejaVu Sans Mono"_s);
    EXPECT_TRUE(shown.column(0).font.italic());
    EXPECT_EQ(shown.column(0).titleFont.pointSize(), 11);

    fw::util::Registry registry;
    ASSERT_TRUE(registry.openKeyReadOnly(GridAppearance::fontKey(u"FrTest"_s, u"ODBGClientes"_s)));
    EXPECT_EQ(registry.readString(u"Style"_s), u"2"_s);
    EXPECT_EQ(registry.readString(u"Size"_s), u"9"_s);

    trigger(shown, {kAppearance, u"Fuente"_s, u"Restablecer este Grid"_s});
    EXPECT_EQ(shown.column(0).font.family(), u"DejaVu Serif"_s);
    EXPECT_EQ(shown.column(0).font.pointSize(), 12);
    EXPECT_FALSE(shown.column(0).font.italic());

    // A grid shown later in another window takes the stored font before it first paints.
    closeWindow();
    fw::grid::TOrderDBGrid& again = openGrid(customerColumns());
    EXPECT_EQ(again.column(0).font.family(), u"DejaVu Serif"_s);
    trigger(again, {kAppearance, u"Fuente"_s, u"Restablecer todos los Grids"_s});
    EXPECT_EQ(again.column(0).font.family(), u"MS Sans Serif"_s);
}

// At 8 points the row heights are 14 for Compacto, 18 for Medio and 28 for Espaciado. Espaciado is
// the point size plus 20, which also gives 12 + 20 = 32 below.
TEST_F(GridAppearanceTest, LineSpacingSetsTheRowHeightOfEveryGridAndIsChecked) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    shown.setFont(QFont(u"MS Sans Serif"_s, 8));
    GridAppearance(shown).ApplyLineSpacing(GridAppearance::StoredLineSpacing());
    EXPECT_EQ(shown.verticalHeader()->defaultSectionSize(), 18);
    const struct {
        const char* caption;
        int height;
    } modes[] = {{"Compacto", 14}, {"Espaciado", 28}, {"Medio", 18}, {"Espaciado", 28}};
    for (const auto& mode : modes) {
        trigger(shown, {kAppearance, u"Interlineado"_s, QString::fromUtf8(mode.caption)});
        EXPECT_EQ(shown.verticalHeader()->defaultSectionSize(), mode.height) << mode.caption;
    }
    QAction* spaced =
        menuItem(*shown.buildContextMenu(0), {kAppearance, u"Interlineado"_s, u"Espaciado"_s});
    ASSERT_NE(spaced, nullptr);
    EXPECT_TRUE(spaced->isChecked());
    // A new grid reads the stored spacing; this one has the application's font.
    closeWindow();
    fw::grid::TOrderDBGrid& next = openGrid(customerColumns());
    EXPECT_EQ(next.verticalHeader()->defaultSectionSize(), QFontInfo(next.font()).pointSize() + 20);
}

// A non-numeric size produces exactly one message naming the stored value, and the stored family
// is not applied.
TEST_F(GridAppearanceTest, AStoredSizeThatIsNoNumberIsReportedAndTheLayoutKept) {
    test::ScopedResponder<> messages;
    fw::util::Registry registry;
    ASSERT_TRUE(registry.openKey(GridAppearance::fontKey(u"FrTest"_s, u"ODBGClientes"_s), true));
    registry.writeString(u"Name"_s, u"DejaVu Serif"_s);
    registry.writeString(u"Size"_s, u"grande"_s);
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(messages->requests[0].text.contains(u"grande"_s));
    EXPECT_NE(shown.column(0).font.family(), u"DejaVu Serif"_s);
}

// With nothing stored, the dialog is offered the grid's current font in black. The colour is
// stored red-first from the low byte, so blue 160 becomes 160 << 16.
TEST_F(GridAppearanceTest, TheFontDialogStartsFromTheGridsFontAndKeepsTheChosenColour) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    chosen = QFont(u"DejaVu Serif"_s, 11);
    chosenColour = QColor(0, 0, 160);
    // No font is stored yet: the grid shows the one it was laid out with.
    const QFont laidOut = shown.font();
    trigger(shown, {kAppearance, u"Fuente"_s, u"Asignar a este Grid"_s});
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->font.family(), laidOut.family());
    EXPECT_EQ(offered->font.pointSize(), laidOut.pointSize());
    EXPECT_EQ(offered->colour, QColor(Qt::black));
    EXPECT_EQ(shown.column(0).fontColor, chosenColour);
    fw::util::Registry registry;
    ASSERT_TRUE(registry.openKeyReadOnly(GridAppearance::fontKey(u"FrTest"_s, u"ODBGClientes"_s)));
    // Red in the low byte, as the store's other readers expect.
    EXPECT_EQ(registry.readString(u"Color"_s), QString::number(160 << 16));
    EXPECT_EQ(registry.readString(u"Name"_s), u"DejaVu Serif"_s);

    // The next choice starts from that font and colour; cancelling it changes nothing.
    chosen.reset();
    trigger(shown, {kAppearance, u"Fuente"_s, u"Asignar a todos los Grids"_s});
    EXPECT_EQ(offered->font.family(), u"DejaVu Serif"_s);
    EXPECT_EQ(offered->font.pointSize(), 11);
    EXPECT_EQ(offered->colour, QColor(0, 0, 160));
    // Cancelling writes nothing, so the all-grids key is still absent.
    EXPECT_FALSE(registry.openKeyReadOnly(GridAppearance::allGridsFontKey()));
}

// Saldo has no designed width, so after the font change it is measured again as its title width
// plus 14 for the sort arrow. Ciudad's fixed 150 is kept.
TEST_F(GridAppearanceTest, ABiggerFontMeasuresTheDefaultWidthsAgainButKeepsTheOthers) {
    // Saldo and Ciudad designed without a width; Ciudad then given one stored for the user.
    QList<fw::grid::TGridColumn> columns = customerColumns();
    columns[kSaldo].width = 0;
    columns[kCiudad].width = 0;
    fw::grid::TOrderDBGrid& shown = openGrid(columns);
    shown.setColumnWidthFixed(kCiudad, true);
    shown.setColumnWidth(kCiudad, 150);

    chosen = QFont(u"DejaVu Sans"_s, 14);
    trigger(shown, {kAppearance, u"Fuente"_s, u"Asignar a este Grid"_s});
    // The title in the new title font, with room for its sort arrow.
    const QFontMetrics title(shown.column(kSaldo).titleFont);
    EXPECT_GE(shown.columnWidth(kSaldo), title.horizontalAdvance(u"Saldo"_s) + 14);
    EXPECT_EQ(shown.indicatorImage(kSaldo), u"INDORD"_s);
    EXPECT_EQ(shown.columnWidth(kCiudad), 150);
}

TEST_F(GridAppearanceTest, TheRowHeightFollowsAFontChangeWithTheStoredSpacing) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    GridAppearance::StoreLineSpacing(GridAppearance::Spaced);
    shown.setFont(QFont(u"DejaVu Sans"_s, 12));
    EXPECT_EQ(shown.verticalHeader()->defaultSectionSize(), 32);
}

// Ctrl+Shift+Up and Down are consumed by the grid: neither font size changes, and the current row
// stays at 1.
TEST_F(GridAppearanceTest, FontZoomKeysAreTakenAndChangeNothingWhileZoomingIsOff) {
    fw::grid::TOrderDBGrid& shown = openGrid(customerColumns());
    shown.setCurrentIndex(shown.model()->index(1, 0));
    const int size = shown.font().pointSize();
    const int titleSize = shown.column(0).titleFont.pointSize();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(&shown, key, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown.font().pointSize(), size);
    EXPECT_EQ(shown.column(0).titleFont.pointSize(), titleSize);
    // The keys never reach the cells' own navigation either.
    EXPECT_EQ(shown.currentIndex().row(), 1);
}
