/*
 * Checks that the Qt type of each result column follows the declared types of tables and views,
 * not the rows returned. The fixture adds a table Tipos and a view VistaRecibidos that sums
 * receipts per code. Each parameter is checked once on empty tables and again after articles, a
 * receipt, a sale and two Tipos rows are added. typesOf opens a statement and lists its field type
 * names.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "tests/support/ConnectedPharmacy.h"

using namespace Qt::StringLiterals;

namespace {

// Receipts summed per code in a view, the way the declaration's view sums them, beside a text
// column and values of both kinds.
class DeclaredColumnTypes : public test::ConnectedPharmacy {
protected:
    // The base SetUp runs first so the connection exists; the view's statement uses bare carriage
    // returns as line breaks.
    void SetUp() override {
        ConnectedPharmacy::SetUp();
        // Expected mapping: integer to qlonglong, varchar to QString, numeric(10,2) to double,
        // datetime to QString, bit to bool.
        pharmacy.exec(
            u"create table Tipos (Id integer primary key, Nombre varchar(40), Precio "
            u"numeric(10,2), "
            "Alta datetime, Marca bit)"_s);
        pharmacy.exec(
            u"create view VistaRecibidos as\r"
            "with Suma as (select LR.XArt_IdArticu as Codigo, Sum( LR.Recibidas - LR.UDevolver ) "
            "as Entradas,\rCount(*) as Lineas, Sum( LR.PCoste ) as Coste, Max( LR.Recibidas ) as "
            "Mayor\rfrom LineaRecep LR group by LR.XArt_IdArticu)\r"
            "select A.IdArticu, A.Descripcion, S.Entradas, S.Lineas, S.Coste, S.Mayor,\r"
            "(Select Sum( LV.Cantidad ) from Lineaventa LV where LV.codigo = A.IdArticu) as "
            "Salidas,\rIfNull( S.Entradas, 0 ) as EntradasOCero,\r"
            "case when S.Entradas > 0 then 'Sí' else 'No' end as Recibido\r"
            "from Articu A left join Suma S on S.Codigo = A.IdArticu"_s);
    }

    // The type name of each field of the statement's result.
    QStringList typesOf(const QString& sql) {
        // A field without a valid type is listed as "-" rather than failing.
        const auto query = fw::db::OpenSQLText(sql);
        QStringList types;
        for (const fw::db::Field& field : query->dataset().fields())
            types << QString::fromLatin1(field.type.isValid() ? field.type.name() : "-");
        return types;
    }
};

struct TypeCase {
    const char* label;
    QString sql;
    QStringList types;
};

// Lets googletest print a parameter by its label alone, which keeps failure messages readable.
void PrintTo(const TypeCase& row, std::ostream* os) {
    *os << row.label;
}

class DeclaredTypesOfStatements : public DeclaredColumnTypes,
                                  public ::testing::WithParamInterface<TypeCase> {};

// The same types whether the statement finds rows or not, and whatever the first row holds.
TEST_P(DeclaredTypesOfStatements, DoNotDependOnTheRowsFound) {
    const QStringList empty = typesOf(GetParam().sql);
    EXPECT_EQ(empty, GetParam().types) << "without rows";

    // 600001 has no receipt and sorts first, so the view's first row holds NULL sums.
    pharmacy.addArticle(u"600001"_s, u"SIN MOVIMIENTOS"_s);
    pharmacy.addArticle(u"600002"_s, u"CON MOVIMIENTOS"_s);
    pharmacy.addReceipt(u"600002"_s, QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 5, 1);
    pharmacy.addSale(u"600002"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 3);
    // "12" is numeric-looking text in Nombre, Precio 3 is a whole number and Alta is NULL in one
    // row; none of these may change the column types.
    pharmacy.exec(
        u"insert into Tipos (Nombre, Precio, Alta, Marca) values "
        "('12', 3, '2025-01-01 00:00:00.000', 1), ('B', 2.5, NULL, 0)"_s);
    EXPECT_EQ(typesOf(GetParam().sql), GetParam().types) << "with rows";
}

// Each case pairs a statement with its expected types; the view case expects Coste from Sum of
// PCoste as double, and IfNull and case keep qlonglong and QString.
INSTANTIATE_TEST_SUITE_P(
    Embedded, DeclaredTypesOfStatements,
    ::testing::Values(
        TypeCase{"a table's declared types, numbers held as whole numbers included",
                 u"select * from Tipos order by Id"_s,
                 {u"qlonglong"_s, u"QString"_s, u"double"_s, u"QString"_s, u"bool"_s}},
        TypeCase{"a view's sums, counts, maxima, IfNull and case, the first row's sums NULL",
                 u"select * from VistaRecibidos order by IdArticu"_s,
                 {u"QString"_s, u"QString"_s, u"qlonglong"_s, u"qlonglong"_s, u"double"_s,
                  u"qlonglong"_s, u"qlonglong"_s, u"qlonglong"_s, u"QString"_s}},
        TypeCase{"a view's columns chosen by name and filtered",
                 u"Select Salidas, Entradas from VistaRecibidos where 1 = 1\r"
                 "and ((Entradas > 0) or (Salidas > 0))"_s,
                 {u"qlonglong"_s, u"qlonglong"_s}},
        TypeCase{"aggregates of the statement itself",
                 u"Select MAX( Precio ) as Caro, Count(*) as Filas, Avg( Id ) as Media "
                 "From Tipos"_s,
                 {u"double"_s, u"qlonglong"_s, u"double"_s}}));

}  // namespace
