/*
 * Checks the demo database file against its schema script and the rules its data must keep. These
 * rules cover the collations of names and codes, six-digit text codes, ISO date text within the
 * years and opening hours, and fixed line counts per year. They also cover a sale on each side of
 * the year end and listed products in each of three states. Every query goes through
 * `DemoDatabaseFile` on the path the `SmallDemo` fixture gives.
 */
#include <gtest/gtest.h>

#include "tests/demo/DemoDatabaseFile.h"
#include "tests/demo/DemoRun.h"
#include "tests/demo/SchemaScript.h"
#include "tests/demo/SmallDemo.h"

using namespace Qt::StringLiterals;

namespace test {
namespace {

constexpr int kYear = DemoRun::kYear;

// The view's condition: from 1 January of the year, included, to 1 January of the next.
QString inYear(const QString& column, int year) {
    // For example, inYear("V.FechaHora", 2025) gives " V.FechaHora >= '2025-01-01 00:00:00.000'
    // AND V.FechaHora < '2026-01-01 00:00:00.000'". The leading space lets it follow WHERE or AND
    // directly.
    return u" %1 >= '%2-01-01 00:00:00.000' AND %1 < '%3-01-01 00:00:00.000'"_s.arg(column)
        .arg(year)
        .arg(year + 1);
}

class DemoDatabase : public SmallDemo {
protected:
    // Every test reads the file, so a failed open stops each test at once.
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }

    // An empty or NULL result counts as 0.
    qlonglong count(const QString& sql) const { return database.value(sql).toLongLong(); }

