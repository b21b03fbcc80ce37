#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <map>

#include "framework/grid/TOrderDBGrid.h"
#include "tests/grid/GridFixture.h"

using fw::grid::TGridColumn;
using fw::grid::TOrderDBGrid;
using namespace Qt::StringLiterals;

namespace {

class GridPainting : public test::GridFixture {
protected:
    // Ciudad too narrow for its texts and title, Nombre wide enough; painted once.
    void paintWithCiudadCut() {
        openGrid(customerColumns());
        grid->setColumnWidth(kCiudad, 30);
        grid->setColumnWidth(kNombre, 150);
        grid->MeasureColumnWidths();
        grid->grab();
    }
};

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
    columns.resize(3);
    openGrid(columns);
    std::map<qsizetype, int> callsPerRow;
    grid->setDrawColumnCell(
        [&](TOrderDBGrid::CellCanvas& canvas, const TGridColumn&, qsizetype row) {
            ++callsPerRow[row];
            canvas.fontColor = Qt::red;
        });
    const QImage image = grid->grab().toImage();
    EXPECT_EQ(callsPerRow, (std::map<qsizetype, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));

    // The hook's colour is the text colour outside the current record; the current one keeps
    // its own.
    const QPoint offset = grid->viewport()->mapTo(grid, QPoint(0, 0));
    const QRect other = grid->visualRect(grid->model()->index(2, kNombre)).translated(offset);
    const QRect current = grid->visualRect(grid->model()->index(0, kSaldo)).translated(offset);
    EXPECT_TRUE(holdsColour(image, other, Qt::red));
    EXPECT_FALSE(holdsColour(image, current, Qt::red));
}

TEST_F(GridPainting, TextTooWideForItsCellIsCutAndMarked) {
    paintWithCiudadCut();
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
    grid->setColumnWidth(kCiudad, titleWidth + 13);
    QHeaderView* titles = grid->horizontalHeader();
    const QImage image = titles->grab().toImage();
    EXPECT_FALSE(holdsColour(image, titleCell(kCiudad), QColor(0, 0, 128)));
}

TEST_F(GridPainting, HintsShowWhatWasCutOnTheCurrentRecordAndTheTitles) {
    paintWithCiudadCut();
    ASSERT_TRUE(grid->states().at(kCiudad).dataTruncated);
    ASSERT_TRUE(grid->states().at(kCiudad).titleTruncated);
    grid->setCurrentIndex(grid->model()->index(1, kNombre));

    QWidget* cells = grid->viewport();
    auto hintOver = [&](QWidget* area, const QPoint& at) {
        QTest::mouseMove(area, at);
        return area->toolTip();
    };
    EXPECT_EQ(hintOver(cells, cellCentre(1, kCiudad)), columnTexts(kCiudad)[1]);
    // A column whose texts fit, and a cut column off the current record, give none.
    EXPECT_EQ(hintOver(cells, cellCentre(1, kNombre)), QString());
    EXPECT_EQ(hintOver(cells, cellCentre(3, kCiudad)), QString());

    QWidget* titles = grid->horizontalHeader()->viewport();
    EXPECT_EQ(hintOver(titles, titleCell(kCiudad).center()), u"Ciudad"_s);
    EXPECT_EQ(hintOver(titles, titleCell(kNombre).center()), QString());
}

}  // namespace
