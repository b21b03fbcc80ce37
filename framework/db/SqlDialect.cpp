#include "framework/db/SqlDialect.h"

#include "framework/db/SpanishCollation.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::db {

using fw::util::QuotedSQL;

namespace {

using fw::util::CR;

// A name qualified as "database..object": the prefix up to and including the first "..".
QString databasePrefix(const QString& name) {
    const qsizetype dots = name.indexOf(u".."_s);
    return dots < 0 ? QString() : name.left(dots + 2);
}

QString dropIfExists(const QString& name, const QString& type, const QString& dropCommand) {
    return u"if EXISTS ( select * from dbo.sysobjects where id = object_id( "_s + QuotedSQL(name) +
           u" ) and TYPE = '"_s + type + u"')"_s + CR + dropCommand + QLatin1Char(' ') + name;
}

}  // namespace

std::unique_ptr<SqlDialect> SqlDialect::forDriver(const QString& driverName) {
    if (driverName.compare(u"SQLITE"_s, Qt::CaseInsensitive) == 0)
        return std::make_unique<SqliteDialect>();
    if (driverName.compare(u"MSSQL"_s, Qt::CaseInsensitive) == 0)
        return std::make_unique<MssqlDialect>();
    return nullptr;
}

// --- The pharmacy server ------------------------------------------------------------------------

QString MssqlDialect::driverName() const {
    return u"MSSQL"_s;
}

QString MssqlDialect::isolationStatement() const {
    return u"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"_s;
}

QStringList MssqlDialect::sessionSettingStatements() const {
    return {u"SET LANGUAGE Spanish"_s, u"SET ANSI_NULLS OFF"_s, u"SET ANSI_WARNINGS OFF"_s};
}

QString MssqlDialect::loginLanguageQuery(const QString& login) const {
    const QString literal = QuotedSQL(login);
    return u"select o.loginname, o.language as OstravelLang"_s + CR +
           u"from master.dbo.syslogins o, master.dbo.syslanguages l"_s + CR +
           u"where ((o.language like l.alias or o.language like l.name) )"_s + CR +
           u"and o.Loginname = "_s + literal + CR + u"union"_s + CR +
           u"select o.loginname, l.name as OstravelLang"_s + CR +
           u"from master.dbo.syslogins o, master.dbo.syslanguages l"_s + CR +
           u"where o.language is NULL and l.langid = @@default_langid"_s + CR +
           u"and o.Loginname = "_s + literal;
}

QString MssqlDialect::setDefaultLanguageStatement(const QString& login,
                                                  const QString& language) const {
    return u"Exec sp_defaultlanguage "_s + QuotedSQL(login) + u", "_s + QuotedSQL(language);
}

QString MssqlDialect::objectExistsQuery(const QString& name) const {
    return u"select name from "_s + databasePrefix(name) + u"sysobjects where id = object_id("_s +
           QuotedSQL(name) + u")"_s;
}

QString MssqlDialect::dropViewIfExists(const QString& view) const {
    return dropIfExists(view, u"V"_s, u"DROP VIEW"_s);
}

QString MssqlDialect::dropTableIfExists(const QString& table) const {
    return dropIfExists(table, u"U"_s, u"drop table"_s);
}

QString MssqlDialect::createTable(const QString& table,
                                  const QList<ColumnDefinition>& columns) const {
    QString sql = u"CREATE TABLE "_s + table;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ColumnDefinition& column = columns[i];
        sql += CR + (i == 0 ? u"( "_s : u"  "_s) + column.name;
        if (column.type == ColumnDefinition::Type::Identity)
            sql += u" int IDENTITY(1,1) NOT NULL"_s;
        else
            sql += u" varchar(%1) NULL"_s.arg(column.width);
        sql += i + 1 < columns.size() ? u", "_s : u" "_s;
    }
    return sql + CR + u")"_s;
}

QString MssqlDialect::deleteFrom(const QString& table) const {
    return u"Delete "_s + table;
}

QString MssqlDialect::isNullFunction() const {
    return u"IsNull"_s;
}

