#include "declaration/DeclarationStatements.h"

#include <QDate>

#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"

namespace quorvial {

using fw::util::QuotedSQL;

namespace {

using fw::util::CR;

}  // namespace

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
    columns << ColumnDefinition{QStringLiteral("IdVeterinario"), ColumnDefinition::Type::Identity,
                                0};
    for (const ProductColumn& column : kProductColumns)
        columns << ColumnDefinition{QLatin1String(column.column), ColumnDefinition::Type::Varchar,
                                    column.width};
    columns << ColumnDefinition{QStringLiteral("MatchKorvella"), ColumnDefinition::Type::Varchar,
                                5};
    return m_dialect.createTable(table, columns);
}

QString DeclarationStatements::insertProduct(const QString& table,
                                             const std::array<QString, 15>& values,
                                             const QString& matchKorvella) const {
    QString sql;
    qsizetype valuesSize = 0;
    for (const QString& value : values)
        valuesSize += value.size() + 6;
    sql.reserve(260 + table.size() + valuesSize);
    sql += QStringLiteral("Insert Into ") + table + QStringLiteral("( ");
    for (const ProductColumn& column : kProductColumns) {
        sql += CR + QLatin1String(column.column);
        sql +=
            column.column == std::string_view("ATC") ? QStringLiteral(",") : QStringLiteral(", ");
    }
    sql += CR + QStringLiteral("MatchKorvella") + CR + QStringLiteral(") Values (");
    for (const QString& value : values)
        sql += CR + QuotedSQL(value) + QStringLiteral(", ");
    sql += CR + QuotedSQL(matchKorvella) + CR + QStringLiteral(")");
    return sql;
}

QString DeclarationStatements::articleDescription(const QString& nationalCode) const {
    return QStringLiteral("Select Descripcion from Articu where ") +
           m_dialect.codeEquals(QStringLiteral("IdArticu"), QuotedSQL(nationalCode));
}

QString DeclarationStatements::boundInsertProduct(const QString& table) const {
    QString sql = QStringLiteral("Insert Into ") + table + QStringLiteral(" (");
    for (const ProductColumn& column : kProductColumns)
        sql += QLatin1String(column.column) + QStringLiteral(", ");
    sql += QStringLiteral("MatchKorvella) Values (");
    for (size_t i = 0; i < kProductColumns.size(); ++i)
        sql += QStringLiteral("?, ");
    return sql + QStringLiteral("?)");
}

QString DeclarationStatements::boundArticleDescription() const {
    return QStringLiteral("Select Descripcion from Articu where ") +
           m_dialect.codeEquals(QStringLiteral("IdArticu"), QStringLiteral("?1"));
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
    const QString isNull = m_dialect.isNullFunction();
    const QString empty = QuotedSQL(QString());
    return QStringLiteral("case when ") +
           m_dialect.trailingBlanksIgnored(isNull + QStringLiteral("( A.IdArticu, ") + empty +
                                           QStringLiteral(")")) +
           QStringLiteral(" <> ") + empty + QStringLiteral(" then ") +
           QuotedSQL(QStringLiteral("Sí")) + QStringLiteral(" else ") +
           QuotedSQL(QStringLiteral("No")) + QStringLiteral(" end as EnAlmacen,") + CR + isNull +
           QStringLiteral("( A.Descripcion, ") + empty + QStringLiteral(") as DescKorvella,");
}

