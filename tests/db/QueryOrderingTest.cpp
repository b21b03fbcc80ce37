/*
 * Checks how SqlClauses::replaceOrderBy rewrites a query's ORDER BY in place and how QueryOrdering
 * picks the next sort direction for a column expression. The rewrite touches the first line
 * containing ORDER BY in any letter case, even inside a sub-select, and appends a new line when
 * there is none. QueryOrdering remembers the last applied expression and direction until restored.
 */
#include <gtest/gtest.h>

#include "framework/db/QueryOrdering.h"
#include "framework/db/SqlClauses.h"
#include "tests/support/QtPrinters.h"

using fw::db::QueryOrdering;
using fw::db::SqlClauses;
using namespace Qt::StringLiterals;

namespace {

// One rewrite case: the lines before, the expression and direction passed in, and the lines
// expected after.
struct OrderCase {
    const char* name;
    QStringList before;
    const char* expression;
    bool descending;
    QStringList after;
};

TEST(OrderByRewrite, RewritesTheFirstLineHoldingOrderBy) {
    // A descending clause ends in ' DESC ' with a trailing space. On the matched line everything
    // from ORDER BY onward is replaced, while the line's own spelling of the keyword and the text
    // before it are kept. Following lines stay even when they continue the old clause.
    const OrderCase cases[] = {
        {"no ORDER BY: a line is appended",
         {u"select Nombre"_s, u"from Clientes"_s},
         "Nombre",
         false,
         {u"select Nombre"_s, u"from Clientes"_s, u"ORDER BY Nombre"_s}},
        {"appended line, descending",
         {u"select Nombre from Clientes"_s},
         "Saldo",
         true,
         {u"select Nombre from Clientes"_s, u"ORDER BY Saldo DESC "_s}},
        {"lower-case order by is found and the rest of its line dropped",
         {u"select Nombre from Clientes"_s, u"order by Ciudad, Nombre"_s},
         "Saldo",
         false,
         {u"select Nombre from Clientes"_s, u"order by Saldo"_s}},
        {"mixed case, descending",
         {u"select * from Clientes Order By Nombre DESC "_s},
         "C.Saldo",
         true,
         {u"select * from Clientes Order By C.Saldo DESC "_s}},
        {"the sub-select's line is the one cut",
         {u"select Nombre from Clientes"_s,
          u"where Saldo > (select min(Saldo) from Clientes order by Alta limit 1)"_s,
          u"order by Nombre"_s},
         "Ciudad",
         false,
         {u"select Nombre from Clientes"_s,
          u"where Saldo > (select min(Saldo) from Clientes order by Ciudad"_s,
          u"order by Nombre"_s}},
        {"a clause continuing on the next lines keeps those lines",
         {u"select Nombre from Clientes"_s, u"ORDER BY"_s, u"  Ciudad,"_s, u"  Nombre"_s},
         "Saldo",
         true,
         {u"select Nombre from Clientes"_s, u"ORDER BY Saldo DESC "_s, u"  Ciudad,"_s,
          u"  Nombre"_s}},
        {"an empty statement gets the clause alone", {}, "Nombre", false, {u"ORDER BY Nombre"_s}},
    };
    for (const OrderCase& c : cases) {
        QStringList lines = c.before;
        SqlClauses::replaceOrderBy(lines, QString::fromUtf8(c.expression), c.descending);
        EXPECT_EQ(lines, c.after) << c.name;
    }
}

// Because the rest of the matched line is dropped, a second rewrite replaces the earlier DESC
// instead of adding another, and no second ORDER BY line appears.
TEST(OrderByRewrite, RepeatedRewritesReplaceTheDirectionInsteadOfPilingItUp) {
    QStringList lines{u"select Nombre from Clientes"_s};
    SqlClauses::replaceOrderBy(lines, u"Nombre"_s, false);
    SqlClauses::replaceOrderBy(lines, u"Nombre"_s, true);
    EXPECT_EQ(lines.last(), u"ORDER BY Nombre DESC "_s);
    SqlClauses::replaceOrderBy(lines, u"Nombre"_s, false);
    EXPECT_EQ(lines, QStringList({u"select Nombre from Clientes"_s, u"ORDER BY Nombre"_s}));
}

// With nothing applied, nextAscending returns the given default. After applied(Nombre, true) the
// same expression flips to descending, an explicit direction wins over the flip, and a different
// expression starts from the default; restored() clears the state.
TEST(QueryOrdering, ARepeatedExpressionTurnsTheDirectionAndANewOneStartsFromTheDefault) {
    QueryOrdering ordering;
    EXPECT_TRUE(ordering.nextAscending(u"Nombre"_s, std::nullopt, true));
    EXPECT_FALSE(ordering.nextAscending(u"Nombre"_s, std::nullopt, false));
    ordering.applied(u"Nombre"_s, true);
    EXPECT_FALSE(ordering.nextAscending(u"Nombre"_s, std::nullopt, true));
    EXPECT_TRUE(ordering.nextAscending(u"Nombre"_s, true, true));
    EXPECT_TRUE(ordering.nextAscending(u"Saldo"_s, std::nullopt, true));
    ordering.restored();
    EXPECT_FALSE(ordering.isApplied());
    EXPECT_TRUE(ordering.nextAscending(u"Nombre"_s, std::nullopt, true));
    // ordered returns the lines with the clause added, in the same form replaceOrderBy produces.
    EXPECT_EQ(QueryOrdering::ordered({u"select * from T"_s}, u"Nombre"_s, false),
              QStringList({u"select * from T"_s, u"ORDER BY Nombre DESC "_s}));
}

}  // namespace
