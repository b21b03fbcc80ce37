#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "framework/db/SqlDialect.h"

namespace quorvial {

// The fifteen product columns of the list file, in work-table order, with their widths.
struct ProductColumn {
    const char* title;  // as the list's title line names it
    const char* column;
    int width;
};
extern const std::array<ProductColumn, 15> kProductColumns;

// Index into kProductColumns of a title (letter case ignored); -1 for an unknown title.
int productColumnIndex(const QString& title);

// The SQL texts of the declaration session, on the connection's dialect.
class DeclarationStatements {
public:
    explicit DeclarationStatements(const fw::db::SqlDialect& dialect) : m_dialect(dialect) {}

    QString createWorkTable(const QString& table) const;
    // Values in kProductColumns order, then MatchKorvella.
    QString insertProduct(const QString& table, const std::array<QString, 15>& values,
                          const QString& matchKorvella) const;
    QString articleDescription(const QString& nationalCode) const;
    // The same two statements with their values left to be bound: the insert takes the fifteen
    // product values and MatchKorvella in that order, the lookup the national code.
    QString boundInsertProduct(const QString& table) const;
    QString boundArticleDescription() const;
    QString dropView(const QString& view) const;
    QString dropTable(const QString& table) const;
    // The view of the session on the dialect's engine: the correlated form, or the same rows
    // pre-aggregated where the engine would run the sub-queries once per list line.
    QString createDeclarationView(const QString& view, const QString& table, int year) const;
    QString correlatedDeclarationView(const QString& view, const QString& table, int year) const;
    QString preAggregatedDeclarationView(const QString& view, const QString& table, int year) const;
    // The grid's statement, one entry per line.
    static QStringList declarationQuery(const QString& view, bool withMovement, bool inStock,
                                        bool inStockSimilar);

private:
    // "EnAlmacen" and "DescKorvella", from the article joined as A.
    QString inStockColumns() const;

    const fw::db::SqlDialect& m_dialect;
};

}  // namespace quorvial