QString MssqlDialect::dateTimeLiteral(const QDateTime& value) const {
    return fw::util::SQLDateTime(value);
}

QString MssqlDialect::minutesOfDay(const QString& expression) const {
    return u"(DatePart(hour,"_s + expression + u")*60+DatePart(minute,"_s + expression + u"))"_s;
}

// The day as the session's date order writes it, which is how the server reads the literal.
QString MssqlDialect::searchDayBound(const QDate& day, bool dayEnd) const {
    return fw::util::SQLDate(day.toString(u"dd/MM/yyyy"_s)) +
           (dayEnd ? u" 23:59:59"_s : u" 00:00:00"_s);
}

QString MssqlDialect::dayStartLiteral(const QDate& day) const {
    return dateTimeLiteral(QDateTime(day, QTime(0, 0)));
}

QString MssqlDialect::trailingBlanksIgnored(const QString& expression) const {
    return expression;
}

QString MssqlDialect::codeEquals(const QString& column, const QString& code) const {
    return column + u" = "_s + code;
}

bool MssqlDialect::decorrelatesSubqueries() const {
    return true;
}

QString MssqlDialect::lockForUpdateHint() const {
    return u" WITH(UPDLOCK)"_s;
}

QString MssqlDialect::writeLockStatement(const QString&, const QString&) const {
    return {};
}

QString MssqlDialect::productConnectionsQuery() const {
    return u"SELECT HOSTNAME,PROGRAM_NAME FROM MASTER..SYSPROCESSES A LEFT JOIN "
           "MASTER..SYSDATABASES B ON A.DBID =B.DBID WHERE A.PROGRAM_NAME = "_s +
           QuotedSQL(u"Korvella"_s) + u" AND B.NAME LIKE "_s + QuotedSQL(u"Korvella%"_s) +
           u" AND A.NT_USERNAME <> "_s + QuotedSQL(u"SYSTEM"_s) +
           u" group by hostname,program_name"_s;
}

// --- The embedded engine ------------------------------------------------------------------------

QString SqliteDialect::driverName() const {
    return u"SQLITE"_s;
}

// One connection per database file: dirty reads have nothing to read from.
QString SqliteDialect::isolationStatement() const {
    return {};
}

// Language and date order are the program's own on this engine: dates are stored as ISO text and
// names compare with the Spanish collation installed on the connection.
QStringList SqliteDialect::sessionSettingStatements() const {
    return {};
}

QString SqliteDialect::loginLanguageQuery(const QString&) const {
    return {};
}

QString SqliteDialect::setDefaultLanguageStatement(const QString&, const QString&) const {
    return {};
}

QString SqliteDialect::objectExistsQuery(const QString& name) const {
    // "tempdb.." names the engine's temporary schema; object names ignore letter case, as on
    // the server.
    const QString prefix = databasePrefix(name);
    const QString catalog = prefix.compare(u"tempdb.."_s, Qt::CaseInsensitive) == 0
                                ? u"sqlite_temp_master"_s
                                : u"sqlite_master"_s;
    return u"select name from "_s + catalog + u" where name = "_s +
           QuotedSQL(name.mid(prefix.size())) + u" collate nocase"_s;
}

QString SqliteDialect::dropViewIfExists(const QString& view) const {
    return u"DROP VIEW IF EXISTS "_s + view;
}

QString SqliteDialect::dropTableIfExists(const QString& table) const {
    return u"DROP TABLE IF EXISTS "_s + table;
}

