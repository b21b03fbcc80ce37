/*
 * Builds the SQL texts of the declaration session as strings, with kProductColumns as the one
 * column list shared by the table definition, both inserts and the title lookup. Engine
 * differences go through the SqlDialect: drop-if-exists, code comparisons, date literals, null
 * handling, and whether the view takes correlated sub-queries or pre-aggregated CTEs. Both view
 * forms give the work table's columns plus EnAlmacen, DescKorvella, Salidas and Entradas for the
 * report year, and declarationQuery filters on those names.
 */
#include "declaration/DeclarationStatements.h"

#include <QDate>

#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using fw::util::QuotedSQL;

namespace {

using fw::util::CR;

}  // namespace

// The order is the order of the table's columns, of the insert values and of the values array; the
// width becomes the varchar length.
const std::array<ProductColumn, 15> kProductColumns = {{
    {"COD", "Cod", 6},
    {"FEC", "Fec", 4},
    {"DECLAR", "Declar", 6},
    {"NUMDEF", "NumDef", 10},
    {"NOMBRE", "Nombre", 100},
    {"LABORATORIO", "Laboratorio", 50},
    {"CODNAL", "CodNal", 6},
    {"FORFAR", "ForFar", 60},
    {"AFORFAR", "AForFar", 10},
    {"DISPOSITIVO", "Dispositivo", 15},
    {"CONTENIDO", "Contenido", 35},
    {"MATERIAL", "Material", 35},
    {"DOSIS", "Dosis", 15},
    {"UNIDAD", "Unidad", 25},
    {"ATC", "ATC", 15},
}};

