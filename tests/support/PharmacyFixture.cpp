/*
 * Builds a fresh SQLite pharmacy database for a test. The constructor deletes any old file, opens
 * it on a connection named after the folder, installs the Spanish collation, runs the shipped
 * schema statement by statement and records the file under an alias. The helpers then insert rows
 * through that same named connection. SQL errors become non-fatal gtest failures, so a test goes
 * on and shows every error. Sales and receipts draw ids from one counter, and the destructor
 * closes and drops the connection.
 */
#include "tests/support/PharmacyFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "framework/db/AliasStore.h"
#include "framework/db/SpanishCollation.h"
#include "framework/util/Windows1252.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace test {

namespace {

// The schema's statements, one by one: they end with ";" at the end of a line.
QStringList schemaStatements(const QString& text) {
    // Lines collect into `current` until a statement ends. Comment lines are dropped only between
    // statements; inside one they are kept as written.
    QStringList statements;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"--"_s) && current.trimmed().isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        // A statement ends at a line whose trimmed text ends with ";" and is not itself a comment.
        if (trimmed.endsWith(QLatin1Char(';')) && !trimmed.startsWith(u"--"_s)) {
            // Trigger bodies hold inner semicolons; they end with "END;".
            if (current.contains(u"CREATE TRIGGER"_s, Qt::CaseInsensitive) &&
                !trimmed.endsWith(u"END;"_s, Qt::CaseInsensitive))
                continue;
            // Example: "CREATE TRIGGER t AFTER INSERT ON a BEGIN", then "  update b set x = 1;",
            // then "END;" gives one statement. The inner ";" line does not end with "END;", so it
            // was skipped by the trigger check above.
            statements << current.trimmed();
            current.clear();
        }
    }
    // Text after the last ";" still becomes a statement rather than being lost.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// The text form the helpers store dates in, to the millisecond, e.g. "2020-01-01 00:00:00.000",
// the same shape as addArticle's fixed FechaAlta.
QString isoText(const QDateTime& when) {
    return when.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

}  // namespace

QString PharmacyFixture::shippedSchemaPath() {
    return QString::fromUtf8(QUORVIAL_SOURCE_DIR "/sql/pharmacy.sqlite.sql");
}

PharmacyFixture::PharmacyFixture(const QString& folderName)
    : m_folder(TestEnvironment::instance().makeFolder(folderName)),
      m_path(QDir(m_folder).filePath(u"Korvella.db"_s)),
      m_connection(u"fixture."_s + folderName) {
    // Each run starts from an empty file, so rows or objects from a previous run of the same
    // folder cannot leak in.
    QFile::remove(m_path);
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
    db.setDatabaseName(m_path);
    if (!db.open())
        ADD_FAILURE() << db.lastError().text().toStdString();
    fw::db::SpanishCollation::install(db);

    QFile schema(shippedSchemaPath());
    // A missing schema fails the test. readAll on the unopened file then gives no text, so no
    // statements run.
    if (!schema.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "schema missing: " << shippedSchemaPath().toStdString();
    for (const QString& statement : schemaStatements(QString::fromUtf8(schema.readAll())))
        exec(statement);

    // The alias store is saved with this file as "RERARAZ", as SQLite with a 200 busy timeout.
    fw::db::AliasStore aliases;
    aliases.put(fw::db::Alias{
        u"RERARAZ"_s, {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + m_path, u"BUSY TIMEOUT=200"_s}});
    aliases.save();
}

PharmacyFixture::~PharmacyFixture() {
    // database() with false only looks the connection up. Its handle is a temporary gone by the
    // next line, so no copy is alive when removeDatabase runs.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

void PharmacyFixture::exec(const QString& sql) {
    // false keeps database() from reopening a connection; every helper works on the one the
    // constructor opened.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql))
        ADD_FAILURE() << query.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QVariant PharmacyFixture::scalar(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // An invalid QVariant stands for both a failing statement and one with no rows; otherwise the
    // first column of the first row.
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

void PharmacyFixture::addArticle(const QString& code, const QString& description) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        u"insert into Articu (IdArticu, Descripcion, FechaAlta) values (?, ?, "
        "'2020-01-01 00:00:00.000')"_s);
    query.addBindValue(code);
    query.addBindValue(description);
    if (!query.exec())
        ADD_FAILURE() << query.lastError().text().toStdString();
}

void PharmacyFixture::addSale(const QString& code, const QDateTime& when, double quantity) {
    // Sales and receipts share m_nextId, so an addSale then an addReceipt get ids 1 and 2. Each
    // header row's id is reused by its line row.
    const int id = m_nextId++;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        u"insert into venta (IdVenta, FechaHora, IdVendedor, Puesto) values (?, ?, 1, 1)"_s);
    query.addBindValue(id);
    query.addBindValue(isoText(when));
    if (!query.exec())
        ADD_FAILURE() << query.lastError().text().toStdString();
    // The same query object is prepared again for the line row, bound to the header's id.
    query.prepare(u"insert into Lineaventa (IdVenta, codigo, Cantidad) values (?, ?, ?)"_s);
    query.addBindValue(id);
    query.addBindValue(code);
    query.addBindValue(quantity);
    if (!query.exec())
        ADD_FAILURE() << query.lastError().text().toStdString();
}

void PharmacyFixture::addReceipt(const QString& code, const QDateTime& when, double received,
                                 double returned) {
    const int id = m_nextId++;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        u"insert into Recep (IdRecepcion, Fecha, IdProveedor, NumAlbaran) values (?, ?, 1, 'A1')"_s);
    query.addBindValue(id);
    query.addBindValue(isoText(when));
    if (!query.exec())
        ADD_FAILURE() << query.lastError().text().toStdString();
    query.prepare(
        u"insert into LineaRecep (IdRecepcion, XArt_IdArticu, Recibidas, UDevolver) "
        "values (?, ?, ?, ?)"_s);
    query.addBindValue(id);
    query.addBindValue(code);
    query.addBindValue(received);
    query.addBindValue(returned);
    if (!query.exec())
        ADD_FAILURE() << query.lastError().text().toStdString();
}

QStringList PharmacyFixture::objectNames() {
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // The exec result is not checked: a failing query just yields an empty list.
    query.exec(u"select name from sqlite_master where type in ('table','view','trigger')"_s);
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList PharmacyFixture::workObjectNames() {
    QStringList names;
    for (const QString& name : objectNames()) {
        // Keeps names with either prefix, e.g. "Quorvial_Tmp1" or "vQuorvialVentas"; other names
        // are left out.
        if (name.startsWith(u"Quorvial_Tmp"_s) || name.startsWith(u"vQuorvial"_s))
            names << name;
    }
    return names;
}

QString PharmacyFixture::writeListFile(const QString& name, const QStringList& lines) const {
    // The path is answered even when the file could not be opened; the failure is only reported.
    const QString path = QDir(m_folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    for (const QString& line : lines)
        file.write(fw::util::Windows1252::encode(line) + "\r\n");
    return path;
}

}  // namespace test
