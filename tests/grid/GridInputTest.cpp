/*
 * Drives a TOrderDBGrid with wheel turns, keys and mouse clicks and checks what each input does.
 * Wheel deltas move the current record. Keys and double clicks become commands sent to a
 * TGroupButtons bar, and other keys toggle the currency view or report a selection change. The
 * last tests check that sideways scrolling keeps whole columns flush left, and how column moving
 * is switched on and off. The GridInput fixture adds a button bar whose handlers log the command
 * kinds asked for and count general clicks, and it sends wheel events straight to the grid's
 * viewport.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "framework/controls/TGroupButtons.h"
#include "framework/grid/TOrderDBGrid.h"
#include "tests/grid/GridFixture.h"

using fw::controls::TGroupButtons;
using fw::controls::TNavigateBtnText;
using fw::grid::TOrderDBGrid;
using namespace Qt::StringLiterals;

namespace {

class GridInput : public test::GridFixture {
protected:
    // A button bar in the grid's window that records the commands asked of it.
    TGroupButtons& addButtons() {
        auto* buttons = new TGroupButtons(window.get());
        buttons->setConfirmDelete(false);
        for (TNavigateBtnText kind :
             {TNavigateBtnText::nbtInsert, TNavigateBtnText::nbtEdit, TNavigateBtnText::nbtDelete})
            buttons->setHandler(kind, [this, kind] { asked.push_back(kind); });
        // Counts every command the bar is asked for, whatever its kind.
        buttons->setOnGeneralClick([this](TNavigateBtnText) { ++generalClicks; });
        return *buttons;
    }
    void turnWheel(int delta) {
        const QPointF at(20, 20);
        // Only the vertical angle delta is set; 120 is one standard wheel notch, and a negative
        // value turns toward the user.
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    }

    std::vector<TNavigateBtnText> asked;
    int generalClicks = 0;
};

TEST_F(GridInput, WheelDeltasAccumulateToWholeSteps) {
    openGrid(customerColumns());
    struct Step {
        int delta;
        qsizetype record;
    };
    // Traced from record 0 at 120 per record, with negative deltas moving forward: -240 is two
    // steps, to 2; -60 is half a step and waits; another -60 completes it, to 3; +120 goes back to
    // 2; +360 asks for three back and stops at 0; -120 gives 1.
    const Step steps[] = {{-240, 2}, {-60, 2}, {-60, 3}, {120, 2}, {360, 0}, {-120, 1}};
    for (const Step& step : steps) {
        turnWheel(step.delta);
        EXPECT_EQ(query.dataset().recNo(), step.record) << step.delta;
        EXPECT_EQ(grid->currentIndex().row(), step.record) << step.delta;
    }
}

TEST_F(GridInput, KeysAskTheWindowsButtonBar) {
    openGrid(customerColumns());
    addButtons();
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    // Insert, Delete and Ctrl with either Return or the keypad Enter become insert, delete, edit
    // and edit, in that order.
    EXPECT_EQ(asked, std::vector<TNavigateBtnText>(
                         {TNavigateBtnText::nbtInsert, TNavigateBtnText::nbtDelete,
                          TNavigateBtnText::nbtEdit, TNavigateBtnText::nbtEdit}));
    // The general handler also runs once for each of the four commands.
    EXPECT_EQ(generalClicks, 4);
}

TEST_F(GridInput, AnAssociatedButtonBarWinsOverTheWindowsFirst) {
    openGrid(customerColumns());
    auto* first = new TGroupButtons(window.get());
    // This bar is the window's first, and this handler fails the test if it is ever asked.
    first->setHandler(TNavigateBtnText::nbtInsert, [] { ADD_FAILURE() << "wrong bar"; });
    TGroupButtons& chosen = addButtons();
    grid->setAssociatedButtons(&chosen);
    EXPECT_EQ(grid->AssociatedButtons(), &chosen);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(asked, std::vector<TNavigateBtnText>({TNavigateBtnText::nbtInsert}));
}

TEST_F(GridInput, KeysWithoutAButtonBarAreIgnored) {
    openGrid(customerColumns());
    EXPECT_EQ(grid->AssociatedButtons(), nullptr);
    QTest::keyClick(grid, Qt::Key_Insert);
    // With no bar to ask, Delete removes no record.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(query.dataset().recordCount(), 5);
}

TEST_F(GridInput, ADoubleClickEditsTheRecord) {
    openGrid(customerColumns());
    addButtons();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, kNombre));
    EXPECT_EQ(asked, std::vector<TNavigateBtnText>({TNavigateBtnText::nbtEdit}));
    EXPECT_EQ(generalClicks, 1);
    // A right double click is no request.
    QTest::mouseDClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(2, kNombre));
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(GridInput, ADoubleClickOnAnEmptyGridInserts) {
    openGrid(customerColumns(), true, baseSql() << u"where Saldo < 0"_s);
    ASSERT_TRUE(query.dataset().isEmpty());
    addButtons();
    // An empty dataset has no rows to click on; the space below the titles stands for one.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
    EXPECT_EQ(asked, std::vector<TNavigateBtnText>({TNavigateBtnText::nbtInsert}));
}

TEST_F(GridInput, F3TogglesTheCurrencyView) {
    openGrid(customerColumns());
    EXPECT_FALSE(grid->MonedaInversa());
    QTest::keyClick(grid, Qt::Key_F3);
    // Each F3 flips the flag, so a second press brings it back.
    EXPECT_TRUE(grid->MonedaInversa());
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_FALSE(grid->MonedaInversa());
}

TEST_F(GridInput, CtrlARaisesSelectionChanged) {
    openGrid(customerColumns());
    int changes = 0;
    QObject::connect(grid, &TOrderDBGrid::OnSelectionChanged, [&] { ++changes; });
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridInput, ScrollsSidewaysByWholeColumns) {
    openGrid(customerColumns());
    // At 200 wide the columns no longer fit, so there is a sideways range to scroll through.
    window->resize(200, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QScrollBar* sideways = grid->horizontalScrollBar();
    // The leftmost column shown starts at the grid's edge: no half column.
    ASSERT_GT(sideways->maximum(), 0);
    // Every value from 1 to the maximum is tried, and at each one the leftmost column is flush
    // with the viewport's edge.
    for (int step = 1; step <= sideways->maximum(); ++step) {
        sideways->setValue(step);
        EXPECT_EQ(grid->columnViewportPosition(grid->LeftCol()), 0) << step;
    }
    // setLeftCol scrolls so that the given column is flush left, both forward to Alta and back to
    // Nombre.
    grid->setLeftCol(kAlta);
    EXPECT_EQ(grid->LeftCol(), kAlta);
    EXPECT_EQ(grid->columnViewportPosition(kAlta), 0);
    grid->setLeftCol(kNombre);
    EXPECT_EQ(grid->LeftCol(), kNombre);
    EXPECT_EQ(grid->columnViewportPosition(kNombre), 0);
}

TEST_F(GridInput, ColumnMovingIsSwitchedOnWhenShownAndOffForgetsThePositions) {
    openGrid(customerColumns(), false);
    // Column moving stays off until the window is shown.
    EXPECT_FALSE(grid->columnMoving());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(grid->columnMoving());
    // Titles are dragged only with Alt held; the view's own dragging stays off.
    EXPECT_FALSE(grid->horizontalHeader()->sectionsMovable());
    for (int i = 0; i < grid->columnCount(); ++i)
        EXPECT_EQ(grid->states().at(i).initialPosition, i) << i;

    grid->MoveColumn(kNombre, kCiudad);
    // Moving Nombre to the end leaves its design position 0 at index 4, with the others shifted
    // down.
    EXPECT_EQ(grid->states().at(kCiudad).initialPosition, kNombre);

    // Once moving is switched off, the grid keeps no design positions: each one reads -1.
    grid->SetColumnMoving(false);
    EXPECT_FALSE(grid->columnMoving());
    for (int i = 0; i < grid->columnCount(); ++i)
        EXPECT_EQ(grid->states().at(i).initialPosition, -1) << i;
}

}  // namespace
