/*
 * Covers three pieces. SqlClauses splits a SELECT text into its clauses, merges a filter into
 * WHERE and rebuilds the text. TCQuery filters an open query against the pharmacy fixture
 * database. TraceChannel sends trace texts as datagrams over a Unix socket placed under
 * XDG_RUNTIME_DIR.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "framework/db/Connections.h"
#include "framework/db/SqlClauses.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/TraceChannel.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

namespace {

// Turns UTF-8 literals into the QStringList form SqlClauses takes, one string per line.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

}  // namespace

TEST(SqlClauses, FiltersMergeIntoTheWhereClause) {
    struct Case {
        const char* name;
        QStringList original;
        const char* filter;
        QStringList rebuilt;
    };
    // Rebuilt text puts each clause keyword in upper case followed by two spaces. A filter is
    // wrapped in parentheses and ANDed with the existing condition, which keeps its leading space,
    // as in 'WHERE ( a = 1) AND (c = 2)'. With an empty filter WHERE is not parenthesized, text
    // between the PARSEOFF and PARSEON markers is copied untouched, and keywords and double spaces
    // inside literals are not split on.
    const Case cases[] = {
        {"with where", lines({"select * from T where a = 1 order by b"}), "c = 2",
         lines({"SELECT  *", "FROM  T", "WHERE ( a = 1) AND (c = 2)", "ORDER BY  b"})},
        {"without where", lines({"select a, b", "from T"}), "a > 0",
         lines({"SELECT  a, b", "FROM  T", "WHERE (a > 0)"})},
        {"empty filter", lines({"Select * from v where 1 = 1", "order by Nombre, CodNal"}), "",
         lines({"SELECT  *", "FROM  v", "WHERE  1 = 1", "ORDER BY  Nombre, CodNal"})},
        {"kept subquery",
         lines({"select * from T where x in /*PARSEOFF*/ (select y from U where z = 1) /*PARSEON*/ "
                "group by x"}),
         "",
         lines({"SELECT  *", "FROM  T",
                "WHERE  x in /*PARSEOFF*/ (select y from U where z = 1) /*PARSEON*/",
                "GROUP BY  x"})},
        {"keywords and spaces inside a literal",
         lines({"select a from T where b = 'x from  y' order by a"}), "c <> 'where'",
         lines({"SELECT  a", "FROM  T", "WHERE ( b = 'x from  y') AND (c <> 'where')",
                "ORDER BY  a"})},
    };
    for (const Case& c : cases) {
        SqlClauses clauses;
        clauses.parse(c.original);
        clauses.mergeFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(clauses.rebuild(), c.rebuilt) << c.name;
    }
}

TEST(SqlClauses, AnUnclosedParseOffMarkerCannotBeRebuilt) {
    SqlClauses clauses;
    // parse does not throw on a PARSEOFF without a matching PARSEON; it records the state, and
    // rebuild then throws fw::Error with this Spanish message.
    clauses.parse(lines({"select * from T where /*PARSEOFF*/ (select 1)"}));
    EXPECT_TRUE(clauses.parseOff());
    try {
        clauses.rebuild();
        FAIL();
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message(), u"Falta comentarios de análisis /*PARSEOFF*/ terminador"_s);
    }
}

TEST(SqlClauses, FirstFromTableEndsAtASpaceOrComma) {
    SqlClauses clauses;
    clauses.parse(lines({"select * from Articu A, Lineaventa LV"}));
    // The first name after FROM runs up to a space or comma, and a text with no FROM clause gives
    // an empty string.
    EXPECT_EQ(clauses.firstFromTable(), u"Articu"_s);
    clauses.parse(lines({"select 1"}));
    EXPECT_EQ(clauses.firstFromTable(), QString());
}

// SetFilterText reopens from the original SQL each time, so the '1' filter replaces the '2' filter
// instead of combining with it, and display formats set on the dataset's fields survive the
// reopen.
TEST(TCQuery, FiltersReopenFromTheOriginalTextAndKeepDisplayFormats) {
    test::PharmacyFixture pharmacy;
    pharmacy.addArticle(u"1"_s, u"A"_s);
    pharmacy.addArticle(u"2"_s, u"B"_s);
    ASSERT_EQ(ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), Connected);
    TCQuery query;
    query.setSQL(u"select IdArticu, PVP from Articu where Baja = 0 order by IdArticu"_s);
    query.open();
    ASSERT_EQ(query.dataset().recordCount(), 2);
    query.dataset().fields()[1].displayFormat = u"#,##0.00"_s;
    query.SetFilterText(u"IdArticu = '2'"_s);
    EXPECT_EQ(query.dataset().recordCount(), 1);
    EXPECT_EQ(query.dataset().fields()[1].displayFormat, u"#,##0.00"_s);
    query.SetFilterText(u"IdArticu = '1'"_s);
    EXPECT_EQ(query.dataset().value(0).toString(), u"1"_s);
    // A filter the engine rejects leaves the query closed; the next one works.
    EXPECT_THROW(query.SetFilterText(u"NoSuchColumn = 1"_s), fw::DatabaseError);
    EXPECT_FALSE(query.active());
    query.SetFilterText(QString());
    EXPECT_EQ(query.dataset().recordCount(), 2);
    // Closes the alias so the following tests do not start already connected.
    CloseAllDatabases();
}

TEST(TraceChannel, SendsEachTextAsOneDatagramToTheViewer) {
    const QString runtime = test::TestEnvironment::instance().makeFolder(u"runtime"_s);
    // The socket path derives from XDG_RUNTIME_DIR, so that variable is pointed at a fresh folder
    // before the path is read.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QByteArray path = QFile::encodeName(fw::util::TraceChannel::socketPath());
    const int viewer = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-initialized, so the copied path stays NUL-terminated as long as it is
    // shorter than sun_path.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(viewer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_TRUE(fw::util::TraceText(u"Query.Open_BEGIN: año"_s));
    char buffer[256] = {};
    const ssize_t size = ::recv(viewer, buffer, sizeof buffer, MSG_DONTWAIT);
    // 22 bytes: the 21-character text at one byte per character, with ñ as 0xF1, plus a
    // terminating zero byte.
    ASSERT_EQ(size, 22);
    EXPECT_EQ(QByteArray(buffer, int(size)), QByteArray("Query.Open_BEGIN: a\xF1o\0", 22));

    // A viewer that goes away is forgotten for the rest of the process.
    ::close(viewer);
    ::unlink(path.constData());
    // Once the viewer's socket is gone, TraceText returns false, and it keeps returning false on
    // the next call.
    EXPECT_FALSE(fw::util::TraceText(u"x"_s));
    EXPECT_FALSE(fw::util::TraceText(u"y"_s));
}

TEST(TraceChannel, WithoutAViewerNothingIsSentAndNothingFails) {
    // An empty runtime folder holds no socket, so TraceText reports false without throwing.
    qputenv("XDG_RUNTIME_DIR",
            QFile::encodeName(test::TestEnvironment::instance().makeFolder(u"empty"_s)));
    EXPECT_FALSE(fw::util::TraceText(u"nadie escucha"_s));
}
