/*
 * Paints the customers' grid into images and checks pixels, tooltips and repaint regions. The
 * areas covered are the cell hook's colours, cut texts and their hints, the order arrow on titles,
 * currency tints switched with F3, the high-contrast override, hot-row and hot-title tracking, and
 * article codes with check digits. A colour is looked for by scanning a rectangle of the grabbed
 * image for an exact pixel match, so each check only asks whether that colour appears somewhere in
 * a cell. The fixture clears the high-contrast override before its own teardown, so a test that
 * forces it does not pass it on.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "framework/grid/GridCellPainter.h"
#include "framework/grid/GridHints.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/HighContrast.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScopedGlobalSettings.h"

using fw::grid::GridCellPainter;
using fw::grid::HighContrast;
using fw::grid::TGridColumn;
using fw::grid::TOrderDBGrid;
using namespace Qt::StringLiterals;

namespace {

class GridPainting : public test::GridFixture {
protected:
    void TearDown() override {
        // Clears the override set by the high-contrast test before the base fixture tears down.
        HighContrast::SetOverride(std::nullopt);
        GridFixture::TearDown();
    }
    // The cells as painted, in the viewport's coordinates.
    QImage cells() const { return grid->viewport()->grab().toImage(); }
    // A data cell without its grid lines.
    QRect cellRect(int row, int column) const {
        // Trimming the right and bottom pixel keeps a neighbouring cell's line out of the scanned
        // area.
        return grid->visualRect(grid->model()->index(row, column)).adjusted(0, 0, -1, -1);
    }
    // The customers with Saldo as a currency column; Sofía (row 2) holds 1234.5.
    void openCurrencyGrid() {
        pharmacy.exec(u"update Clientes set Saldo = 1234.5 where Nombre = 'Sofía'"_s);
        QList<TGridColumn> columns = customerColumns();
        columns[kSaldo].caption = u"Saldo$INEUROS$"_s;
        openGrid(columns);
        grid->setCurrentIndex(grid->model()->index(0, kNombre));
    }
    // The text the painter would show for a Saldo cell, read without painting.
    QString saldo(int row) const { return GridCellPainter::shownText(*grid, row, kSaldo); }

    // Ciudad too narrow for its texts and title, Nombre wide enough; painted once.
    void paintWithCiudadCut() {
        openGrid(customerColumns());
        grid->setColumnWidth(kCiudad, 30);
        grid->setColumnWidth(kNombre, 150);
        // Widths are fixed and measured before one grab, because the cut flags checked afterwards
        // are set by painting.
        grid->MeasureColumnWidths();
        grid->grab();
    }

    test::ScopedGlobalSettings settings;
};

// Bounds are inclusive on every side; it returns on the first match and is false for an empty
// rectangle.
bool holdsColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(GridPainting, TheCellHookIsCalledForEveryPaintedCellWithItsRow) {
    QList<TGridColumn> columns = customerColumns();
    // Three columns over five rows, so each row must see three hook calls.
    columns.resize(3);
    openGrid(columns);
    std::map<qsizetype, int> callsPerRow;
    grid->setDrawColumnCell(
        [&](TOrderDBGrid::CellCanvas& canvas, const TGridColumn&, qsizetype row) {
            ++callsPerRow[row];
            canvas.fontColor = Qt::red;
        });
    // This grabs the whole grid, not the viewport, so the cell rectangles below are moved by the
    // viewport's offset.
    const QImage image = grid->grab().toImage();
    EXPECT_EQ(callsPerRow, (std::map<qsizetype, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));

    // The hook's colour is the text colour on every row, the current one included, where it
    // stands on the current-row colour.
    const QPoint offset = grid->viewport()->mapTo(grid, QPoint(0, 0));
    const QRect other = grid->visualRect(grid->model()->index(2, kNombre)).translated(offset);
    const QRect current = grid->visualRect(grid->model()->index(0, kSaldo)).translated(offset);
    EXPECT_TRUE(holdsColour(image, other, Qt::red));
    EXPECT_TRUE(holdsColour(image, current, Qt::red));
    // On the current row the hook's red text stands on the current-row background, so both colours
    // are present.
    EXPECT_TRUE(holdsColour(image, current, grid->currentRowColor()));
}

TEST_F(GridPainting, RedNamesStayRedOnTheCurrentRowWhileOtherTextTakesTheWindowText) {
    openGrid(customerColumns());
    // As the declaration marks doubtful names: red in one column, on every row.
    grid->setDrawColumnCell(
        [](TOrderDBGrid::CellCanvas& canvas, const TGridColumn& column, qsizetype) {
            if (column.fieldName == u"Nombre"_s)
                canvas.fontColor = Qt::red;
        });
    // Row 1 becomes current through its Ciudad cell; the Nombre cell of that row must still be
    // red.
    grid->setCurrentIndex(grid->model()->index(1, kCiudad));
    const QImage image = cells();
    EXPECT_TRUE(holdsColour(image, cellRect(1, kNombre), Qt::red));
    EXPECT_TRUE(holdsColour(image, cellRect(1, kNombre), grid->currentRowColor()));
    EXPECT_TRUE(holdsColour(image, cellRect(3, kNombre), Qt::red));
    // A column the hook leaves alone shows the window text on the current row.
    const QColor windowText = grid->palette().color(QPalette::WindowText);
    // Alta is left alone by the hook, so on the current row it shows window text and no red.
    EXPECT_TRUE(holdsColour(image, cellRect(1, kAlta), windowText));
    EXPECT_FALSE(holdsColour(image, cellRect(1, kAlta), Qt::red));
}

TEST_F(GridPainting, TextTooWideForItsCellIsCutAndMarked) {
    paintWithCiudadCut();
    // Ciudad at 30 pixels cuts its texts, while Nombre at 150 fits.
    EXPECT_TRUE(grid->states().at(kCiudad).dataTruncated);
    EXPECT_FALSE(grid->states().at(kNombre).dataTruncated);
}

TEST_F(GridPainting, TheArrowIsDrawnOnTheOrderedTitleOnly) {
    openGrid(customerColumns());
    grid->TitleClick(kCiudad);
    QHeaderView* titles = grid->horizontalHeader();
    const QImage image = titles->grab().toImage();
    // The arrows are drawn in navy; the other indicators are not.
    const QColor arrow(0, 0, 128);
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QRect cell = titleCell(column);
        EXPECT_EQ(holdsColour(image, cell, arrow), column == kCiudad) << column;
        if (column == kCiudad) {
            // A left-aligned title has it at its right end.
            const QRect rightEnd(cell.right() - 9, 0, 7, cell.height());
            EXPECT_TRUE(holdsColour(image, rightEnd, arrow));
        }
    }
}

TEST_F(GridPainting, ATitleWithoutRoomForTheArrowShowsNone) {
    openGrid(customerColumns());
    grid->TitleClick(kCiudad);
    const TGridColumn& ciudad = grid->column(kCiudad);
    const int titleWidth = QFontMetrics(ciudad.titleFont).horizontalAdvance(ciudad.caption);
    // The title text plus 13 pixels leaves too little room, and the arrow is left out.
    grid->setColumnWidth(kCiudad, titleWidth + 13);
    QHeaderView* titles = grid->horizontalHeader();
    const QImage image = titles->grab().toImage();
    EXPECT_FALSE(holdsColour(image, titleCell(kCiudad), QColor(0, 0, 128)));
}

TEST_F(GridPainting, HintsShowWhatWasCutOnTheCurrentRecordAndTheTitles) {
    paintWithCiudadCut();
    ASSERT_TRUE(grid->states().at(kCiudad).dataTruncated);
    ASSERT_TRUE(grid->states().at(kCiudad).titleTruncated);
    // Row 1 becomes the current record; cut texts are hinted only on it.
    grid->setCurrentIndex(grid->model()->index(1, kNombre));

    QWidget* cells = grid->viewport();
    // Moves the mouse over a point and returns the tooltip the widget then carries.
    auto hintOver = [&](QWidget* area, const QPoint& at) {
        QTest::mouseMove(area, at);
        return area->toolTip();
    };
    // On the current record the hint is the full text of the cut Ciudad cell.
    EXPECT_EQ(hintOver(cells, cellCentre(1, kCiudad)), columnTexts(kCiudad)[1]);
    // A column whose texts fit, and a cut column off the current record, give none.
    EXPECT_EQ(hintOver(cells, cellCentre(1, kNombre)), QString());
    EXPECT_EQ(hintOver(cells, cellCentre(3, kCiudad)), QString());

    QWidget* titles = grid->horizontalHeader()->viewport();
    EXPECT_EQ(hintOver(titles, titleCell(kCiudad).center()), u"Ciudad"_s);
    EXPECT_EQ(hintOver(titles, titleCell(kNombre).center()), QString());

    // The owner's hook has the last word over the current row and the titles, and is not asked
    // elsewhere.
    QStringList asked;
    // The hook wraps whatever text the grid proposes in brackets and records the column and row it
    // was asked for.
    grid->hints().setOnHint([&](int column, int row, QString& text, Qt::KeyboardModifiers) {
        asked << u"%1/%2"_s.arg(column).arg(row);
        text = u"[%1]"_s.arg(text);
    });
    EXPECT_EQ(hintOver(cells, cellCentre(1, kCiudad)), u"[%1]"_s.arg(columnTexts(kCiudad)[1]));
    EXPECT_EQ(hintOver(cells, cellCentre(3, kCiudad)), QString());
    // Nombre's title is not cut, so the proposed text is empty, yet the hook is still asked and
    // its "[]" is shown.
    EXPECT_EQ(hintOver(titles, titleCell(kNombre).center()), u"[]"_s);
    // Only two calls: the Ciudad cell on row 1 (column 4) and Nombre's title, which is asked with
    // row -1; row 3 is never offered to the hook.
    EXPECT_EQ(asked, QStringList({u"4/1"_s, u"0/-1"_s}));
}

TEST_F(GridPainting, F3ShowsTheAmountsInPesetasOnTheirTint) {
    openCurrencyGrid();
    // The grid strips the marker from the caption it shows.
    EXPECT_EQ(grid->column(kSaldo).caption, u"Saldo"_s);
    const QColor pesetas = fw::util::GlobalMoneda().pesetasTint;
    const QColor euros = fw::util::GlobalMoneda().eurosTint;
    const QColor window = grid->palette().color(QPalette::Base);
    // Euros are shown with a dot for thousands and a comma with two decimals.
    EXPECT_EQ(saldo(2), u"1.234,50"_s);
    QImage image = cells();
    EXPECT_TRUE(holdsColour(image, cellRect(2, kSaldo), window));
    EXPECT_FALSE(holdsColour(image, cellRect(2, kSaldo), pesetas));

    // F3 switches the currency column to pesetas, shown as whole numbers with a Pt suffix, on the
    // pesetas tint.
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(saldo(2), u"205.404Pt"_s);
    image = cells();
    EXPECT_TRUE(holdsColour(image, cellRect(2, kSaldo), pesetas));
    // Only the currency column is tinted.
    EXPECT_FALSE(holdsColour(image, cellRect(2, kCiudad), pesetas));

    // Pesetas held by the grid, shown as they are; then in euros, where the current row's own
    // colour wins over the tint.
    QTest::keyClick(grid, Qt::Key_F3);
    // A second F3 switches back; with MonedaInversaBase the stored 1234.5 is taken as pesetas and
    // shown rounded to 1.235Pt, still on the pesetas tint.
    grid->setMonedaInversaBase(true);
    EXPECT_EQ(saldo(2), u"1.235Pt"_s);
    EXPECT_TRUE(holdsColour(cells(), cellRect(2, kSaldo), pesetas));
    // Showing the held pesetas in euros gives the euros tint on row 2, but row 0 is current and
    // its own colour wins.
    grid->setMonedaInversa(true);
    image = cells();
    EXPECT_TRUE(holdsColour(image, cellRect(2, kSaldo), euros));
    EXPECT_FALSE(holdsColour(image, cellRect(0, kSaldo), euros));
    EXPECT_TRUE(holdsColour(image, cellRect(0, kSaldo), grid->currentRowColor()));
}

TEST_F(GridPainting, TheOtherCurrencyIsShownOnlyWhenTheSettingsAllowIt) {
    openCurrencyGrid();
    // With the other currency not allowed, F3 and setMonedaInversa change nothing and the flag
    // stays false.
    fw::util::GlobalMoneda().allowOtherCurrency = false;
    QTest::keyClick(grid, Qt::Key_F3);
    grid->setMonedaInversa(true);
    EXPECT_FALSE(grid->MonedaInversa());
    EXPECT_EQ(saldo(2), u"1.234,50"_s);
}

TEST_F(GridPainting, HighContrastTradesTintsAndRowColoursForWindowColours) {
    openCurrencyGrid();
    grid->setMonedaInversa(true);
    grid->setDrawColumnCell([](TOrderDBGrid::CellCanvas& canvas, const TGridColumn&, qsizetype) {
        canvas.fontColor = Qt::red;
    });
    // High contrast is forced on while the euros tint and the hook's red would otherwise show.
    HighContrast::SetOverride(true);
    const QImage image = cells();
    const QColor window = grid->palette().color(QPalette::Base);
    const QColor windowText = grid->palette().color(QPalette::WindowText);
    // Row 0 is the current row and row 2 carries the tinted amount; on both only window and
    // window-text colours must show.
    for (int row : {0, 2}) {
        const QRect saldoCell = cellRect(row, kSaldo);
        EXPECT_TRUE(holdsColour(image, saldoCell, window)) << row;
        EXPECT_TRUE(holdsColour(image, saldoCell, windowText)) << row;
        EXPECT_FALSE(holdsColour(image, saldoCell, fw::util::GlobalMoneda().pesetasTint)) << row;
        EXPECT_FALSE(holdsColour(image, saldoCell, grid->currentRowColor())) << row;
        EXPECT_FALSE(holdsColour(image, saldoCell, Qt::red)) << row;
    }

    // Turning the override off brings the tint back on the same cell.
    HighContrast::SetOverride(false);
    EXPECT_TRUE(holdsColour(cells(), cellRect(2, kSaldo), fw::util::GlobalMoneda().pesetasTint));
}

TEST_F(GridPainting, OnlyTheOldAndNewHotRowsAreRepainted) {
    openGrid(customerColumns());
    QRegion painted;
    // Adds up the region of every paint event; returning false lets each paint go on as usual.
    class PaintRecorder : public QObject {
    public:
        explicit PaintRecorder(QRegion& region) : m_region(region) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                m_region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }

    private:
        QRegion& m_region;
    } recorder(painted);
    QWidget* area = grid->viewport();
    const auto& hot = grid->hotTracking();
    // The first hover makes row 1 hot; processEvents flushes that repaint before recording starts.
    QTest::mouseMove(area, cellCentre(1, kSaldo));
    ASSERT_EQ(hot.hotRow(), 1);
    QCoreApplication::processEvents();
    area->installEventFilter(&recorder);

    // Within the row no other row is painted; to another row, both rows are painted again.
    const QRect row1(0, grid->rowViewportPosition(1), area->width(), grid->rowHeight(1));
    const QRect row3(0, grid->rowViewportPosition(3), area->width(), grid->rowHeight(3));
    QTest::mouseMove(area, cellCentre(1, kCiudad));
    QCoreApplication::processEvents();
    // Moving within row 1 repaints nothing outside that row.
    EXPECT_TRUE((painted - QRegion(row1)).isEmpty());
    QTest::mouseMove(area, cellCentre(3, kNombre));
    QCoreApplication::processEvents();
    area->removeEventFilter(&recorder);
    EXPECT_EQ(hot.hotRow(), 3);
    // Moving to row 3 repaints exactly the old and the new hot row.
    EXPECT_EQ(painted, QRegion(row1) + QRegion(row3));

    // The wheel clears the hot row.
    QWheelEvent wheel(QPointF(cellCentre(3, kNombre)),
                      QPointF(area->mapToGlobal(cellCentre(3, kNombre))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &wheel);
    EXPECT_EQ(hot.hotRow(), -1);
}

TEST_F(GridPainting, TheHotTitleFollowsTheMouseAndLeavingTheGridClearsBoth) {
    openGrid(customerColumns());
    const auto& hot = grid->hotTracking();
    QWidget* titles = grid->horizontalHeader()->viewport();
    // Hovering Alta's title paints it in the hot-title colour from GlobalInformes, and no other
    // title.
    QTest::mouseMove(titles, titleCell(kAlta).center());
    EXPECT_EQ(hot.hotTitle(), kAlta);
    EXPECT_TRUE(holdsColour(titles->grab().toImage(), titleCell(kAlta),
                            fw::util::GlobalInformes().hotTitle));
    EXPECT_FALSE(holdsColour(titles->grab().toImage(), titleCell(kNombre),
                             fw::util::GlobalInformes().hotTitle));
    // Moving into the cells clears the hot title and makes row 2 hot.
    QTest::mouseMove(grid->viewport(), cellCentre(2, kAlta));
    EXPECT_EQ(hot.hotTitle(), -1);
    EXPECT_EQ(hot.hotRow(), 2);

    int left = 0;
    QObject::connect(grid, &TOrderDBGrid::OnMouseLeave, [&] { ++left; });
    // A Leave event on the grid clears both and emits OnMouseLeave once.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grid, &leave);
    EXPECT_EQ(hot.hotRow(), -1);
    EXPECT_EQ(hot.hotTitle(), -1);
    EXPECT_EQ(left, 1);
}

TEST_F(GridPainting, ArticleCodesShowTheirCheckDigitAndWidenTheirColumnOnce) {
    // Two six-digit codes and one three-digit code; the short one gets no check digit.
    pharmacy.exec(u"create table Lineas (Codigo text, Descripcion text)"_s);
    pharmacy.exec(
        u"insert into Lineas values ('712345', 'Amoxicilina'), ('654321', 'Doxiciclina'), "
        "('123', 'Suelto')"_s);
    fw::util::GlobalCodigo().ScreenMode = 2;
    fw::util::GlobalCodigo().CodedPrefixes = u"67"_s;
    // A colour that smoothed black text never makes.
    fw::util::GlobalCodigo().CheckDigitColour = QColor(0, 0, 255);
    QList<TGridColumn> columns = customerColumns().mid(0, 2);
    columns[0].fieldName = columns[0].caption = u"Codigo"_s;
    columns[0].width = 20;
    columns[1].fieldName = columns[1].caption = u"Descripcion"_s;
    openGrid(columns, true, {u"select Codigo, Descripcion from Lineas"_s});
    const QString screen = fw::util::ScreenCode(u"654321"_s);
    // The shown form of a six-digit code has seven characters: the code and one digit after it.
    ASSERT_EQ(screen.size(), 7);
    // The width wanted for the shown code is its text width plus five pixels.
    const int wanted = QFontMetrics(grid->column(0).font).horizontalAdvance(screen) + 5;
    // Narrowed to 30 pixels; the first paint must widen the column to the wanted width.
    grid->setColumnWidth(0, 30);
    ASSERT_LT(grid->columnWidth(0), wanted);
    cells();
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(0), wanted);

    // The digit is drawn in its own colour after the code; a short code has none.
    const QColor digit = fw::util::GlobalCodigo().CheckDigitColour;
    const QImage image = cells();
    const QRect second = cellRect(1, 0);
    // The code's digits end two pixels in from the cell's left plus their own width; the digit
    // colour may appear only to the right of that point.
    const int codeEnd =
        second.left() + 2 + QFontMetrics(grid->column(0).font).horizontalAdvance(u"654321"_s);
    EXPECT_TRUE(
        holdsColour(image, QRect(QPoint(codeEnd, second.top()), second.bottomRight()), digit));
    EXPECT_FALSE(
        holdsColour(image, QRect(second.topLeft(), QPoint(codeEnd - 1, second.bottom())), digit));
    EXPECT_FALSE(holdsColour(image, cellRect(2, 0), digit));

    // Only the first time.
    grid->setColumnWidth(0, 30);
    const int narrow = grid->columnWidth(0);
    ASSERT_LT(narrow, wanted);
    cells();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(0), narrow);
}

}  // namespace
