/*
 * Checks how SQL text is cut into lines, and then that scripts run through the engine keep literal
 * values intact. The table of cases shows that CR, LF and CRLF breaks cut the text only outside
 * quoted literals and quoted names, and that comments stop an apostrophe from opening a literal.
 * The database test then runs scripts split into GO batches on the pharmacy fixture and reads each
 * stored value back.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/Connections.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/SqlTextLines.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"
#include "tests/support/PharmacyFixture.h"

using namespace fw::db;
using namespace Qt::StringLiterals;

namespace {

using fw::util::CR;
const QString LF = QString(QChar(10));

}  // namespace

TEST(SplitSqlLines, CutsOnlyAtBreaksOutsideLiteralsAndQuotedNames) {
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
    };
    // Some cases traced: "a\r" gives "a" and then an empty line. Inside 'uno\ndos\r\nGO\rtres' no
    // break cuts, so only the lone CR before the last GO splits the text. A doubled '' does not
    // close a literal. In a block comment the apostrophe opens no literal, yet the comment's own
    // breaks still cut.
    const Case cases[] = {
        {"every kind of break", u"a\r\nb\nc\rd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"a break at the end", u"a\r"_s, {u"a"_s, QString()}},
        {"a literal keeps its breaks",
         u"x = 'uno\ndos\r\nGO\rtres'\rGO"_s,
         {u"x = 'uno\ndos\r\nGO\rtres'"_s, u"GO"_s}},
        {"doubled quotes stay inside", u"'it''s\nok'\nb"_s, {u"'it''s\nok'"_s, u"b"_s}},
        {"quoted names", u"\"a\nb\" [c\nd] `e\nf`\ng"_s, {u"\"a\nb\" [c\nd] `e\nf`"_s, u"g"_s}},
        {"an apostrophe in a line comment",
         u"-- it's\nselect 'a\nb'"_s,
         {u"-- it's"_s, u"select 'a\nb'"_s}},
        {"an apostrophe in a block comment",
         u"/* it's\nGO */\nselect 1"_s,
         {u"/* it's"_s, u"GO */"_s, u"select 1"_s}},
        {"an unterminated literal runs to the end", u"'a\nb"_s, {u"'a\nb"_s}},
    };
    // Each case's name goes into the failure message, so a failing row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(SplitSqlLines(c.text), c.lines) << c.name;
}

// Values written into scripts reach the engine exactly as given, whatever breaks they hold.
TEST(SplitSqlLines, ScriptsStoreLiteralValuesAsGiven) {
    test::PharmacyFixture pharmacy;
    // Every later script needs the main alias; ASSERT ends the test at once if the connection
    // fails.
    ASSERT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), Connected);
    const QString values[] = {
        u"línea\nsegunda"_s, u"retorno\r\nlínea"_s, u"antes\nGO\ndespués"_s, u"GO"_s, u"a\n\nb'c"_s,
    };
    ExecSQLText(u"create table T (id integer, v text)"_s);
    int id = 0;
    for (const QString& value : values) {
        // A distinct id for each value lets each one be read back alone.
        ++id;
        // Batches around the insert, so the text runs batch by batch.
        ExecSQLText(u"select 1"_s + CR + u"GO"_s + CR + u"insert into T values (%1, "_s.arg(id) +
                    fw::util::QuotedSQL(value) + u")"_s + CR + u"GO"_s);
        const auto query = OpenSQLText(u"select v from T where id = %1"_s.arg(id));
        // The emptiness check comes before value(0), so a missing row is reported with the value
        // that was lost.
        ASSERT_FALSE(query->dataset().isEmpty()) << value.toStdString();
        EXPECT_EQ(query->dataset().value(0).toString(), value);
    }
    // Closing every database stops the alias from staying open for later tests.
    CloseAllDatabases();
}
