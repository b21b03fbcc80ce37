/*
 * Exercises the grid's type-to-search. Keys typed on a focused cell build a text in a floating box
 * over the column title; after the pause in searchDelayMs the box closes and the text becomes a
 * filter on the query. The tests check editing keys, criteria combined across columns, undo
 * through the context menu, F5, refused fields, the numeric range dialog, and keys typed before
 * the grid existed. Beeps go to a counting sound helper and messages to a recording responder, and
 * dialogs are answered by a timer that polls the top-level windows.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/controls/TCEdit.h"
#include "framework/forms/dialogs/SoundHelper.h"
#include "framework/forms/dialogs/TFrSelNumeros.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/grid/GridSearch.h"
#include "framework/grid/TFormFlotante.h"
#include "framework/util/GlobalSettings.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

namespace {

class CountedBeeps final : public fw::forms::SoundHelper {
public:
    explicit CountedBeeps(int& count) : m_count(count) {}
    // Counts each default sound instead of playing it.
    void playDefault() override { ++m_count; }

private:
    int& m_count;
};

// Runs the action once on the first visible window of that kind, as the user would answer it.
template <typename Window>
class WindowAnswer {
public:
    explicit WindowAnswer(std::function<void(Window&)> action) : m_action(std::move(action)) {
        // Polls the top-level widgets every 20 ms. The timer stops before the action runs, so the
        // action runs once even if the window stays open; answered lets a test wait for it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<Window*>(shown);
                if (window && window->isVisible()) {
                    m_timer.stop();
                    ++answered;
                    m_action(*window);
                    return;
                }
            }
        });
        m_timer.start(20);
    }
    int answered = 0;

private:
    std::function<void(Window&)> m_action;
    QTimer m_timer;
};

// Characters as the keyboard delivers them, accented letters included.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Key code 0 with only the text, so any character, accented ones included, arrives as
        // typed text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

void pressAceptar(QWidget& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // The & mnemonic is removed before the caption is compared.
        if (button->text().remove(QLatin1Char('&')) == u"Aceptar"_s) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no Aceptar button";
}

// The customers' grid, shown and focused on a cell of the name column, with a short search
// pause; beeps and messages are counted.
class GridSearchTest : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // A 60 ms pause lets searches be applied quickly in the tests that wait for them.
        fw::util::GlobalMiscelanea().searchDelayMs = 60;
        fw::forms::SetSoundHelper(std::make_unique<CountedBeeps>(beeps));
    }
    void TearDown() override {
        fw::forms::SetSoundHelper(nullptr);
        GridFixture::TearDown();
    }

    void focusOn(int column) {
        QApplication::setActiveWindow(window.get());
        grid->setFocus();
        // With rows, the first cell of the column becomes current; an empty grid is clicked 10
        // pixels down in the middle of the column.
        if (grid->model()->rowCount() > 0)
            grid->setCurrentIndex(grid->model()->index(0, column));
        else
            QTest::mouseClick(
                grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                QPoint(grid->columnViewportPosition(column) + grid->columnWidth(column) / 2, 10));
        ASSERT_TRUE(QTest::qWaitFor([this] { return grid->hasFocus(); }));
    }
    // Types the text on the current column and waits for the search to be applied.
    void typeAndWait(const QString& text) {
        typeText(grid, text);
        // The search counts as applied once the box is gone; the wait gives up after three
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !grid->search().searchBox(); }, 3000));
    }
    fw::grid::TFormFlotante* box() const { return grid->search().searchBox(); }

    int beeps = 0;
    test::ScopedGlobalSettings settings;
    test::ScopedResponder<> responder;
};

}  // namespace

TEST_F(GridSearchTest, TheTypedTextShowsOverTheTitleAndFiltersAfterThePause) {
    openGrid(customerColumns());
    focusOn(kCiudad);
    typeText(grid, u"cá"_s);
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->text(), u"cá"_s);
    EXPECT_EQ(grid->SearchText(), u"cá"_s);
    const QHeaderView* titles = grid->horizontalHeader();
    // The box covers the column's title section, one pixel wider, and uses the title font.
    EXPECT_EQ(box()->geometry(),
              QRect(titles->x() + titles->sectionViewportPosition(kCiudad), titles->y(),
                    titles->sectionSize(kCiudad) + 1, titles->height()));
    EXPECT_EQ(box()->font(), grid->column(kCiudad).titleFont);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !box(); }, 3000));
    // Only Cádiz matches "cá".
    EXPECT_EQ(columnTexts(kCiudad), QStringList{u"Cádiz"_s});
    // The live search text is cleared, but the filter keeps the last text it applied.
    EXPECT_EQ(grid->SearchText(), QString());
    EXPECT_EQ(grid->search().filter().lastSearchText(), u"cá"_s);
    // An applied filter counts as an order, so the corner shows the same image as after a title
    // click.
    EXPECT_TRUE(grid->OrderApplied());
    EXPECT_EQ(grid->cornerImage(), u"DESHACER"_s);
}

TEST_F(GridSearchTest, EscapeBackspaceAndTheThirtyThirdCharacter) {
    // A one-minute pause keeps any search from being applied during this test.
    fw::util::GlobalMiscelanea().searchDelayMs = 60000;
    openGrid(customerColumns());
    focusOn(kNombre);
    typeText(grid, u"abc"_s);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), u"ab"_s);
    // Escape closes the box and drops the text.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(grid->SearchText(), QString());
    typeText(grid, u"x"_s);
    // Backspace on a single character closes the box.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(box(), nullptr);

    // Of 33 characters only 32 are kept, and the extra one beeps once.
    typeText(grid, QString(33, u'a'));
    EXPECT_EQ(grid->SearchText(), QString(32, u'a'));
    EXPECT_EQ(beeps, 1);
    // Another column starts a new text.
    grid->setCurrentIndex(grid->model()->index(0, kCiudad));
    EXPECT_EQ(box(), nullptr);
    typeText(grid, u"z"_s);
    EXPECT_EQ(grid->SearchText(), u"z"_s);
    // Nothing was applied, so all five customers remain.
    EXPECT_EQ(columnTexts(kNombre).size(), 5);
}

TEST_F(GridSearchTest, ColumnsCombineUntilDeshacerRemovesTheFilter) {
    openGrid(customerColumns());
    focusOn(kNombre);
    // "*s" keeps Andrés, Sofía and Jesús, in stored order.
    typeAndWait(u"*s"_s);
    EXPECT_EQ(columnTexts(kNombre), (QStringList{u"Andrés"_s, u"Sofía"_s, u"Jesús"_s}));
    focusOn(kCiudad);
    // A criterion on Ciudad combines with the one on Nombre.
    typeAndWait(u"c"_s);
    EXPECT_EQ(columnTexts(kNombre), (QStringList{u"Andrés"_s, u"Jesús"_s}));
    EXPECT_EQ(columnTexts(kCiudad), (QStringList{u"Cádiz"_s, u"Córdoba"_s}));
    // A new text on Ciudad replaces that column's earlier criterion rather than adding to it.
    typeAndWait(u"cór"_s);
    EXPECT_EQ(columnTexts(kNombre), QStringList{u"Jesús"_s});

    // A search that finds nothing stays on screen but is left out of the next one.
    focusOn(kNombre);
    typeAndWait(u"xyz"_s);
    EXPECT_TRUE(columnTexts(kNombre).isEmpty());
    focusOn(kCiudad);
    // Nombre's criterion is now "xyz", which found nothing and is left out, so only "-c" on Ciudad
    // filters, giving Ramón, Sofía and Begoña.
    typeAndWait(u"-c"_s);
    EXPECT_EQ(columnTexts(kNombre), (QStringList{u"Ramón"_s, u"Sofía"_s, u"Begoña"_s}));

    QMenu* menu = grid->buildContextMenu(kCiudad);
    QAction* undo = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == u"Des&hacer"_s)
            undo = action;
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    // Deshacer from the context menu removes the filter and its criteria together.
    undo->trigger();
    EXPECT_EQ(columnTexts(kNombre).size(), 5);
    EXPECT_FALSE(grid->OrderApplied());
    EXPECT_EQ(grid->search().filter().filterText(), QString());
    // The criteria went with the filter: a new search stands alone.
    typeAndWait(u"m"_s);
    // "m" typed on the current column now stands alone and leaves only Begoña.
    EXPECT_EQ(columnTexts(kNombre), QStringList{u"Begoña"_s});
}

TEST_F(GridSearchTest, AFilterKeepsTheOrderChosenAndF5AppliesAtOnce) {
    fw::util::GlobalMiscelanea().searchDelayMs = 60000;
    openGrid(customerColumns());
    clickTitle(kNombre);
    // Two clicks order by name descending before the filter is typed.
    clickTitle(kNombre);
    focusOn(kCiudad);
    typeText(grid, u"-c"_s);
    // F5 applies the search at once despite the one-minute pause.
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(box(), nullptr);
    // The filtered rows keep the descending name order and the descending image.
    EXPECT_EQ(columnTexts(kNombre), (QStringList{u"Sofía"_s, u"Ramón"_s, u"Begoña"_s}));
    EXPECT_EQ(grid->indicatorImage(kNombre), u"FLECHAB"_s);
}

TEST_F(GridSearchTest, ARefusedFieldIsReportedAndAFieldlessColumnBeeps) {
    QList<fw::grid::TGridColumn> columns = customerColumns();
    // Foto is bound to a field absent from the query.
    columns[kFoto].fieldName = u"SinCampo"_s;
    openGrid(columns);
    // An origin of "-" makes Ciudad refuse search criteria, which is reported as a message and
    // opens no box.
    query.dataset().findField(u"Ciudad"_s)->origin = u"-"_s;
    focusOn(kCiudad);
    typeText(grid, u"c"_s);
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(responder->requests[0].text,
              u"No se pueden aplicar criterios de búsqueda a este campo"_s);
    EXPECT_EQ(box(), nullptr);
    focusOn(kFoto);
    typeText(grid, u"c"_s);
    // A column without a field only beeps, with no message.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(GridSearchTest, ANumberColumnAsksForItsRangeStartingAtTheTypedValue) {
    openGrid(customerColumns());
    focusOn(kSaldo);
    double shownStart = -1;
    {
        // Closing the dialog cancels it; the value it opened with is recorded first.
        WindowAnswer<fw::forms::TFrSelNumeros> cancel([&](fw::forms::TFrSelNumeros& dialog) {
            shownStart = dialog.CEDesde()->Value();
            dialog.close();
        });
        typeAndWait(u"12"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cancel.answered == 1; }));
    }
    // The range dialog opens starting at the typed 12, and cancelling leaves all rows and no
    // search text.
    EXPECT_EQ(shownStart, 12.0);
    EXPECT_EQ(columnTexts(kNombre).size(), 5);
    EXPECT_EQ(grid->SearchText(), QString());

    focusOn(kSaldo);
    WindowAnswer<fw::forms::TFrSelNumeros> accept([&](fw::forms::TFrSelNumeros& dialog) {
        // Accepting with an upper bound of 130 from a typed 15 leaves Ramón, Andrés and Jesús.
        dialog.CEHasta()->setValue(130);
        pressAceptar(dialog);
    });
    typeAndWait(u"15"_s);
    EXPECT_EQ(columnTexts(kNombre), (QStringList{u"Ramón"_s, u"Andrés"_s, u"Jesús"_s}));
}

TEST_F(GridSearchTest, KeysTypedBeforeTheGridExistedGoToItsSearch) {
    fw::util::GlobalMiscelanea().searchDelayMs = 60000;
    // Keys held before the grid exists are passed to its search once it is focused.
    fw::util::GlobalMiscelanea().pendingKeys = u"be"_s;
    openGrid(customerColumns());
    focusOn(kNombre);
    ASSERT_TRUE(QTest::qWaitFor([this] { return grid->SearchText() == u"be"_s; }));
    // The pending keys are consumed when they are handed to the search.
    EXPECT_EQ(fw::util::GlobalMiscelanea().pendingKeys, QString());
}