QString DeclarationStatements::correlatedDeclarationView(const QString& view, const QString& table,
                                                         int year) const {
    const QString start = m_dialect.dayStartLiteral(QDate(year, 1, 1));
    const QString end = m_dialect.dayStartLiteral(QDate(year, 12, 31).addDays(1));
    const QString code = QStringLiteral("T.CodNal");
    return QStringLiteral("CREATE VIEW ") + view + CR + QStringLiteral("AS") + CR +
           QStringLiteral("select T.*,") + CR + inStockColumns() + CR +
           QStringLiteral("(Select Sum( LV.Cantidad ) from Lineaventa LV") + CR +
           QStringLiteral("inner join venta V on V.IdVenta = LV.IdVenta") + CR +
           QStringLiteral("where ") + m_dialect.codeEquals(QStringLiteral("LV.codigo"), code) +
           QStringLiteral(" and V.FechaHora >= ") + start + QStringLiteral(" and V.FechaHora < ") +
           end + QStringLiteral(") as Salidas,") + CR +
           QStringLiteral("(Select Sum( LR.Recibidas - LR.UDevolver ) from LineaRecep LR") + CR +
           QStringLiteral("inner join Recep R on R.IdRecepcion = LR.IdRecepcion") + CR +
           QStringLiteral("where ") +
           m_dialect.codeEquals(QStringLiteral("LR.XArt_IdArticu"), code) +
           QStringLiteral(" and R.Fecha >= ") + start + QStringLiteral(" and R.Fecha < ") + end +
           QStringLiteral(") as Entradas") + CR + QStringLiteral("from ") + table +
           QStringLiteral(" T") + CR + QStringLiteral("left join Articu A on ") +
           m_dialect.codeEquals(QStringLiteral("A.IdArticu"), code) + CR;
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
    return QStringLiteral("CREATE VIEW ") + view + CR + QStringLiteral("AS") + CR +
           QStringLiteral("with Codigos as (select distinct ") +
           m_dialect.trailingBlanksIgnored(QStringLiteral("CodNal")) +
           QStringLiteral(" as CodNal from ") + table + QStringLiteral("),") + CR +
           QStringLiteral("SumaSalidas as (select C.CodNal, Sum( LV.Cantidad ) as Salidas") + CR +
           QStringLiteral("from Codigos C cross join Lineaventa LV cross join venta V") + CR +
           QStringLiteral("where ") +
           m_dialect.codeEquals(QStringLiteral("LV.codigo"), QStringLiteral("C.CodNal")) +
           QStringLiteral(" and V.IdVenta = LV.IdVenta") + CR +
           QStringLiteral("and V.FechaHora >= ") + start + QStringLiteral(" and V.FechaHora < ") +
           end + QStringLiteral(" group by C.CodNal),") + CR +
           QStringLiteral(
               "SumaEntradas as (select C.CodNal, Sum( LR.Recibidas - LR.UDevolver ) as Entradas") +
           CR + QStringLiteral("from Codigos C cross join LineaRecep LR cross join Recep R") + CR +
           QStringLiteral("where ") +
           m_dialect.codeEquals(QStringLiteral("LR.XArt_IdArticu"), QStringLiteral("C.CodNal")) +
           QStringLiteral(" and R.IdRecepcion = LR.IdRecepcion") + CR +
           QStringLiteral("and R.Fecha >= ") + start + QStringLiteral(" and R.Fecha < ") + end +
           QStringLiteral(" group by C.CodNal),") + CR +
           QStringLiteral("PorCodigo as (select C.CodNal,") + CR + inStockColumns() + CR +
           QStringLiteral("S.Salidas, E.Entradas") + CR + QStringLiteral("from Codigos C") + CR +
           QStringLiteral("left join Articu A on ") +
           m_dialect.codeEquals(QStringLiteral("A.IdArticu"), QStringLiteral("C.CodNal")) + CR +
           QStringLiteral("left join SumaSalidas S on S.CodNal = C.CodNal") + CR +
           QStringLiteral("left join SumaEntradas E on E.CodNal = C.CodNal)") + CR +
           QStringLiteral("select T.*,") + CR + isNull + QStringLiteral("( P.EnAlmacen, ") +
           QuotedSQL(QStringLiteral("No")) + QStringLiteral(") as EnAlmacen,") + CR + isNull +
           QStringLiteral("( P.DescKorvella, ") + QuotedSQL(QString()) +
           QStringLiteral(") as DescKorvella,") + CR + QStringLiteral("P.Salidas,") + CR +
           QStringLiteral("P.Entradas") + CR + QStringLiteral("from ") + table +
           QStringLiteral(" T") + CR + QStringLiteral("left join PorCodigo P on P.CodNal = ") +
           m_dialect.trailingBlanksIgnored(QStringLiteral("T.CodNal")) + CR;
}

QStringList DeclarationStatements::declarationQuery(const QString& view, bool withMovement,
                                                    bool inStock, bool inStockSimilar) {
    QStringList lines{QStringLiteral("Select * from ") + view + QStringLiteral(" where 1 = 1")};
    const QString yes = QuotedSQL(QStringLiteral("Sí"));
    if (withMovement)
        lines << QStringLiteral("and ((Entradas > 0) or (Salidas > 0))");
    if (inStock)
        lines << QStringLiteral("and (EnAlmacen = ") + yes + QStringLiteral(")");
    if (inStockSimilar)
        lines << QStringLiteral("and (EnAlmacen = ") + yes +
                     QStringLiteral(") and (MatchKorvella = ") + yes + QStringLiteral(")");
    lines << QStringLiteral("order by Nombre, CodNal");
    return lines;
}

}  // namespace quorvial
