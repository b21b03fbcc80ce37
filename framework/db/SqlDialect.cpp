#include "framework/db/SqlDialect.h"

#include "framework/db/SpanishCollation.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/TextHelpers.h"

namespace fw::db {

using fw::util::QuotedSQL;

namespace {

using fw::util::CR;

// A name qualified as "database..object": the prefix up to and including the first "..".
QString databasePrefix(const QString& name) {
    const qsizetype dots = name.indexOf(QStringLiteral(".."));
    return dots < 0 ? QString() : name.left(dots + 2);
}

QString dropIfExists(const QString& name, const QString& type, const QString& dropCommand) {
    return QStringLiteral("if EXISTS ( select * from dbo.sysobjects where id = object_id( ") +
           QuotedSQL(name) + QStringLiteral(" ) and TYPE = '") + type + QStringLiteral("')") + CR +
           dropCommand + QLatin1Char(' ') + name;
}

}  // namespace

std::unique_ptr<SqlDialect> SqlDialect::forDriver(const QString& driverName) {
    if (driverName.compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SqliteDialect>();
    if (driverName.compare(QStringLiteral("MSSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<MssqlDialect>();
    return nullptr;
}

// --- The pharmacy server ------------------------------------------------------------------------

QString MssqlDialect::driverName() const {
    return QStringLiteral("MSSQL");
}

QString MssqlDialect::isolationStatement() const {
    return QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
}

QStringList MssqlDialect::sessionSettingStatements() const {
    return {QStringLiteral("SET LANGUAGE Spanish"), QStringLiteral("SET ANSI_NULLS OFF"),
            QStringLiteral("SET ANSI_WARNINGS OFF")};
}

QString MssqlDialect::loginLanguageQuery(const QString& login) const {
    const QString literal = QuotedSQL(login);
    return QStringLiteral("select o.loginname, o.language as OstravelLang") + CR +
           QStringLiteral("from master.dbo.syslogins o, master.dbo.syslanguages l") + CR +
           QStringLiteral("where ((o.language like l.alias or o.language like l.name) )") + CR +
           QStringLiteral("and o.Loginname = ") + literal + CR + QStringLiteral("union") + CR +
           QStringLiteral("select o.loginname, l.name as OstravelLang") + CR +
           QStringLiteral("from master.dbo.syslogins o, master.dbo.syslanguages l") + CR +
           QStringLiteral("where o.language is NULL and l.langid = @@default_langid") + CR +
           QStringLiteral("and o.Loginname = ") + literal;
}

QString MssqlDialect::setDefaultLanguageStatement(const QString& login,
                                                  const QString& language) const {
    return QStringLiteral("Exec sp_defaultlanguage ") + QuotedSQL(login) + QStringLiteral(", ") +
           QuotedSQL(language);
}

QString MssqlDialect::objectExistsQuery(const QString& name) const {
    return QStringLiteral("select name from ") + databasePrefix(name) +
           QStringLiteral("sysobjects where id = object_id(") + QuotedSQL(name) +
           QStringLiteral(")");
}

QString MssqlDialect::dropViewIfExists(const QString& view) const {
    return dropIfExists(view, QStringLiteral("V"), QStringLiteral("DROP VIEW"));
}

QString MssqlDialect::dropTableIfExists(const QString& table) const {
    return dropIfExists(table, QStringLiteral("U"), QStringLiteral("drop table"));
}

QString MssqlDialect::createTable(const QString& table,
                                  const QList<ColumnDefinition>& columns) const {
    QString sql = QStringLiteral("CREATE TABLE ") + table;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ColumnDefinition& column = columns[i];
        sql += CR + (i == 0 ? QStringLiteral("( ") : QStringLiteral("  ")) + column.name;
        if (column.type == ColumnDefinition::Type::Identity)
            sql += QStringLiteral(" int IDENTITY(1,1) NOT NULL");
        else
            sql += QStringLiteral(" varchar(%1) NULL").arg(column.width);
        sql += i + 1 < columns.size() ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return sql + CR + QStringLiteral(")");
}

QString MssqlDialect::deleteFrom(const QString& table) const {
    return QStringLiteral("Delete ") + table;
}

QString MssqlDialect::isNullFunction() const {
    return QStringLiteral("IsNull");
}

QString MssqlDialect::dateTimeLiteral(const QDateTime& value) const {
    return fw::util::SQLDateTime(value);
}

QString MssqlDialect::minutesOfDay(const QString& expression) const {
    return QStringLiteral("(DatePart(hour,") + expression +
           QStringLiteral(")*60+DatePart(minute,") + expression + QStringLiteral("))");
}

// The day as the session's date order writes it, which is how the server reads the literal.
QString MssqlDialect::searchDayBound(const QDate& day, bool dayEnd) const {
    return fw::util::SQLDate(day.toString(QStringLiteral("dd/MM/yyyy"))) +
           (dayEnd ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

QString MssqlDialect::dayStartLiteral(const QDate& day) const {
    return dateTimeLiteral(QDateTime(day, QTime(0, 0)));
}

QString MssqlDialect::trailingBlanksIgnored(const QString& expression) const {
    return expression;
}

QString MssqlDialect::codeEquals(const QString& column, const QString& code) const {
    return column + QStringLiteral(" = ") + code;
}

bool MssqlDialect::decorrelatesSubqueries() const {
    return true;
}

QString MssqlDialect::lockForUpdateHint() const {
    return QStringLiteral(" WITH(UPDLOCK)");
}

QString MssqlDialect::writeLockStatement(const QString&, const QString&) const {
    return {};
}

QString MssqlDialect::productConnectionsQuery() const {
    return QStringLiteral(
               "SELECT HOSTNAME,PROGRAM_NAME FROM MASTER..SYSPROCESSES A LEFT JOIN "
               "MASTER..SYSDATABASES B ON A.DBID =B.DBID WHERE A.PROGRAM_NAME = ") +
           QuotedSQL(QStringLiteral("Korvella")) + QStringLiteral(" AND B.NAME LIKE ") +
           QuotedSQL(QStringLiteral("Korvella%")) + QStringLiteral(" AND A.NT_USERNAME <> ") +
           QuotedSQL(QStringLiteral("SYSTEM")) + QStringLiteral(" group by hostname,program_name");
}

// --- The embedded engine ------------------------------------------------------------------------

QString SqliteDialect::driverName() const {
    return QStringLiteral("SQLITE");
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
    const QString catalog = prefix.compare(QStringLiteral("tempdb.."), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("sqlite_temp_master")
                                : QStringLiteral("sqlite_master");
    return QStringLiteral("select name from ") + catalog + QStringLiteral(" where name = ") +
           QuotedSQL(name.mid(prefix.size())) + QStringLiteral(" collate nocase");
}

QString SqliteDialect::dropViewIfExists(const QString& view) const {
    return QStringLiteral("DROP VIEW IF EXISTS ") + view;
}

QString SqliteDialect::dropTableIfExists(const QString& table) const {
    return QStringLiteral("DROP TABLE IF EXISTS ") + table;
}

QString SqliteDialect::createTable(const QString& table,
                                   const QList<ColumnDefinition>& columns) const {
    QStringList definitions;
    QStringList overLong;
    QStringList cuts;
    for (const ColumnDefinition& column : columns) {
        if (column.type == ColumnDefinition::Type::Identity) {
            definitions << column.name + QStringLiteral(" INTEGER PRIMARY KEY");
            continue;
        }
        definitions << QStringLiteral("%1 varchar(%2) COLLATE %3 NULL")
                           .arg(column.name)
                           .arg(column.width)
                           .arg(QLatin1String(SpanishCollation::name));
        overLong << QStringLiteral("length(NEW.%1) > %2").arg(column.name).arg(column.width);
        cuts << QStringLiteral("%1 = substr(%1, 1, %2)").arg(column.name).arg(column.width);
    }
    QString sql = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + CR +
                  definitions.join(QStringLiteral(",") + CR) + CR + QStringLiteral(")");
    if (cuts.isEmpty())
        return sql;
    // The server cuts over-long texts to the column's width; the engine keeps them whole, so a
    // trigger cuts them right after the insert.
    return sql + CR + QStringLiteral("GO") + CR + QStringLiteral("CREATE TRIGGER ") + table +
           QStringLiteral("_cut AFTER INSERT ON ") + table + QStringLiteral(" WHEN ") +
           overLong.join(QStringLiteral(" OR ")) + CR + QStringLiteral("BEGIN UPDATE ") + table +
           QStringLiteral(" SET ") + cuts.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE rowid = NEW.rowid; END");
}

QString SqliteDialect::deleteFrom(const QString& table) const {
    return QStringLiteral("Delete from ") + table;
}

QString SqliteDialect::isNullFunction() const {
    return QStringLiteral("ifnull");
}

QString SqliteDialect::dateTimeLiteral(const QDateTime& value) const {
    return QuotedSQL(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

// Date-times are ISO texts that begin with the date, written with or without milliseconds,
// seconds or time, and with a blank or a "T" before the time. Every such text of a day sorts at
// or after the bare date and before the next day's bare date, so comparing with the bare date
// holds for all of them and keeps the date index usable.
QString SqliteDialect::minutesOfDay(const QString& expression) const {
    return QStringLiteral("(cast(strftime('%H',") + expression +
           QStringLiteral(") as integer)*60+cast(strftime('%M',") + expression +
           QStringLiteral(") as integer))");
}

// Date-times are ISO texts (see dayStartLiteral): the bare date sorts before every text of its
// day, and the last second with its milliseconds written sorts after every text of that day
// written with a blank before the time, with or without milliseconds, up to that second.
QString SqliteDialect::searchDayBound(const QDate& day, bool dayEnd) const {
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    return dayEnd ? date + QStringLiteral(" 23:59:59.000") : date;
}

QString SqliteDialect::dayStartLiteral(const QDate& day) const {
    // A five-digit year would sort before the four-digit ones; the end of the last valid year
    // is a text that sorts after every text of its last day instead.
    if (day.year() > 9999)
        return QuotedSQL(QStringLiteral("9999-12-31~"));
    return QuotedSQL(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString SqliteDialect::trailingBlanksIgnored(const QString& expression) const {
    return QStringLiteral("rtrim(") + expression + QLatin1Char(')');
}

// The texts equal to a code apart from trailing blanks are the code followed by blanks: all of
// them lie in the index between the code and the code followed by "!", the character after the
// blank, and the last test keeps only those. Without the likelihood the planner would take that
// range for a wide one and read a whole year of movements for every code instead.
QString SqliteDialect::codeEquals(const QString& column, const QString& code) const {
    const QString trimmed = trailingBlanksIgnored(code);
    return QStringLiteral("(likelihood(") + column + QStringLiteral(" >= ") + trimmed +
           QStringLiteral(", 0.001) and ") + column + QStringLiteral(" < ") + trimmed +
           QStringLiteral(" || '!' and ") + trailingBlanksIgnored(column) + QStringLiteral(" = ") +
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
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QLatin1Char('=') +
           column + QStringLiteral(" WHERE 0");
}

QString SqliteDialect::productConnectionsQuery() const {
    return {};
}

}  // namespace fw::db
