/*
 * Drives the navigation button group through a real widget tree. The tests cover which buttons
 * exist, their captions, icons and tooltips, their positions and the panel size, and how each
 * command is reached by click, key, command code or context-menu action. GroupFixture registers a
 * handler for every kind that records it in ran, so each test checks exactly which commands ran
 * and in what order. ModalDialog puts the group in a QDialog to check that Aceptar and Cancelar
 * run their handlers before setting the dialog's result, and that closing the window runs Cancelar
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageStyle.h"
#include "tests/forms/FormsTesting.h"
#include "tests/support/ScopedResponder.h"

using namespace fw::controls;
using enum TNavigateBtnText;
using namespace Qt::StringLiterals;

namespace {

// The loops below cast indexes 0 to ButtonCount - 1 to TNavigateBtnText, one per kind.
constexpr int AllCount = TGroupButtons::ButtonCount;

// Every kind, for tests that need all shortcuts live.
TButtonSet AllButtons() {
    TButtonSet all;
    for (int index = 0; index < AllCount; ++index) {
        all.insert(static_cast<TNavigateBtnText>(index));
    }
    return all;
}

// A window with a group whose handlers note every command they run.
class GroupFixture : public ::testing::Test {
protected:
    // The group is parented to window, which owns it. The handlers capture kind by value, so each
    // reports its own command.
    GroupFixture() : group(new TGroupButtons(&window)) {
        for (int index = 0; index < AllCount; ++index) {
            const auto kind = static_cast<TNavigateBtnText>(index);
            group->setHandler(kind, [this, kind] { ran.push_back(kind); });
        }
    }

    QWidget window;
    TGroupButtons* group;
    std::vector<TNavigateBtnText> ran;
};

// Salir only recaptions the Cancelar button: the tooltip and F9 still belong to Cancelar, and a
// click and F9 each run it once. Vertical and 110 wide, the single 25-high button fills the 110 ×
// 25 panel.
TEST_F(GroupFixture, OneSalirButtonRunsCancelarFromF9AndFromAClick) {
    group->setVisibleButtons({nbtCancel});
    group->setButtonCaptions({u"Salir"_s});
    group->setButtonWidth(110);
    group->setOrientation(TSentido::tsVertical);
    window.show();

    QAbstractButton* salir = group->button(nbtCancel);
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->text(), u"Salir"_s);
    EXPECT_EQ(salir->geometry(), QRect(0, 0, 110, 25));
    EXPECT_EQ(salir->toolTip(), u"Cancelar ( F9 )"_s);
    EXPECT_EQ(group->size(), QSize(110, 25));
    EXPECT_EQ(group->button(nbtInsert), nullptr);

    // F9 reaches the shown Cancelar button, and handleKey reports the key as handled.
    EXPECT_TRUE(group->handleKey(Qt::Key_F9, Qt::NoModifier));
    QTest::mouseClick(salir, Qt::LeftButton);
    EXPECT_EQ(ran, (std::vector{nbtCancel, nbtCancel}));

    // The shortcut of a button not shown does nothing.
    EXPECT_FALSE(group->handleKey(Qt::Key_Insert, Qt::ControlModifier));
    EXPECT_EQ(ran.size(), 2u);
}

// origins and panel are the values at the base width of 75; the test shifts them by whatever
// growth the font needs.
struct LayoutCase {
    const char* name;
    TKindButton kind;
    TSentido orientation;
    TButtonSet visible;
    std::vector<QPoint> origins;
    QSize panel;
};

class GroupLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GroupLayout, PlacesButtonsWithTheirGapsAndSizesThePanelFromTheLast) {
    const LayoutCase& layout = GetParam();
    QWidget window;
    TGroupButtons group(&window);
    group.setKindButton(layout.kind);
    group.setOrientation(layout.orientation);
    group.setVisibleButtons(layout.visible);

    // The buttons share one width: 75, or what the widest caption needs in the test's font.
    int width = 75;
    // Every button shares one width. Speed buttons carry no caption, so only the text and mixed
    // kinds can widen past 75.
    for (const TNavigateBtnText kind : layout.visible) {
        ASSERT_NE(group.button(kind), nullptr);
        if (layout.kind != TKindButton::kbSpeed)
            width = std::max(width, group.button(kind)->sizeHint().width());
    }
    // Horizontally, each earlier button's growth pushes later ones right. With three buttons grown
    // by 10, the third moves from 162 to 182 and the panel from 237 to 267. Vertically only the
    // width grows.
    const int grown = width - 75;
    std::vector<QPoint> origins;
    std::vector<QPoint> expected;
    int index = 0;
    for (const TNavigateBtnText kind : layout.visible) {
        EXPECT_EQ(group.button(kind)->size(), QSize(width, 25));
        origins.push_back(group.button(kind)->pos());
        const QPoint designed = layout.origins.at(size_t(index));
        expected.push_back(layout.orientation == TSentido::tsHorizontal
                               ? designed + QPoint(index * grown, 0)
                               : designed);
        ++index;
    }
    EXPECT_EQ(origins, expected);
    // An empty group keeps its size of 0 × 0, with no growth applied.
    const QSize panel = layout.visible.empty() ? layout.panel
                        : layout.orientation == TSentido::tsHorizontal
                            ? layout.panel + QSize(int(layout.visible.size()) * grown, 0)
                            : layout.panel + QSize(grown, 0);
    EXPECT_EQ(group.size(), panel);
    // sizeHint must agree with the actual size, so layouts reserve the same space.
    EXPECT_EQ(group.sizeHint(), panel);
}

// Text and mixed buttons are 75 × 25 with a 6-pixel gap, so three across span 3·75 + 2·6 = 237 and
// three down 3·25 + 2·6 = 87. Speed buttons touch within a group, with an 8-pixel gap where a new
// group starts: Refrescar sits at 225 + 8 = 233 and the panel ends at 308. Vertically, Insert
// starts at 50 + 8 = 58, for a height of 83.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupLayout,
    ::testing::Values(LayoutCase{"TextHorizontal",
                                 TKindButton::kbText,
                                 TSentido::tsHorizontal,
                                 {nbtDelete, nbtPost, nbtCancel},
                                 {{0, 0}, {81, 0}, {162, 0}},
                                 {237, 25}},
                      LayoutCase{"TextVertical",
                                 TKindButton::kbText,
                                 TSentido::tsVertical,
                                 {nbtDelete, nbtPost, nbtCancel},
                                 {{0, 0}, {0, 31}, {0, 62}},
                                 {75, 87}},
                      LayoutCase{"MixedAcrossGroups",
                                 TKindButton::kbMixed,
                                 TSentido::tsHorizontal,
                                 {nbtFirst, nbtInsert, nbtRefresh},
                                 {{0, 0}, {81, 0}, {162, 0}},
                                 {237, 25}},
                      LayoutCase{"SpeedOneGroup",
                                 TKindButton::kbSpeed,
                                 TSentido::tsHorizontal,
                                 {nbtInsert, nbtEdit, nbtDelete},
                                 {{0, 0}, {75, 0}, {150, 0}},
                                 {225, 25}},
                      LayoutCase{"SpeedWithRefrescar",
                                 TKindButton::kbSpeed,
                                 TSentido::tsHorizontal,
                                 {nbtInsert, nbtEdit, nbtDelete, nbtRefresh},
                                 {{0, 0}, {75, 0}, {150, 0}, {233, 0}},
                                 {308, 25}},
                      LayoutCase{"SpeedVertical",
                                 TKindButton::kbSpeed,
                                 TSentido::tsVertical,
                                 {nbtNext, nbtLast, nbtInsert},
                                 {{0, 0}, {0, 25}, {0, 58}},
                                 {75, 83}},
                      LayoutCase{
                          "Nothing", TKindButton::kbText, TSentido::tsHorizontal, {}, {}, {0, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The default group shows Insert, Edit and Delete. A caption list replaces captions from the first
// shown button on and leaves the rest at their defaults. Mixed adds icons and keeps the captions.
// Speed turns the buttons into auto-raised tool buttons with an icon and a tooltip but no text.
TEST_F(GroupFixture, KindsCaptionsAndImagesFollowTheSettings) {
    EXPECT_EQ(group->VisibleButtons(), (TButtonSet{nbtInsert, nbtEdit, nbtDelete}));
    group->setButtonCaptions({u"Alta"_s});
    EXPECT_EQ(group->button(nbtInsert)->text(), u"Alta"_s);
    EXPECT_EQ(group->button(nbtEdit)->text(), u"&Editar"_s);
    EXPECT_EQ(group->button(nbtDelete)->text(), u"&Borrar"_s);
    EXPECT_TRUE(group->button(nbtInsert)->icon().isNull());

    group->setKindButton(TKindButton::kbMixed);
    EXPECT_EQ(group->button(nbtInsert)->text(), u"Alta"_s);
    EXPECT_FALSE(group->button(nbtInsert)->icon().isNull());
    // A forced-disabled button keeps its place in the layout: the vertical panel stays three
    // buttons high, at 87.
    group->setForcedDisabled(nbtEdit, true);
    EXPECT_EQ(group->grab().size(),
              QSize(std::max(75, group->button(nbtInsert)->sizeHint().width()), 87));

    group->setKindButton(TKindButton::kbSpeed);
    auto* speed = qobject_cast<QToolButton*>(group->button(nbtEdit));
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->autoRaise());
    EXPECT_TRUE(speed->text().isEmpty());
    EXPECT_FALSE(speed->icon().isNull());
    EXPECT_EQ(speed->toolTip(), u"Editar registro ( Ctrl + F2 )"_s);
    // Three speed buttons stacked with no gap give 75 × 75.
    EXPECT_EQ(group->grab().size(), QSize(75, 75));
}

// The Insert handler rebuilds the buttons from inside Insert's own click. Afterwards Insert's
// button is gone and the new Cancelar is shown.
TEST_F(GroupFixture, AHandlerMayRebuildTheGroupFromItsOwnClick) {
    window.show();
    group->setHandler(nbtInsert, [this] { group->setVisibleButtons({nbtCancel}); });
    QTest::mouseClick(group->button(nbtInsert), Qt::LeftButton);
    EXPECT_EQ(group->button(nbtInsert), nullptr);
    ASSERT_NE(group->button(nbtCancel), nullptr);
    EXPECT_TRUE(group->button(nbtCancel)->isVisible());
}

// PerformButton asks for confirmation before Delete, and a No answer returns false and runs
// nothing. The question text comes from FormCaptions()[2], so changing that entry changes the
// prompt. With confirmation off, Delete runs without a new request.
TEST_F(GroupFixture, DeleteAsksFirstAndNoKeepsTheRecord) {
    test::ScopedResponder<> recorder;
    recorder->queueBoxAnswer(fw::forms::MessageAnswer::No);
    EXPECT_FALSE(group->PerformButton(nbtDelete));
    EXPECT_TRUE(ran.empty());
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].title, u"Confirmación"_s);
    EXPECT_EQ(recorder->requests[0].text, u"¿ Desea Borrar este registro ?"_s);

    group->FormCaptions()[2] = u"¿ Borrar la línea ?"_s;
    recorder->queueBoxAnswer(fw::forms::MessageAnswer::Yes);
    EXPECT_TRUE(group->PerformButton(nbtDelete));
    EXPECT_EQ(ran, std::vector{nbtDelete});
    EXPECT_EQ(recorder->requests.back().text, u"¿ Borrar la línea ?"_s);

    group->setConfirmDelete(false);
    EXPECT_TRUE(group->PerformButton(nbtDelete));
    EXPECT_EQ(ran.size(), 2u);
    // Still two requests: the third delete asked nothing.
    EXPECT_EQ(recorder->requests.size(), 2u);
}

// The general-click callback fires before the handler. The handler runs under a wait cursor that
// is removed afterwards. 5 is nbtEdit's numeric value, the same as its tag in the context menu.
TEST_F(GroupFixture, GeneralClickComesFirstAndForcedDisabledStopsTheCommand) {
    std::vector<QString> events;
    group->setOnGeneralClick([&](TNavigateBtnText kind) {
        events.push_back(u"general %1"_s.arg(static_cast<int>(kind)));
    });
    group->setHandler(nbtEdit, [&] {
        events.push_back(u"editar"_s);
        // The hour-glass shows while the command runs.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        events.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor ? u"espera"_s
                                                                                : u"sin espera"_s);
    });
    EXPECT_TRUE(group->PerformButton(nbtEdit));
    EXPECT_EQ(events, (std::vector{u"general 5"_s, u"editar"_s, u"espera"_s}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Forcing a button disabled disables its widget. RunCommand and the Ctrl+F2 shortcut both
    // refuse the command, so events stays at three, with no general click either.
    group->setForcedDisabled(nbtEdit, true);
    EXPECT_FALSE(group->button(nbtEdit)->isEnabled());
    EXPECT_FALSE(group->RunCommand(nbtEdit, false));
    EXPECT_FALSE(group->handleKey(Qt::Key_F2, Qt::ControlModifier));
    EXPECT_EQ(events.size(), 3u);

    // The switch outlives a rebuild of the buttons.
    group->setButtonWidth(90);
    EXPECT_FALSE(group->button(nbtEdit)->isEnabled());
    group->setForcedDisabled(nbtEdit, false);
    EXPECT_TRUE(group->button(nbtEdit)->isEnabled());

    // A command without a handler, outside a dialog, is not handled.
    group->setHandler(nbtRefresh, nullptr);
    EXPECT_FALSE(group->RunCommand(nbtRefresh, false));
}

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    TNavigateBtnText kind;
};

TEST_F(GroupFixture, KeyboardTableRunsItsCommands) {
    group->setVisibleButtons(AllButtons());
    // All kinds are shown, so every shortcut is live. The keypad modifier is ignored for
    // Ctrl+Right, and F10 alone is Aceptar while Ctrl+F10 is Aplicar.
    const KeyCase cases[] = {
        {Qt::Key_Left, Qt::ControlModifier, nbtPrior},
        {Qt::Key_Right, Qt::ControlModifier, nbtNext},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, nbtFirst},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, nbtLast},
        {Qt::Key_Right, Qt::ControlModifier | Qt::KeypadModifier, nbtNext},
        {Qt::Key_Insert, Qt::ControlModifier, nbtInsert},
        {Qt::Key_F2, Qt::ControlModifier, nbtEdit},
        {Qt::Key_Delete, Qt::ControlModifier, nbtDelete},
        {Qt::Key_R, Qt::ControlModifier, nbtRefresh},
        {Qt::Key_F10, Qt::ControlModifier, nbtApply},
        {Qt::Key_F10, Qt::NoModifier, nbtPost},
        {Qt::Key_F9, Qt::NoModifier, nbtCancel},
    };
    // Off, so Ctrl+Delete runs without a message box.
    group->setConfirmDelete(false);
    for (const KeyCase& entry : cases) {
        ran.clear();
        EXPECT_TRUE(group->handleKey(entry.key, entry.modifiers)) << entry.key;
        EXPECT_EQ(ran, std::vector{entry.kind}) << entry.key;
    }

    ran.clear();
    // Keys that lack the required modifier or carry an extra one are not handled; the kind column
    // is unused here.
    const KeyCase ignored[] = {
        {Qt::Key_Left, Qt::NoModifier, nbtPrior},     {Qt::Key_F9, Qt::ShiftModifier, nbtCancel},
        {Qt::Key_F9, Qt::ControlModifier, nbtCancel}, {Qt::Key_R, Qt::NoModifier, nbtRefresh},
        {Qt::Key_F2, Qt::NoModifier, nbtEdit},
    };
    for (const KeyCase& entry : ignored) {
        EXPECT_FALSE(group->handleKey(entry.key, entry.modifiers)) << entry.key;
    }
    EXPECT_TRUE(ran.empty());
}

// Codes 1001 to 1011, 1014 and 1015 run their commands. 1013 goes to the toolbar callback instead
// of a handler. 1000, 1012, 1016, 1017 and 0 are refused.
TEST_F(GroupFixture, CommandCodesRunTheirCommands) {
    group->setConfirmDelete(false);
    int toolBar = 0;
    group->setOnToolBar([&] { ++toolBar; });
    const std::pair<int, TNavigateBtnText> codes[] = {
        {1001, nbtInsert},  {1002, nbtEdit},  {1003, nbtDelete}, {1004, nbtPost}, {1005, nbtPro},
        {1006, nbtCancel},  {1007, nbtFirst}, {1008, nbtPrior},  {1009, nbtNext}, {1010, nbtLast},
        {1011, nbtRefresh}, {1014, nbtEst},   {1015, nbtFil},
    };
    for (const auto& [code, kind] : codes) {
        ran.clear();
        EXPECT_TRUE(group->handleCommand(code)) << code;
        EXPECT_EQ(ran, std::vector{kind}) << code;
    }
    ran.clear();
    EXPECT_TRUE(group->handleCommand(1013));
    EXPECT_EQ(toolBar, 1);
    for (const int code : {1000, 1012, 1016, 1017, 0}) {
        EXPECT_FALSE(group->handleCommand(code)) << code;
    }
    EXPECT_TRUE(ran.empty());
}

// The menu lists all fourteen commands in a fixed order, with separators between groups, whatever
// buttons are shown. Only the shown ones are enabled.
TEST_F(GroupFixture, ContextMenuListsEveryCommandAndEnablesTheShownOnes) {
    const QList<QAction*> actions = group->contextMenu()->actions();
    QStringList layout;
    for (const QAction* action : actions) {
        layout << (action->isSeparator() ? u"-"_s : action->text());
    }
    EXPECT_EQ(layout,
              (QStringList{u"&Primer registro"_s, u"Registro a&nterior"_s, u"Registro &siguiente"_s,
                           u"&Último registro"_s, u"-"_s, u"&Nuevo registro"_s,
                           u"&Editar registro"_s, u"&Borrar registro"_s, u"-"_s, u"Actualizar"_s,
                           u"-"_s, u"Aplicar cambios"_s, u"&Aceptar"_s, u"&Cancelar"_s, u"-"_s,
                           u"&Gráfico"_s, u"&Filtro"_s, u"&Propiedades"_s}));

    // Each non-separator action carries its position among the commands as data, counting from 0
    // and skipping separators. The lambda checks this while collecting the enabled ones.
    auto enabledTags = [&] {
        std::vector<int> tags;
        int index = 0;
        for (const QAction* action : actions) {
            if (!action->isSeparator()) {
                EXPECT_EQ(action->data().toInt(), index++);
                if (action->isEnabled()) {
                    tags.push_back(action->data().toInt());
                }
            }
        }
        return tags;
    };
    // The default Insert, Edit and Delete are commands 4, 5 and 6.
    EXPECT_EQ(enabledTags(), (std::vector{4, 5, 6}));

    group->setVisibleButtons({nbtRefresh, nbtCancel});
    EXPECT_EQ(enabledTags(), (std::vector{7, 10}));

    std::vector<TNavigateBtnText> general;
    group->setOnGeneralClick([&](TNavigateBtnText kind) { general.push_back(kind); });
    // Index 9 counts separators: actions 0 to 3, separator 4, actions 5 to 7, separator 8, so 9 is
    // Actualizar. Triggering it goes through the general click and then the handler.
    actions[9]->trigger();
    EXPECT_EQ(general, std::vector{nbtRefresh});
    EXPECT_EQ(ran, std::vector{nbtRefresh});
}

// A dialog with Aceptar and Cancelar whose handlers note the dialog's result when they run.
class ModalDialog : public ::testing::Test {
protected:
    // The dialog starts with result -1, so each handler records whether the result was already set
    // when it ran.
    ModalDialog() : group(new TGroupButtons(&dialog)) {
        group->setOrientation(TSentido::tsHorizontal);
        group->setVisibleButtons({nbtPost, nbtCancel});
        group->setHandler(nbtPost, [this] { aceptar.push_back(dialog.result()); });
        group->setHandler(nbtCancel, [this] { cancelar.push_back(dialog.result()); });
        dialog.setResult(-1);
        dialog.show();
    }

    QDialog dialog;
    TGroupButtons* group;
    std::vector<int> aceptar;
    std::vector<int> cancelar;
};

TEST_F(ModalDialog, AceptarSetsTheResultAfterItsHandlerRan) {
    EXPECT_TRUE(qobject_cast<QPushButton*>(group->button(nbtPost))->isDefault());
    QTest::mouseClick(group->button(nbtPost), Qt::LeftButton);
    // The handler saw -1, so the group sets Accepted only after running it, and then hides the
    // dialog.
    EXPECT_EQ(aceptar, std::vector{-1});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(cancelar.empty());
}

// Return reaches Aceptar as the default button, and F10 takes the same command through handleKey.
// Each ran the handler once.
TEST_F(ModalDialog, EnterAndF10Accept) {
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.setResult(-1);
    dialog.show();
    EXPECT_TRUE(group->handleKey(Qt::Key_F10, Qt::NoModifier));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(aceptar.size(), 2u);
    EXPECT_TRUE(cancelar.empty());
}

// A forced-disabled Aceptar stops both Return and F10: the result stays -1, the dialog stays open
// and the handler never runs.
TEST_F(ModalDialog, ForcedDisabledAceptarNeitherAcceptsNorRuns) {
    group->setForcedDisabled(nbtPost, true);
    // Enter on a focused Cancelar would press it.
    group->button(nbtCancel)->clearFocus();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(group->handleKey(Qt::Key_F10, Qt::NoModifier));
    EXPECT_EQ(dialog.result(), -1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(aceptar.empty());
}

// A click, Escape and the close box each run Cancelar exactly once and leave the result Rejected.
// Each handler saw -1, so the result is set after it.
TEST_F(ModalDialog, CancelarEscapeAndTheCloseBoxEachRunCancelarOnce) {
    QTest::mouseClick(group->button(nbtCancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cancelar.size(), 1u);

    dialog.setResult(-1);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(cancelar.size(), 2u);

    dialog.setResult(-1);
    dialog.show();
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(cancelar, (std::vector{-1, -1, -1}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(aceptar.empty());
}

// With modal off, Aceptar is not the default button, and neither click touches the result or hides
// the dialog. After both clicks and the close, Cancelar's handler has run once in all.
TEST_F(ModalDialog, WithoutModalTheGroupLeavesTheResultAlone) {
    group->setModal(false);
    EXPECT_FALSE(qobject_cast<QPushButton*>(group->button(nbtPost))->isDefault());
    QTest::mouseClick(group->button(nbtPost), Qt::LeftButton);
    QTest::mouseClick(group->button(nbtCancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), -1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(cancelar.size(), 1u);
}

// Closing the window runs Cancelar. When Cancelar's own handler closes the window, that close does
// not run it again. After releaseCloseEvent, the group no longer acts on the close.
TEST_F(GroupFixture, ClosingTheWindowRunsCancelarUnlessTheWindowTookItsCloseBack) {
    group->setVisibleButtons({nbtCancel});
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(ran, std::vector{nbtCancel});

    // A Cancelar that closes its window runs once, not again from the close.
    ran.clear();
    window.show();
    group->setHandler(nbtCancel, [this] {
        ran.push_back(nbtCancel);
        window.close();
    });
    QTest::mouseClick(group->button(nbtCancel), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ran, std::vector{nbtCancel});

    ran.clear();
    window.show();
    group->releaseCloseEvent();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(ran.empty());
}

}  // namespace
