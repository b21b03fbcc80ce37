#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "declaration/DeclarationStatements.h"
#include "framework/db/QueryOrdering.h"
#include "framework/db/SqlClauses.h"
#include "framework/db/SqlLexer.h"
#include "framework/db/StatementShape.h"
#include "tests/support/PharmacyFixture.h"

using namespace Qt::StringLiterals;
using namespace quorvial;
using fw::db::SqlToken;

namespace {

// Every statement the grid takes apart into clauses: the declaration query with each set of
// filter boxes, as given and ordered by each column in both directions.
QList<QStringList> clauseStatements() {
    QStringList orders{u"EnAlmacen"_s, u"DescKorvella"_s, u"Salidas"_s, u"Entradas"_s};
    for (const ProductColumn& column : kProductColumns)
        orders << QLatin1String(column.column);
    QList<QStringList> statements;
    for (int boxes = 0; boxes < 8; ++boxes) {
        const QStringList query = DeclarationStatements::declarationQuery(
            u"Quorvial_Vw1"_s, boxes & 1, boxes & 2, boxes & 4);
        statements << query;
        for (const QString& order : orders) {
            statements << fw::db::QueryOrdering::ordered(query, order, true)
                       << fw::db::QueryOrdering::ordered(query, order, false);
        }
    }
    return statements;
}

}  // namespace

// Words of the clause model keep a literal, a name or a comment whole; the system's own queries
// hold none with a space inside, so they are cut exactly at their spaces.
TEST(StatementTokens, TheGridsQueriesAreCutAtTheirSpaces) {
    for (const QStringList& lines : clauseStatements()) {
        EXPECT_EQ(fw::db::SqlClauses::wordsOf(lines),
                  lines.join(u' ').split(u' ', Qt::SkipEmptyParts))
            << lines.join(u'|').toStdString();
    }
}

// The constraint names are read from the tables' stored CREATE texts, cut at commas outside
// quotes and comments. The tables the system creates hold neither comments nor bracketed or
// back-quoted names, the pieces that only a full lexer tells apart.
TEST(StatementTokens, TheStoredTableTextsHoldOnlyQuotesOfBothRules) {
    test::PharmacyFixture pharmacy;
    fw::db::SqliteDialect dialect;
    // The table, then the trigger that cuts over-long texts.
    for (const QString& statement :
         DeclarationStatements(dialect).createWorkTable(u"Quorvial_Tmp1"_s).split(u"\rGO\r"_s))
        pharmacy.exec(statement);
    const QStringList texts =
        pharmacy
            .scalar(u"select group_concat(sql, char(1)) from sqlite_master where type = 'table'"_s)
            .toString()
            .split(QChar(1));
    ASSERT_GT(texts.size(), 5);
    EXPECT_EQ(texts.filter(u"CREATE TABLE Quorvial_Tmp1"_s).size(), 1);
    for (const QString& text : texts) {
        for (const SqlToken& token : fw::db::SqlLexer::tokens(text)) {
            EXPECT_TRUE(token.closed) << text.toStdString();
            const bool sharedRule =
                token.kind == SqlToken::Kind::Literal ||
                (token.kind == SqlToken::Kind::QuotedName && token.text.front() == u'"') ||
                !token.isQuoted();
            EXPECT_TRUE(sharedRule) << token.text.toString().toStdString();
        }
    }
}

// The import's INSERT sends every value of the list as a parameter, whatever SQL it looks like.
TEST(StatementTokens, EveryListValueOfTheImportIsOneParameter) {
    fw::db::SqliteDialect dialect;
    std::array<QString, 15> values = {u"it's"_s,       u"-- no"_s, u"/* no"_s, u"[no"_s, u"\"no"_s,
                                      u"a;b"_s,        u"?"_s,     u":name"_s, u""_s,    u"''"_s,
                                      u"línea\rdos"_s, u"@x"_s,    u"$1"_s,    u"`"_s,   u"*/"_s};
    const auto shape = fw::db::StatementShape::of(
        DeclarationStatements(dialect).insertProduct(u"T"_s, values, u"Sí"_s));
    ASSERT_TRUE(shape);
    QStringList expected(values.begin(), values.end());
    expected << u"Sí"_s;
    EXPECT_EQ(shape->values, expected);
    EXPECT_EQ(shape->text.count(u'?'), 16);
}
