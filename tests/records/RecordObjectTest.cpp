/*
 * Exercises the record objects TxArticulo and TxArticulos against a real embedded pharmacy
 * database. Each test gets the ARTICULO table from SetUp, seeds rows with addArticulo, and checks
 * both the object state and the table contents through SQL. A single object is saved, loaded,
 * updated and deleted. A second connection to the same file probes whether LoadForUpdate holds the
 * write lock inside the main transaction. A collection is loaded, sorted, edited and saved as a
 * whole. The responder member records the message boxes the framework raises, so tests queue
 * answers before calls that ask and inspect the requests afterwards.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/util/Errors.h"
#include "tests/records/TxArticulo.h"
#include "tests/records/TxArticulos.h"
#include "tests/support/ConnectedPharmacy.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
using test::TxArticulo;
using test::TxArticulos;

namespace {

// The pharmacy file with a table ARTICULO, connected as the main alias.
class RecordObjects : public test::ConnectedPharmacy {
protected:
    // The base setup runs first so pharmacy is connected before the table is created.
    // FechaModificacion has a column default, so a row the object never writes there still loads
    // with a known text.
    void SetUp() override {
        ConnectedPharmacy::SetUp();
        pharmacy.exec(
            u"CREATE TABLE ARTICULO (IdArticulo INTEGER PRIMARY KEY, "
            "Descripcion VARCHAR(40) NOT NULL, Precio FLOAT, FechaAlta DATETIME, Activo BIT, "
            "Tipo INTEGER, FechaModificacion DATETIME DEFAULT '2024-02-01 00:00:00.000')"_s);
    }
    // Values are pasted into the SQL text, so descripcion must not contain an apostrophe. Tipo is
    // fixed to 0, and FechaAlta, Activo and FechaModificacion keep their NULL or default.
    void addArticulo(int id, const QString& descripcion, double precio) {
        pharmacy.exec(
            u"INSERT INTO ARTICULO (IdArticulo, Descripcion, Precio, Tipo) "
            "VALUES (%1, '%2', %3, 0)"_s.arg(id)
                .arg(descripcion)
                .arg(precio));
    }

    // Records every box shown during the test and hands out the answers queued on it.
    test::ScopedResponder<> responder;
};

TEST_F(RecordObjects, WhatIsSavedLoadsBackWithEveryType) {
    TxArticulo nuevo;
    // With no row for key 7, Load returns false and leaves the object New, so the following Save
    // inserts.
    EXPECT_FALSE(nuevo.Load(7));
    nuevo.setDescripcion(u"L'ÓVULO 5"_s);
    nuevo.setPrecio(12.75);
    nuevo.setFechaAlta(QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 120)));
    nuevo.setActivo(true);
    nuevo.setTipo(TxArticulo::TipoArticulo::Veterinario);
    ASSERT_TRUE(nuevo.Save());

    TxArticulo leido;
    ASSERT_TRUE(leido.Load(7));
    // A freshly loaded object is Stored and not Modified; filling it from the row does not count
    // as a change.
    EXPECT_EQ(leido.State(), TxArticulo::TState::Stored);
    EXPECT_FALSE(leido.Modified());
    EXPECT_EQ(leido.descripcion(), u"L'ÓVULO 5"_s);
    EXPECT_EQ(leido.precio(), 12.75);
    // The milliseconds (120) survive the round trip through the DATETIME column.
    EXPECT_EQ(leido.fechaAlta(), QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 120)));
    EXPECT_TRUE(leido.activo());
    EXPECT_EQ(leido.tipo(), TxArticulo::TipoArticulo::Veterinario);
    // Never written, filled by the table.
    EXPECT_EQ(leido.modificado(), u"2024-02-01 00:00:00.000"_s);
}

TEST_F(RecordObjects, AnUpdateLeavesTheColumnsItDidNotChange) {
    addArticulo(7, u"ÓVULOS"_s, 1.5);
    TxArticulo articulo;
    ASSERT_TRUE(articulo.Load(7));
    // Someone else changes the description meanwhile.
    pharmacy.exec(u"UPDATE ARTICULO SET Descripcion = 'OTRA MANO' WHERE IdArticulo = 7"_s);
    articulo.setPrecio(2.25);
    articulo.Save();
    EXPECT_EQ(column(u"SELECT Descripcion || '|' || Precio FROM ARTICULO"_s),
              QStringList{u"OTRA MANO|2.25"_s});

    // Delete removes the row by its key, so the count drops from 1 to 0.
    articulo.Delete();
    EXPECT_EQ(pharmacy.scalar(u"SELECT count(*) FROM ARTICULO"_s).toInt(), 0);
}

TEST_F(RecordObjects, LoadForUpdateKeepsTheRowLockedUntilCommit) {
    addArticulo(7, u"ÓVULOS"_s, 1.5);
    // A second named connection to the same file plays the other program. Its 50 ms busy timeout
    // makes a blocked write fail quickly instead of waiting.
    QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other writer"_s);
    other.setDatabaseName(pharmacy.databasePath());
    other.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=50"_s);
    ASSERT_TRUE(other.open());
    {
        QSqlQuery write(other);
        // Another program that starts its own change of the row and keeps it open.
        auto otherStartsWriting = [&write] {
            if (!write.exec(u"BEGIN"_s))
                return false;
            if (write.exec(u"UPDATE ARTICULO SET Precio = 9 WHERE IdArticulo = 7"_s))
                return true;
            write.exec(u"ROLLBACK"_s);
            return false;
        };

        fw::db::BeginMainTransaction();
        TxArticulo articulo;
        // Inside the main transaction LoadForUpdate takes the write lock, so the other writer's
        // UPDATE is refused while it is held.
        ASSERT_TRUE(articulo.LoadForUpdate(7));
        EXPECT_FALSE(otherStartsWriting());
        articulo.setPrecio(3);
        articulo.Save();
        // Commit releases the lock; Precio holds the 3 from this save.
        fw::db::CommitMainTransaction();
        EXPECT_EQ(pharmacy.scalar(u"SELECT Precio FROM ARTICULO"_s).toDouble(), 3.0);

        // Read without the lock, the other program gets in first and this save cannot.
        fw::db::BeginMainTransaction();
        // A plain Load takes no lock, so the other writer gets the write transaction first.
        ASSERT_TRUE(articulo.Load(7));
        EXPECT_TRUE(otherStartsWriting());
        articulo.setPrecio(4);
        responder->queueBoxAnswer(fw::forms::MessageAnswer::Cancel);
        // The blocked save makes the framework ask, and the queued Cancel turns into AbortError.
        EXPECT_THROW(articulo.Save(), fw::AbortError);
        // The other writer's open BEGIN must be rolled back before the next step, or it would keep
        // the file locked.
        write.exec(u"ROLLBACK"_s);
        fw::db::RollbackMainTransaction();

        // Outside a transaction there is nothing to keep locked.
        ASSERT_TRUE(articulo.LoadForUpdate(7));
        // No main transaction is open, so nothing keeps the lock after the load; the other writer
        // updates and commits its 9.
        EXPECT_TRUE(otherStartsWriting());
        EXPECT_TRUE(write.exec(u"COMMIT"_s));
        EXPECT_EQ(pharmacy.scalar(u"SELECT Precio FROM ARTICULO"_s).toDouble(), 9.0);
    }
    other.close();
    // The handle is reset before removeDatabase so this copy no longer refers to the connection
    // being removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"other writer"_s);
}

TEST_F(RecordObjects, ACollectionLoadsSortsAndSavesItsChanges) {
    addArticulo(1, u"B"_s, 1);
    addArticulo(2, u"C"_s, 5);
    addArticulo(3, u"A"_s, 3);
    addArticulo(4, u"D"_s, 0.5);
    TxArticulos articulos;
    articulos.setShowProgress(true);
    // Prices 1, 5 and 3 pass the filter and 0.5 does not, so ids 1, 2 and 3 are loaded.
    articulos.LoadWhere(u"Precio > 0.75"_s);
    ASSERT_EQ(articulos.Count(), 3);
    EXPECT_EQ(articulos.CurrentIndex(), 0);
    EXPECT_FALSE(articulos.Articulo(0).Modified());

    articulos.setCurrentIndex(1);  // "C"
    // A descending sort by Descripcion orders C, B, A, and the current index is 0 afterwards.
    articulos.Sort(u"Descripcion"_s, true);
    EXPECT_EQ(articulos.Articulo(0).descripcion(), u"C"_s);
    EXPECT_EQ(articulos.Articulo(2).descripcion(), u"A"_s);
    EXPECT_EQ(articulos.CurrentIndex(), 0);
    // Ascending by Precio gives 1 (id 1), 3 (id 3) and 5 (id 2).
    articulos.Sort(u"Precio"_s);
    EXPECT_EQ(articulos.Articulo(0).idArticulo(), 1);
    EXPECT_EQ(articulos.Articulo(2).idArticulo(), 2);
    // Sort with no arguments puts id 3 last, matching key order 1, 2, 3.
    articulos.Sort();
    EXPECT_EQ(articulos.Articulo(2).idArticulo(), 3);

    // Item 0 (id 1) is edited, the item at 1 is removed, and id 9 is added. SaveAll therefore
    // sends an update, a delete and an insert, reports 0 failures and leaves the Deleted list
    // empty.
    articulos.Articulo(0).setDescripcion(u"B2"_s);
    articulos.Remove(1);
    TxArticulo& nuevo = static_cast<TxArticulo&>(articulos.Add());
    nuevo.setIdArticulo(9);
    nuevo.setDescripcion(u"NUEVO"_s);
    EXPECT_EQ(articulos.SaveAll(), 0);
    EXPECT_EQ(articulos.Deleted().Count(), 0);
    EXPECT_EQ(column(u"SELECT IdArticulo || Descripcion FROM ARTICULO ORDER BY 1"_s),
              (QStringList{u"1B2"_s, u"3A"_s, u"4D"_s, u"9NUEVO"_s}));
    EXPECT_FALSE(articulos.Articulo(0).Modified());

    // DeleteAll deletes the loaded ids 1, 3 and 9 and empties the collection; id 4 was never
    // loaded and stays.
    articulos.DeleteAll();
    EXPECT_EQ(articulos.Count(), 0);
    EXPECT_EQ(column(u"SELECT IdArticulo FROM ARTICULO"_s), QStringList{u"4"_s});
}

TEST_F(RecordObjects, ABatchSaveWritesTheOthersAndWarnsOncePerFailure) {
    addArticulo(2, u"YA ESTABA"_s, 1);
    TxArticulos articulos;
    // Id 2 already exists and appears twice, so both of its inserts fail on the key while 1 and 3
    // are written.
    for (int id : {1, 2, 3, 2}) {
        auto& articulo = static_cast<TxArticulo&>(articulos.Add());
        articulo.setIdArticulo(id);
        articulo.setDescripcion(u"NUEVO"_s);
    }
    articulos.setBatchMode(true);
    // In batch mode SaveAll keeps going and returns the 2 failures. Instead of asking, it shows
    // one warning per failure, each ending with the continue line.
    EXPECT_EQ(articulos.SaveAll(), 2);
    EXPECT_EQ(column(u"SELECT IdArticulo || Descripcion FROM ARTICULO ORDER BY 1"_s),
              (QStringList{u"1NUEVO"_s, u"2YA ESTABA"_s, u"3NUEVO"_s}));
    ASSERT_EQ(responder->requests.size(), 2u);
    for (const auto& request : responder->requests)
        EXPECT_TRUE(request.text.endsWith(u"\r\rEl proceso puede continuar normalmente..."_s))
            << request.text.toStdString();
}

TEST_F(RecordObjects, AnIndexOutsideTheCollectionIsRefused) {
    addArticulo(1, u"B"_s, 1);
    TxArticulos articulos;
    // An empty filter loads the one row, so only index 0 is valid. For both -1 and 1, a single
    // invalid-selection box is shown before AbortError.
    articulos.LoadWhere(QString());
    for (const qsizetype index : {qsizetype(-1), qsizetype(1)}) {
        responder->requests.clear();
        EXPECT_THROW(articulos.Item(index), fw::AbortError);
        ASSERT_EQ(responder->requests.size(), 1u);
        EXPECT_EQ(responder->requests[0].title, u"Selección inválida"_s);
        EXPECT_EQ(responder->requests[0].text,
                  u"La línea seleccionada esta fuera de los límites válidos"_s);
    }
    // setCurrentIndex refuses 5 the same way and leaves the index at 0.
    EXPECT_THROW(articulos.setCurrentIndex(5), fw::AbortError);
    EXPECT_EQ(articulos.CurrentIndex(), 0);
}

}  // namespace