    DemoDatabaseFile database{databasePath()};
};

TEST_F(DemoDatabase, HoldsTheScriptsTablesColumnsIndexesAndCounterRow) {
    const SchemaScript script(schemaScript(u"pharmacy.sqlite.sql"_s));
    for (const auto& [table, columns] : script.tables()) {
        SCOPED_TRACE(table.toStdString());
        // Comparing joined strings prints both column lists whole on a mismatch, and the order of
        // the columns counts.
        EXPECT_EQ(database.columns(table).join(u',').toStdString(),
                  columns.join(u',').toStdString());
    }
    ASSERT_FALSE(script.indexes().empty());
    for (const IndexDefinition& index : script.indexes()) {
        // An index matches only if its columns are the same and in the same order. The index name
        // is not compared.
        EXPECT_TRUE(database.indexes(index.table).contains(index.columns))
            << index.name.toStdString();
    }
    // Counter 13 is the one that list creation sets to the new list id.
    EXPECT_EQ(count(u"SELECT count(*) FROM Contadores WHERE IdContador = 13"_s), 1);
}

TEST_F(DemoDatabase, ComparesNamesWithoutCaseAndNationalCodesExactly) {
    struct Case {
        const char* table;
        const char* column;
        const char* collation;
    };
    // Descriptions compare with the case-insensitive collation, and codes compare byte by byte.
    const Case cases[] = {
        {"Articu", "Descripcion", "ES_CI"},        {"ListaArticu", "Descripcion", "ES_CI"},
        {"Articu", "IdArticu", "BINARY"},          {"Lineaventa", "codigo", "BINARY"},
        {"LineaRecep", "XArt_IdArticu", "BINARY"}, {"ItemListaArticu", "XItem_IdArticu", "BINARY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(database.collation(QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  QLatin1String(c.collation))
            << c.table << "." << c.column;
    }
    // The collation is live: every description equals itself in small letters.
    EXPECT_EQ(count(u"SELECT count(*) FROM Articu WHERE Descripcion = lower(Descripcion)"_s),
              count(u"SELECT count(*) FROM Articu"_s));
    // Accented capitals must occur, so the collation is exercised beyond ASCII letters.
    EXPECT_GT(
        count(
            u"SELECT count(*) FROM Articu WHERE Descripcion LIKE '%Ó%' OR Descripcion LIKE '%Ñ%'"_s),
        0);
}

TEST_F(DemoDatabase, KeepsNationalCodesAsSixDigitText) {
    // The GLOB matches any value holding a non-digit, so a bad code fails by type, by length or by
    // character.
    EXPECT_EQ(count(u"SELECT count(*) FROM Articu WHERE typeof(IdArticu) <> 'text' "
                    "OR length(IdArticu) <> 6 OR IdArticu GLOB '*[^0-9]*'"_s),
              0);
    // A leading zero survives only in text, which is why at least one such code is required.
    EXPECT_GE(count(u"SELECT count(*) FROM Articu WHERE IdArticu LIKE '0%'"_s), 1);
    // Every movement is of an article the pharmacy holds.
    EXPECT_EQ(count(u"SELECT count(*) FROM Lineaventa WHERE codigo NOT IN "
                    "(SELECT IdArticu FROM Articu)"_s),
              0);
    EXPECT_EQ(count(u"SELECT count(*) FROM LineaRecep WHERE XArt_IdArticu NOT IN "
                    "(SELECT IdArticu FROM Articu)"_s),
              0);
}

TEST_F(DemoDatabase, KeepsDatesAsIsoTextWithinOpeningHoursAndTheYears) {
    const QString iso =
        u"'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] "
        "[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]'"_s;
    const QString checks[] = {
        u"SELECT count(*) FROM venta WHERE NOT FechaHora GLOB "_s + iso,
        u"SELECT count(*) FROM Recep WHERE NOT Fecha GLOB "_s + iso,
        u"SELECT count(*) FROM Articu WHERE NOT FechaAlta GLOB "_s + iso,
    };
    for (const QString& sql : checks)
        EXPECT_EQ(count(sql), 0) << sql.toStdString();

    // With a current year of kYear and kYears years of data, sales start in the year kYear -
    // kYears + 1.
    EXPECT_EQ(database.value(u"SELECT min(substr(FechaHora, 1, 4)) FROM venta"_s),
              QString::number(kYear - DemoRun::kYears + 1));
    // The latest sale falls exactly at midnight that opens the next year.
    EXPECT_EQ(database.value(u"SELECT max(FechaHora) FROM venta"_s),
              u"%1-01-01 00:00:00.000"_s.arg(kYear + 1));
    // Apart from the two boundary sales the counter is open from nine to half past eight.
    EXPECT_EQ(count(u"SELECT count(*) FROM venta WHERE substr(FechaHora, 12) NOT "
                    "BETWEEN '09:00:00.000' AND '20:30:00.000'"_s),
              2);
}

TEST_F(DemoDatabase, WritesTheLinesAskedForWithReturnsOnBothSides) {
    // Each year must hold exactly 2000 sale lines and 600 receipt lines.
    for (int year = kYear - DemoRun::kYears + 1; year <= kYear; ++year) {
        EXPECT_EQ(count(u"SELECT count(*) FROM Lineaventa LV JOIN venta V ON "
                        "V.IdVenta = LV.IdVenta WHERE"_s +
                        inYear(u"V.FechaHora"_s, year)),
                  2000)
            << year;
        EXPECT_EQ(count(u"SELECT count(*) FROM LineaRecep LR JOIN Recep R ON "
                        "R.IdRecepcion = LR.IdRecepcion WHERE"_s +
                        inYear(u"R.Fecha"_s, year)),
                  600)
            << year;
    }
    // A sale has at most four lines, and every sale has at least one.
    EXPECT_EQ(count(u"SELECT max(n) FROM (SELECT count(*) AS n FROM Lineaventa "
                    "GROUP BY IdVenta)"_s),
              4);
    EXPECT_EQ(count(u"SELECT count(*) FROM venta WHERE IdVenta NOT IN "
                    "(SELECT IdVenta FROM Lineaventa)"_s),
              0);
    // Negative quantities are returns on the sales side, and UDevolver is the returned amount on
    // the receipts side.
    EXPECT_GT(count(u"SELECT count(*) FROM Lineaventa WHERE Cantidad < 0"_s), 0);
    EXPECT_GT(count(u"SELECT count(*) FROM LineaRecep WHERE UDevolver > 0"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM LineaRecep WHERE UDevolver > Recibidas "
                    "AND Recibidas > 0"_s),
              0);
}

TEST_F(DemoDatabase, SellsOneProductOnBothSidesOfTheYearEnd) {
    const QString sold =
        u"SELECT LV.codigo FROM Lineaventa LV JOIN venta V ON V.IdVenta = LV.IdVenta "
        "WHERE V.FechaHora = '%1'"_s;
    // Each boundary instant must hold exactly one sale line, and both lines must be of the same
    // product.
    const QVariantList last = database.column(sold.arg(u"%1-12-31 23:59:59.000"_s.arg(kYear)));
    const QVariantList first = database.column(sold.arg(u"%1-01-01 00:00:00.000"_s.arg(kYear + 1)));
    ASSERT_EQ(last.size(), 1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(last.first(), first.first());
    // The product is one of the listed antibiotics.
    bool listed = false;
    // Field 6 of each listed product is compared with the sold code.
    for (const QStringList& product : listProducts())
        listed = listed || product.value(6) == first.first().toString();
    EXPECT_TRUE(listed);
}

TEST_F(DemoDatabase, HasListedProductsQuietOrBalancedInTheYear) {
    int quiet = 0;
    int balanced = 0;
    int sold = 0;
    for (const QStringList& product : listProducts()) {
        const QString code = product.value(6);
        // Listed products the pharmacy does not hold are left out of all three counts.
        if (count(u"SELECT count(*) FROM Articu WHERE IdArticu = '%1'"_s.arg(code)) == 0)
            continue;
        const QVariant sales = database.value(
            u"SELECT sum(LV.Cantidad) FROM Lineaventa LV JOIN venta V ON "
            "V.IdVenta = LV.IdVenta WHERE LV.codigo = '%1' AND"_s.arg(code) +
            inYear(u"V.FechaHora"_s, kYear));
        const QVariant receipts = database.value(
            u"SELECT sum(LR.Recibidas - LR.UDevolver) FROM LineaRecep LR JOIN Recep "
            "R ON R.IdRecepcion = LR.IdRecepcion WHERE LR.XArt_IdArticu = '%1' "
            "AND"_s.arg(code) +
            inYear(u"R.Fecha"_s, kYear));
        // A sum over no rows is NULL, so a quiet product has no lines at all in the year. A
        // balanced product has receipts only, netting to zero. A sold product has a positive net
        // sale.
        quiet += sales.isNull() && receipts.isNull();
        balanced += sales.isNull() && !receipts.isNull() && receipts.toLongLong() == 0;
        sold += !sales.isNull() && sales.toLongLong() > 0;
    }
    EXPECT_GT(quiet, 0);
    EXPECT_GT(balanced, 0);
    EXPECT_GT(sold, 0);
}

}  // namespace
}  // namespace test