// Matches the title, not the column name, ignoring case; e.g. "codnal" returns 6.
int productColumnIndex(const QString& title) {
    for (size_t i = 0; i < kProductColumns.size(); ++i) {
        if (title.compare(QLatin1String(kProductColumns[i].title), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString DeclarationStatements::createWorkTable(const QString& table) const {
    using fw::db::ColumnDefinition;
    QList<ColumnDefinition> columns;
    // The identity column comes first and MatchKorvella last, around the fifteen product columns:
    // 17 columns in all.
    columns << ColumnDefinition{u"IdVeterinario"_s, ColumnDefinition::Type::Identity, 0};
    for (const ProductColumn& column : kProductColumns)
        columns << ColumnDefinition{QLatin1String(column.column), ColumnDefinition::Type::Varchar,
                                    column.width};
    columns << ColumnDefinition{u"MatchKorvella"_s, ColumnDefinition::Type::Varchar, 5};
    return m_dialect.createTable(table, columns);
}

QString DeclarationStatements::insertProduct(const QString& table,
                                             const std::array<QString, 15>& values,
                                             const QString& matchKorvella) const {
    QString sql;
    // The reserve is an estimate of about six characters per value for quoting, line break and
    // separator, plus a fixed part for the column list; a short estimate only costs a
    // reallocation.
    qsizetype valuesSize = 0;
    for (const QString& value : values)
        valuesSize += value.size() + 6;
    sql.reserve(260 + table.size() + valuesSize);
    sql += u"Insert Into "_s + table + u"( "_s;
    for (const ProductColumn& column : kProductColumns) {
        sql += CR + QLatin1String(column.column);
        // ATC is the last product column and gets no trailing space. Every product column is
        // followed by a comma, since MatchKorvella follows.
        sql += column.column == std::string_view("ATC") ? u","_s : u", "_s;
    }
    sql += CR + u"MatchKorvella"_s + CR + u") Values ("_s;
    // Values are inlined as quoted literals; the bound form below leaves them as placeholders
    // instead.
    for (const QString& value : values)
        sql += CR + QuotedSQL(value) + u", "_s;
    sql += CR + QuotedSQL(matchKorvella) + CR + u")"_s;
    return sql;
}

QString DeclarationStatements::articleDescription(const QString& nationalCode) const {
    return u"Select Descripcion from Articu where "_s +
           m_dialect.codeEquals(u"IdArticu"_s, QuotedSQL(nationalCode));
}

QString DeclarationStatements::boundInsertProduct(const QString& table) const {
    QString sql = u"Insert Into "_s + table + u" ("_s;
    for (const ProductColumn& column : kProductColumns)
        sql += QLatin1String(column.column) + u", "_s;
    sql += u"MatchKorvella) Values ("_s;
    // Fifteen placeholders come from this loop and the closing "?)" adds the sixteenth, for
    // MatchKorvella.
    for (size_t i = 0; i < kProductColumns.size(); ++i)
        sql += u"?, "_s;
    return sql + u"?)"_s;
}

QString DeclarationStatements::boundArticleDescription() const {
    return u"Select Descripcion from Articu where "_s +
           m_dialect.codeEquals(u"IdArticu"_s, u"?1"_s);
}

QString DeclarationStatements::dropView(const QString& view) const {
    return m_dialect.dropViewIfExists(view);
}

QString DeclarationStatements::dropTable(const QString& table) const {
    return m_dialect.dropTableIfExists(table);
}

QString DeclarationStatements::createDeclarationView(const QString& view, const QString& table,
                                                     int year) const {
    return m_dialect.decorrelatesSubqueries() ? correlatedDeclarationView(view, table, year)
                                              : preAggregatedDeclarationView(view, table, year);
}

QString DeclarationStatements::inStockColumns() const {
    // The left join leaves A.IdArticu null when no article matched. The null becomes an empty
    // literal and is compared with trailing blanks ignored, so only a matched, non-blank code
    // yields Sí.
    const QString isNull = m_dialect.isNullFunction();
    const QString empty = QuotedSQL(QString());
    return u"case when "_s +
           m_dialect.trailingBlanksIgnored(isNull + u"( A.IdArticu, "_s + empty + u")"_s) +
           u" <> "_s + empty + u" then "_s + QuotedSQL(u"Sí"_s) + u" else "_s + QuotedSQL(u"No"_s) +
           u" end as EnAlmacen,"_s + CR + isNull + u"( A.Descripcion, "_s + empty +
           u") as DescKorvella,"_s;
}

QString DeclarationStatements::correlatedDeclarationView(const QString& view, const QString& table,
                                                         int year) const {
    // The year is a half-open range, from 1 January up to the start of the following day after 31
    // December, so any time on 31 December counts. For 2014: from 2014-01-01 up to, not including,
    // 2015-01-01.
    const QString start = m_dialect.dayStartLiteral(QDate(year, 1, 1));
    const QString end = m_dialect.dayStartLiteral(QDate(year, 12, 31).addDays(1));
    const QString code = u"T.CodNal"_s;
    // Each list line runs two sub-queries on its own CodNal. Sum over no rows is null, so a code
    // without movements gets null, not zero, in Salidas or Entradas. Entradas nets the returned
    // units off the received ones.
    return u"CREATE VIEW "_s + view + CR + u"AS"_s + CR + u"select T.*,"_s + CR + inStockColumns() +
           CR + u"(Select Sum( LV.Cantidad ) from Lineaventa LV"_s + CR +
           u"inner join venta V on V.IdVenta = LV.IdVenta"_s + CR + u"where "_s +
           m_dialect.codeEquals(u"LV.codigo"_s, code) + u" and V.FechaHora >= "_s + start +
           u" and V.FechaHora < "_s + end + u") as Salidas,"_s + CR +
           u"(Select Sum( LR.Recibidas - LR.UDevolver ) from LineaRecep LR"_s + CR +
           u"inner join Recep R on R.IdRecepcion = LR.IdRecepcion"_s + CR + u"where "_s +
           m_dialect.codeEquals(u"LR.XArt_IdArticu"_s, code) + u" and R.Fecha >= "_s + start +
           u" and R.Fecha < "_s + end + u") as Entradas"_s + CR + u"from "_s + table + u" T"_s +
           CR + u"left join Articu A on "_s + m_dialect.codeEquals(u"A.IdArticu"_s, code) + CR;
}

// The listed codes are gathered first, and each code's article and year's movements are found
// once, reading the line tables by code; each list line then takes its code's row. "cross join"
// keeps the codes as the outer loop whatever the planner guesses of the new work table, which
// has no statistics.
QString DeclarationStatements::preAggregatedDeclarationView(const QString& view,
                                                            const QString& table, int year) const {
    const QString start = m_dialect.dayStartLiteral(QDate(year, 1, 1));
    const QString end = m_dialect.dayStartLiteral(QDate(year, 12, 31).addDays(1));
    const QString isNull = m_dialect.isNullFunction();
    // Codigos trims trailing blanks, so codes that differ only by them collapse into one row, and
    // the final join trims T.CodNal the same way to find it. A null CodNal finds no PorCodigo row;
    // the isNull wrappers then give it No and an empty description.
    return u"CREATE VIEW "_s + view + CR + u"AS"_s + CR + u"with Codigos as (select distinct "_s +
           m_dialect.trailingBlanksIgnored(u"CodNal"_s) + u" as CodNal from "_s + table + u"),"_s +
           CR + u"SumaSalidas as (select C.CodNal, Sum( LV.Cantidad ) as Salidas"_s + CR +
           u"from Codigos C cross join Lineaventa LV cross join venta V"_s + CR + u"where "_s +
           m_dialect.codeEquals(u"LV.codigo"_s, u"C.CodNal"_s) + u" and V.IdVenta = LV.IdVenta"_s +
           CR + u"and V.FechaHora >= "_s + start + u" and V.FechaHora < "_s + end +
           u" group by C.CodNal),"_s + CR +
           u"SumaEntradas as (select C.CodNal, Sum( LR.Recibidas - LR.UDevolver ) as Entradas"_s +
           CR + u"from Codigos C cross join LineaRecep LR cross join Recep R"_s + CR + u"where "_s +
           m_dialect.codeEquals(u"LR.XArt_IdArticu"_s, u"C.CodNal"_s) +
           u" and R.IdRecepcion = LR.IdRecepcion"_s + CR + u"and R.Fecha >= "_s + start +
           u" and R.Fecha < "_s + end + u" group by C.CodNal),"_s + CR +
           u"PorCodigo as (select C.CodNal,"_s + CR + inStockColumns() + CR +
           u"S.Salidas, E.Entradas"_s + CR + u"from Codigos C"_s + CR +
           u"left join Articu A on "_s + m_dialect.codeEquals(u"A.IdArticu"_s, u"C.CodNal"_s) + CR +
           u"left join SumaSalidas S on S.CodNal = C.CodNal"_s + CR +
           u"left join SumaEntradas E on E.CodNal = C.CodNal)"_s + CR + u"select T.*,"_s + CR +
           isNull + u"( P.EnAlmacen, "_s + QuotedSQL(u"No"_s) + u") as EnAlmacen,"_s + CR + isNull +
           u"( P.DescKorvella, "_s + QuotedSQL(QString()) + u") as DescKorvella,"_s + CR +
           u"P.Salidas,"_s + CR + u"P.Entradas"_s + CR + u"from "_s + table + u" T"_s + CR +
           u"left join PorCodigo P on P.CodNal = "_s +
           m_dialect.trailingBlanksIgnored(u"T.CodNal"_s) + CR;
}

QStringList DeclarationStatements::declarationQuery(const QString& view, bool withMovement,
                                                    bool inStock, bool inStockSimilar) {
    // "where 1 = 1" lets every filter line start with "and" whichever boxes are ticked. With
    // movement and in store ticked, the lines are the select, the movement test, the EnAlmacen
    // test and the order by. Null sums fail "> 0", so lines without movement drop out.
    QStringList lines{u"Select * from "_s + view + u" where 1 = 1"_s};
    const QString yes = QuotedSQL(u"Sí"_s);
    if (withMovement)
        lines << u"and ((Entradas > 0) or (Salidas > 0))"_s;
    if (inStock)
        lines << u"and (EnAlmacen = "_s + yes + u")"_s;
    // This line repeats the in-store test, so ticking both stock boxes only adds a duplicate
    // condition.
    if (inStockSimilar)
        lines << u"and (EnAlmacen = "_s + yes + u") and (MatchKorvella = "_s + yes + u")"_s;
    lines << u"order by Nombre, CodNal"_s;
    return lines;
}

}  // namespace quorvial
