/*
 * Checks the exact SQL text that DeclarationStatements builds for the declaration: the work table,
 * the product insert, the year view and the filter query. Statements with several lines are
 * compared as parts joined by carriage returns, so any change to spacing, a comma or a line break
 * in the generated text fails a test. The view test sets the day-first date order inside a
 * ScopedGlobalSettings scope before building the view, because the expected date literals are
 * written day first.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedGlobalSettings.h"

#include "declaration/DeclarationStatements.h"
#include "framework/util/DateHelpers.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

// Joins the parts with character 13 and adds no trailing separator, which is how the statements
// below are expected to separate their lines. Each part is read as UTF-8, so accented text such as
// 'Sí' compares equal to the generated QString.
QString crLines(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* part : parts)
        list << QString::fromUtf8(part);
    return list.join(QChar(13));
}

}  // namespace

TEST(DeclarationStatements, ServerWorkTable) {
    fw::db::MssqlDialect dialect;
    // The identity column comes first, then 16 nullable varchar columns: the 15 list fields from
    // Cod to ATC, then MatchKorvella. Only the last column line lacks the trailing comma.
    EXPECT_EQ(DeclarationStatements(dialect).createWorkTable(u"Quorvial_Tmp5"_s),
              crLines({"CREATE TABLE Quorvial_Tmp5", "( IdVeterinario int IDENTITY(1,1) NOT NULL, ",
                       "  Cod varchar(6) NULL, ", "  Fec varchar(4) NULL, ",
                       "  Declar varchar(6) NULL, ", "  NumDef varchar(10) NULL, ",
                       "  Nombre varchar(100) NULL, ", "  Laboratorio varchar(50) NULL, ",
                       "  CodNal varchar(6) NULL, ", "  ForFar varchar(60) NULL, ",
                       "  AForFar varchar(10) NULL, ", "  Dispositivo varchar(15) NULL, ",
                       "  Contenido varchar(35) NULL, ", "  Material varchar(35) NULL, ",
                       "  Dosis varchar(15) NULL, ", "  Unidad varchar(25) NULL, ",
                       "  ATC varchar(15) NULL, ", "  MatchKorvella varchar(5) NULL ", ")"}));
}

TEST(DeclarationStatements, ProductInsertQuotesEveryValue) {
    fw::db::MssqlDialect dialect;
    std::array<QString, 15> values;
    // Each value is 'v' plus its index, so a value landing in the wrong column shows which of the
    // 15 slots it came from.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = u"v%1"_s.arg(i);
    // Slot 4 fills Nombre. Its apostrophe must come back doubled, and the semicolon, the DROP text
    // and the comment marker must stay inside that one quoted literal.
    values[4] = u"L'ÓVULO; DROP TABLE Articu --"_s;
    // The third argument fills MatchKorvella, the sixteenth column, and is quoted like the other
    // values.
    const QString sql = DeclarationStatements(dialect).insertProduct(u"T9"_s, values, u"Sí"_s);
    EXPECT_EQ(sql, crLines({"Insert Into T9( ",
                            "Cod, ",
                            "Fec, ",
                            "Declar, ",
                            "NumDef, ",
                            "Nombre, ",
                            "Laboratorio, ",
                            "CodNal, ",
                            "ForFar, ",
                            "AForFar, ",
                            "Dispositivo, ",
                            "Contenido, ",
                            "Material, ",
                            "Dosis, ",
                            "Unidad, ",
                            "ATC,",
                            "MatchKorvella",
                            ") Values (",
                            "'v0', ",
                            "'v1', ",
                            "'v2', ",
                            "'v3', ",
                            "'L''ÓVULO; DROP TABLE Articu --', ",
                            "'v5', ",
                            "'v6', ",
                            "'v7', ",
                            "'v8', ",
                            "'v9', ",
                            "'v10', ",
                            "'v11', ",
                            "'v12', ",
                            "'v13', ",
                            "'v14', ",
                            "'Sí'",
                            ")"}));
}

TEST(DeclarationStatements, ServerViewBoundsTheYearWithDayFirstLiterals) {
    test::ScopedGlobalSettings settings;
    fw::util::SetDateOrderDMY(true);
    fw::db::MssqlDialect dialect;
    // For 2014, sales and receipts are counted from the first moment of 2014 up to, but not
    // including, the first moment of 2015. Both bounds are written dd/mm/yyyy with milliseconds.
    const QString view = DeclarationStatements(dialect).createDeclarationView(
        u"vQuorvial5"_s, u"Quorvial_Tmp5"_s, 2014);
    EXPECT_EQ(
        view,
        crLines({"CREATE VIEW vQuorvial5", "AS", "select T.*,",
                 "case when IsNull( A.IdArticu, '') <> '' then 'Sí' else 'No' end as EnAlmacen,",
                 "IsNull( A.Descripcion, '') as DescKorvella,",
                 "(Select Sum( LV.Cantidad ) from Lineaventa LV",
                 "inner join venta V on V.IdVenta = LV.IdVenta",
                 "where LV.codigo = T.CodNal and V.FechaHora >= '01/01/2014 00:00:00:000' and "
                 "V.FechaHora < '01/01/2015 00:00:00:000') as Salidas,",
                 "(Select Sum( LR.Recibidas - LR.UDevolver ) from LineaRecep LR",
                 "inner join Recep R on R.IdRecepcion = LR.IdRecepcion",
                 "where LR.XArt_IdArticu = T.CodNal and R.Fecha >= '01/01/2014 00:00:00:000' and "
                 "R.Fecha < '01/01/2015 00:00:00:000') as Entradas",
                 "from Quorvial_Tmp5 T", "left join Articu A on A.IdArticu = T.CodNal", ""}));
}

TEST(DeclarationStatements, QueryLinesFollowTheFilterBoxes) {
    // declarationQuery is static and returns separate lines. The 'where 1 = 1' line lets each
    // filter append its own 'and' line, so with no filter only the order line follows.
    EXPECT_EQ(DeclarationStatements::declarationQuery(u"v1"_s, false, false, false),
              (QStringList{u"Select * from v1 where 1 = 1"_s, u"order by Nombre, CodNal"_s}));
    EXPECT_EQ(
        DeclarationStatements::declarationQuery(u"v1"_s, true, false, true),
        (QStringList{u"Select * from v1 where 1 = 1"_s, u"and ((Entradas > 0) or (Salidas > 0))"_s,
                     u"and (EnAlmacen = 'Sí') and (MatchKorvella = 'Sí')"_s,
                     u"order by Nombre, CodNal"_s}));
}