QString SqliteDialect::createTable(const QString& table,
                                   const QList<ColumnDefinition>& columns) const {
    QStringList definitions;
    QStringList overLong;
    QStringList cuts;
    for (const ColumnDefinition& column : columns) {
        if (column.type == ColumnDefinition::Type::Identity) {
            definitions << column.name + u" INTEGER PRIMARY KEY"_s;
            continue;
        }
        definitions << u"%1 varchar(%2) COLLATE %3 NULL"_s.arg(column.name)
                           .arg(column.width)
                           .arg(QLatin1String(SpanishCollation::name));
        overLong << u"length(NEW.%1) > %2"_s.arg(column.name).arg(column.width);
        cuts << u"%1 = substr(%1, 1, %2)"_s.arg(column.name).arg(column.width);
    }
    QString sql =
        u"CREATE TABLE "_s + table + u" ("_s + CR + definitions.join(u","_s + CR) + CR + u")"_s;
    if (cuts.isEmpty())
        return sql;
    // The server cuts over-long texts to the column's width; the engine keeps them whole, so a
    // trigger cuts them right after the insert.
    return sql + CR + u"GO"_s + CR + u"CREATE TRIGGER "_s + table + u"_cut AFTER INSERT ON "_s +
           table + u" WHEN "_s + overLong.join(u" OR "_s) + CR + u"BEGIN UPDATE "_s + table +
           u" SET "_s + cuts.join(u", "_s) + u" WHERE rowid = NEW.rowid; END"_s;
}

QString SqliteDialect::deleteFrom(const QString& table) const {
    return u"Delete from "_s + table;
}

QString SqliteDialect::isNullFunction() const {
    return u"ifnull"_s;
}

QString SqliteDialect::dateTimeLiteral(const QDateTime& value) const {
    return QuotedSQL(value.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s));
}

// Date-times are ISO texts that begin with the date, written with or without milliseconds,
// seconds or time, and with a blank or a "T" before the time. Every such text of a day sorts at
// or after the bare date and before the next day's bare date, so comparing with the bare date
// holds for all of them and keeps the date index usable.
QString SqliteDialect::minutesOfDay(const QString& expression) const {
    return u"(cast(strftime('%H',"_s + expression + u") as integer)*60+cast(strftime('%M',"_s +
           expression + u") as integer))"_s;
}

// Date-times are ISO texts (see dayStartLiteral): the bare date sorts before every text of its
// day, and the last second with its milliseconds written sorts after every text of that day
// written with a blank before the time, with or without milliseconds, up to that second.
QString SqliteDialect::searchDayBound(const QDate& day, bool dayEnd) const {
    const QString date = day.toString(u"yyyy-MM-dd"_s);
    return dayEnd ? date + u" 23:59:59.000"_s : date;
}

QString SqliteDialect::dayStartLiteral(const QDate& day) const {
    // A five-digit year would sort before the four-digit ones; the end of the last valid year
    // is a text that sorts after every text of its last day instead.
    if (day.year() > 9999)
        return QuotedSQL(u"9999-12-31~"_s);
    return QuotedSQL(day.toString(u"yyyy-MM-dd"_s));
}

QString SqliteDialect::trailingBlanksIgnored(const QString& expression) const {
    return u"rtrim("_s + expression + QLatin1Char(')');
}

// The texts equal to a code apart from trailing blanks are the code followed by blanks: all of
// them lie in the index between the code and the code followed by "!", the character after the
// blank, and the last test keeps only those. Without the likelihood the planner would take that
// range for a wide one and read a whole year of movements for every code instead.
QString SqliteDialect::codeEquals(const QString& column, const QString& code) const {
    const QString trimmed = trailingBlanksIgnored(code);
    return u"(likelihood("_s + column + u" >= "_s + trimmed + u", 0.001) and "_s + column +
           u" < "_s + trimmed + u" || '!' and "_s + trailingBlanksIgnored(column) + u" = "_s +
           trimmed + QLatin1Char(')');
}

bool SqliteDialect::decorrelatesSubqueries() const {
    return false;
}

QString SqliteDialect::lockForUpdateHint() const {
    return {};
}

// A write statement takes the file's write lock at its start even when it matches no row, and
// keeps it until the transaction ends, which is what the server's row lock gives the reader.
// BEGIN IMMEDIATE would do the same but only as the transaction's first statement.
QString SqliteDialect::writeLockStatement(const QString& table, const QString& column) const {
    return u"UPDATE "_s + table + u" SET "_s + column + QLatin1Char('=') + column + u" WHERE 0"_s;
}

QString SqliteDialect::productConnectionsQuery() const {
    return {};
}

}  // namespace fw::db
