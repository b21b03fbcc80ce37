/*
 * Builds the world each grid test runs in. SetUp connects the main alias and fills a Clientes
 * table with five rows in a fixed order. openGrid opens a query over that table and places a
 * TOrderDBGrid in a new window. TearDown destroys the window, deletes the layout stored under the
 * window and grid names, and closes the databases. The helpers read back what the grid shows
 * (captions, cell texts, title and cell positions) so tests can compare it with the rows inserted
 * here.
 */
#include "tests/grid/GridFixture.h"

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include "framework/db/Connections.h"
#include "framework/forms/window/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace test {

void GridFixture::SetUp() {
    // A fatal assertion here stops SetUp, so no test body runs without a connection.
    ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
    pharmacy.exec(
        u"create table Clientes (Nombre text, Saldo real, Alta text, Foto blob, "
        "Ciudad text)"_s);
    // Unordered tests expect the rows in this order, for example Ramón first with León as row 0's
    // city.
    pharmacy.exec(
        u"insert into Clientes values "
        "('Ramón', 120.5, '2020-03-01', x'01', 'León'), "
        "('Andrés', 15.25, '2019-11-20', x'02', 'Cádiz'), "
        "('Sofía', 300, '2021-01-15', x'03', 'Ávila'), "
        "('Begoña', 7, '2018-06-30', x'04', 'Málaga'), "
        "('Jesús', 55, '2022-09-09', x'05', 'Córdoba')"_s);
}

void GridFixture::TearDown() {
    // The grid is a child of the window, so this destroys it too, before the databases it reads
    // are closed.
    window.reset();
    // A column order a test arranged stays stored; the next test starts from the design.
    fw::forms::WindowRegistry::DeleteStoredPositions(u"FrTest"_s, u"ODBGClientes"_s);
    fw::db::CloseAllDatabases();
}

QStringList GridFixture::baseSql() {
    return {u"select Nombre, Saldo, Alta, Foto, Ciudad"_s, u"from Clientes"_s};
}

QList<fw::grid::TGridColumn> GridFixture::customerColumns() {
    auto column = [](const QString& field, int width, Qt::Alignment alignment = Qt::AlignLeft) {
        fw::grid::TGridColumn shown;
        shown.fieldName = field;
        shown.caption = field;
        shown.width = width;
        shown.alignment = alignment;
        return shown;
    };
    return {column(u"Nombre"_s, 90), column(u"Saldo"_s, 70, Qt::AlignRight), column(u"Alta"_s, 80),
            column(u"Foto"_s, 50), column(u"Ciudad"_s, 80)};
}

fw::grid::TOrderDBGrid& GridFixture::openGrid(const QList<fw::grid::TGridColumn>& columns,
                                              bool shown, const QStringList& sql) {
    // The query is opened before the grid gets it, so the grid starts over a filled dataset.
    query.setSQL(sql);
    query.open();
    window = std::make_unique<QWidget>();
    window->setObjectName(u"FrTest"_s);
    window->setWindowTitle(u"Clientes de la farmacia"_s);
    auto* layout = new QVBoxLayout(window.get());
    grid = new fw::grid::TOrderDBGrid(window.get());
    grid->setObjectName(u"ODBGClientes"_s);
    // These are the same two names that TearDown uses to delete the stored positions.
    grid->setLayoutKey({u"FrTest"_s, u"ODBGClientes"_s});
    layout->addWidget(grid);
    grid->setColumns(columns);
    grid->setQuery(&query);
    window->resize(700, 300);
    if (shown) {
        window->show();
        // Tests that need a shown grid rely on the window being exposed by the time openGrid
        // returns.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return *grid;
}

QStringList GridFixture::captions() const {
    QStringList texts;
    for (const fw::grid::TGridColumn& column : grid->columns())
        texts << column.caption;
    return texts;
}

QStringList GridFixture::columnTexts(int column) const {
    QStringList texts;
    // There is one entry per record in the dataset, read through the grid's cellText for that
    // column.
    for (qsizetype row = 0; row < query.dataset().recordCount(); ++row)
        texts << grid->cellText(row, column);
    return texts;
}

QRect GridFixture::titleCell(int column) const {
    const QHeaderView* titles = grid->horizontalHeader();
    // The rectangle is in the title bar's viewport coordinates, which QTest mouse calls on that
    // viewport use.
    return {titles->sectionViewportPosition(column), 0, titles->sectionSize(column),
            titles->height()};
}

QPoint GridFixture::cellCentre(int row, int column) const {
    // The point is in the grid viewport's coordinates, for mouse events sent to grid->viewport().
    return grid->visualRect(grid->model()->index(row, column)).center();
}

void GridFixture::clickTitle(int column) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      titleCell(column).center());
}

}  // namespace test
