/*
 * Checks the exact text of MssqlDialect's statements and the dialect lookup by driver name. lines
 * joins expected lines with a carriage return, the separator the dialect's multi-line statements
 * use.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/SqlDialect.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

namespace {

// Joins with char 13 only, with no line feed.
QString lines(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* part : parts)
        list << QString::fromUtf8(part);
    return list.join(QChar(13));
}

}  // namespace

// The object name appears once quoted inside object_id and once bare; 'V' checks for a view, 'U'
// for a table.
TEST(MssqlDialect, DropStatementsNameTheObjectAsLiteralAndAsIdentifier) {
    MssqlDialect dialect;
    EXPECT_EQ(
        dialect.dropViewIfExists(u"vQuorvial42"_s),
        lines({"if EXISTS ( select * from dbo.sysobjects where id = object_id( 'vQuorvial42' ) "
               "and TYPE = 'V')",
               "DROP VIEW vQuorvial42"}));
    EXPECT_EQ(dialect.dropTableIfExists(u"Quorvial_Tmp42"_s),
              lines({"if EXISTS ( select * from dbo.sysobjects where id = object_id( "
                     "'Quorvial_Tmp42' ) and TYPE = 'U')",
                     "drop table Quorvial_Tmp42"}));
}

// A name with a "db.." prefix queries that database's sysobjects, as in tempdb..#Tmp; an
// unqualified name queries plain sysobjects.
TEST(MssqlDialect, ObjectExistsQueriesTheQualifiedDatabase) {
    MssqlDialect dialect;
    EXPECT_EQ(dialect.objectExistsQuery(u"Quorvial_Tmp1"_s),
              u"select name from sysobjects where id = object_id('Quorvial_Tmp1')"_s);
    EXPECT_EQ(dialect.objectExistsQuery(u"tempdb..#Tmp"_s),
              u"select name from tempdb..sysobjects where id = object_id('tempdb..#Tmp')"_s);
}

// One column per line with ", " after each but the last, which ends in a space; Identity gives int
// IDENTITY(1,1) NOT NULL and ignores its size of 0, while Varchar gives varchar(n) NULL.
TEST(MssqlDialect, CreateTableLaysOutOneColumnPerLine) {
    MssqlDialect dialect;
    const QList<ColumnDefinition> columns{{u"IdVeterinario"_s, ColumnDefinition::Type::Identity, 0},
                                          {u"Cod"_s, ColumnDefinition::Type::Varchar, 6},
                                          {u"MatchKorvella"_s, ColumnDefinition::Type::Varchar, 5}};
    EXPECT_EQ(dialect.createTable(u"T1"_s, columns),
              lines({"CREATE TABLE T1", "( IdVeterinario int IDENTITY(1,1) NOT NULL, ",
                     "  Cod varchar(6) NULL, ", "  MatchKorvella varchar(5) NULL ", ")"}));
}

// The apostrophe in O'Brien is doubled to 'O''Brien' in both halves of the union and in the
// default-language call.
TEST(MssqlDialect, LoginLanguageStatementsDoubleApostrophesOfTheLogin) {
    MssqlDialect dialect;
    const QString query = dialect.loginLanguageQuery(u"O'Brien"_s);
    EXPECT_EQ(query, lines({"select o.loginname, o.language as OstravelLang",
                            "from master.dbo.syslogins o, master.dbo.syslanguages l",
                            "where ((o.language like l.alias or o.language like l.name) )",
                            "and o.Loginname = 'O''Brien'", "union",
                            "select o.loginname, l.name as OstravelLang",
                            "from master.dbo.syslogins o, master.dbo.syslanguages l",
                            "where o.language is NULL and l.langid = @@default_langid",
                            "and o.Loginname = 'O''Brien'"}));
    EXPECT_EQ(dialect.setDefaultLanguageStatement(u"O'Brien"_s, u"Español"_s),
              u"Exec sp_defaultlanguage 'O''Brien', 'Español'"_s);
    EXPECT_EQ(dialect.isolationStatement(), u"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"_s);
    EXPECT_EQ(dialect.sessionSettingStatements(),
              (QStringList{u"SET LANGUAGE Spanish"_s, u"SET ANSI_NULLS OFF"_s,
                           u"SET ANSI_WARNINGS OFF"_s}));
}

// The lookup ignores case ("mssql" gives MSSQL); PARADOX has no dialect and yields nullptr.
TEST(SqlDialect, DriversByName) {
    EXPECT_EQ(SqlDialect::forDriver(u"mssql"_s)->driverName(), u"MSSQL"_s);
    EXPECT_EQ(SqlDialect::forDriver(u"SQLITE"_s)->driverName(), u"SQLITE"_s);
    EXPECT_EQ(SqlDialect::forDriver(u"PARADOX"_s), nullptr);
}
