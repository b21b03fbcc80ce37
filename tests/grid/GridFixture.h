#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <memory>

#include "framework/db/TCQuery.h"
#include "framework/grid/TOrderDBGrid.h"
#include "tests/support/PharmacyFixture.h"

namespace test {

// A pharmacy database with a table of five customers, connected as the main alias, and a grid
// over them in a window of its own.
class GridFixture : public ::testing::Test {
protected:
    static constexpr int kNombre = 0;
    static constexpr int kSaldo = 1;
    static constexpr int kAlta = 2;
    static constexpr int kFoto = 3;
    static constexpr int kCiudad = 4;

    void SetUp() override;
    void TearDown() override;

    // "select Nombre, Saldo, Alta, Foto, Ciudad" over two lines, in the order of insertion.
    static QStringList baseSql();
    // Nombre, Saldo (right-aligned), Alta, Foto (a blob) and Ciudad.
    static QList<fw::grid::TGridColumn> customerColumns();

    // Opens the query with that text and puts a grid named "ODBGClientes" over it, in a window
    // named "FrTest"; the window is shown when asked.
    fw::grid::TOrderDBGrid& openGrid(const QList<fw::grid::TGridColumn>& columns, bool shown = true,
                                     const QStringList& sql = baseSql());
    void closeWindow() { window.reset(); }
    // The column titles in their order.
    QStringList captions() const;
    // The texts of one column, row by row, as the grid shows them.
    QStringList columnTexts(int column) const;
    // Where a column's title stands in the title bar's viewport, and a data cell's centre.
    QRect titleCell(int column) const;
    QPoint cellCentre(int row, int column) const;
    // Clicks the title of a column with the mouse, as the user does.
    void clickTitle(int column);

    test::PharmacyFixture pharmacy;
    fw::db::TCQuery query;
    std::unique_ptr<QWidget> window;
    fw::grid::TOrderDBGrid* grid = nullptr;
};

}  // namespace test
