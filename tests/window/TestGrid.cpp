/*
 * Non-inline members of TestGrid: the constructor that sizes the table and its per-column flags,
 * the counters that adjust and toggle calls bump, and a simulated border drag.
 */
#include "tests/window/TestGrid.h"

#include <QHeaderView>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace test {

TestGrid::TestGrid(QWidget* parent, const QString& name, const QStringList& titles)
    : QTableWidget(3, int(titles.size()), parent),
      m_userResized(titles.size(), false),
      m_widthFixed(titles.size(), false) {
    setObjectName(name);
    setHorizontalHeaderLabels(titles);
    for (int column = 0; column < int(titles.size()); ++column) {
        // The base version is called directly so every column starts at DefaultWidth.
        QTableWidget::setColumnWidth(column, DefaultWidth);
    }
}

QString TestGrid::columnTitle(int column) const {
    return horizontalHeaderItem(column)->text();
}

void TestGrid::setColumnWidth(int column, int width) {
    QTableWidget::setColumnWidth(column, width);
}

void TestGrid::AdjustColumnWidths() {
    ++adjustments;
    if (suspended) {
        // Also counted in adjustments, so the two totals differ by the calls made while not
        // suspended.
        ++adjustmentsWhileSuspended;
    }
}

void TestGrid::toggleCurrencyView() {
    if (failToggle) {
        // Throws before counting, so a failed toggle leaves currencyToggles unchanged.
        throw fw::Error(u"sin moneda"_s);
    }
    ++currencyToggles;
}

void TestGrid::dragColumn(int column, int width) {
    horizontalHeader()->resizeSection(column, width);
    m_userResized[column] = true;
}

}  // namespace test
