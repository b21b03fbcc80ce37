/*
 * Checks LIKE matching that ignores case across accented letters while still telling accented and
 * plain letters apart. Direct calls to UnicodeLike::matches cover a table of pattern and text
 * pairs and an escape character. The UnicodeLikeOnFile fixture connects the pharmacy file as the
 * main alias and fills a Nombres table. Its names helper then runs LIKE conditions on the embedded
 * engine and returns the matching names in insertion order, so the engine must give the same
 * answers. TearDown closes all databases after each test.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/Connections.h"
#include "framework/db/TCQuery.h"
#include "framework/db/UnicodeLike.h"
#include "framework/util/Errors.h"
#include "tests/support/PharmacyFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The pharmacy file connected as the main alias, with a table of names to match.
class UnicodeLikeOnFile : public ::testing::Test {
protected:
    // The rows pair each accented name with an unaccented or differently cased neighbour, and "50%
    // dto" with "50 dto" for the escape case. A NULL row checks that NOT LIKE leaves it out.
    void SetUp() override {
        ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
        pharmacy.exec(u"create table Nombres (Nombre text)"_s);
        pharmacy.exec(
            u"insert into Nombres values ('Ñandú'), ('nube'), ('ÚRSULA'), ('urraca'), "
            "('Ávila'), ('50% dto'), ('50 dto'), ('ÖSTER'), (NULL)"_s);
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    // The condition is pasted straight into the statement text. Ordering by rowid returns names in
    // the order they were inserted, which is the order the expected lists use.
    QStringList names(const QString& condition) {
        fw::db::TCQuery query;
        query.setParamCheck(false);
        query.setSQL(u"select Nombre from Nombres where "_s + condition + u" order by rowid"_s);
        query.open();
        QStringList found;
        for (qsizetype row = 0; row < query.dataset().recordCount(); ++row)
            found << query.dataset().valueAt(row, 0).toString();
        return found;
    }

    test::PharmacyFixture pharmacy;
};

}  // namespace

TEST(UnicodeLike, MatchesAsTheServerCollationDoes) {
    struct Case {
        const char* pattern;
        const char* text;
        bool expected;
    };
    // Traced cases: "u%" fails on "Úrsula" because Ú is not u. "a_c" needs exactly one character
    // between a and c, so "ac" fails. "%b%b%" needs two b's. "%abc" on "xxabcabc" must anchor at
    // the end, so the second abc gives the match.
    const Case cases[] = {
        {"ñ%", "Ñandú", true},
        {"%Ú", "ÑANDÚ", true},
        {"ú%", "Úrsula", true},
        {"u%", "Úrsula", false},  // accents count
        {"a_c", "ABC", true},
        {"a_c", "ac", false},
        {"%b%b%", "abcb", true},
        {"%b%b%", "abc", false},
        {"", "", true},
        {"%", "", true},
        {"abc", "abcd", false},
        {"%abc", "xxabcabc", true},
        {"o'br%", "O'Brien", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            fw::db::UnicodeLike::matches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)),
            c.expected)
            << c.pattern << " / " << c.text;
    // With '!' as the escape, "50!%%" means a literal % followed by anything, so "50 dto" fails.
    EXPECT_TRUE(fw::db::UnicodeLike::matches(u"50!%%"_s, u"50% dto"_s, U'!'));
    EXPECT_FALSE(fw::db::UnicodeLike::matches(u"50!%%"_s, u"50 dto"_s, U'!'));
}

TEST_F(UnicodeLikeOnFile, EveryLetterComparesWithoutCaseInTheEmbeddedEngine) {
    EXPECT_EQ(names(u"Nombre LIKE 'ñ%'"_s), QStringList{u"Ñandú"_s});
    EXPECT_EQ(names(u"Nombre LIKE 'ú%'"_s), QStringList{u"ÚRSULA"_s});
    EXPECT_EQ(names(u"Nombre LIKE 'u%'"_s), QStringList{u"urraca"_s});
    EXPECT_EQ(names(u"Nombre LIKE '%ö%'"_s), QStringList{u"ÖSTER"_s});
    EXPECT_EQ(names(u"Nombre LIKE '_vila'"_s), QStringList{u"Ávila"_s});
    // NULL is missing from the result because LIKE on NULL gives NULL, and NOT keeps it NULL.
    // Ávila, Ñandú, ÚRSULA and urraca all hold an a, in either case.
    EXPECT_EQ(names(u"NOT (Nombre LIKE '%a%')"_s),
              (QStringList{u"nube"_s, u"50% dto"_s, u"50 dto"_s, u"ÖSTER"_s}));
    EXPECT_EQ(names(u"Nombre LIKE '50!%%' ESCAPE '!'"_s), QStringList{u"50% dto"_s});
}

TEST_F(UnicodeLikeOnFile, AnEscapeOfMoreThanOneCharacterIsAnError) {
    // A two-character ESCAPE must make the query throw fw::Error, not quietly match.
    EXPECT_THROW(names(u"Nombre LIKE 'a%' ESCAPE '!!'"_s), fw::Error);
}
