/*
 * Checks the exact SQL texts that record objects send, using a RecordingConnection served as the
 * RERARAZ main alias. The server appends each statement to the shared log, answers from queued
 * results datasets, and throws an engine error for statements that failWhen picks. Tests queue an
 * articuloRow before a Load, clear the log after setup reads, and compare it with the expected
 * INSERT, UPDATE and DELETE texts, whose lines are joined by CR. A parameterized suite covers the
 * writes of a Stored article, and the batch tests show how a failed statement is either warned
 * about or retried.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "tests/records/TxArticulo.h"
#include "tests/records/TxArticulos.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
namespace MessageAnswer = fw::forms::MessageAnswer;
using test::RecordingConnection;
using test::TxArticulo;

namespace {

using fw::util::CR;

// One row of ARTICULO as the server answers it.
fw::db::Dataset articuloRow(int id, const QString& descripcion) {
    // Field names are upper case, and the row values follow the same order, so TIPO gets 1 and
    // FECHAMODIFICACION gets a text.
    QList<fw::db::Field> fields;
    for (const char* name : {"IDARTICULO", "DESCRIPCION", "PRECIO", "FECHAALTA", "ACTIVO", "TIPO",
                             "FECHAMODIFICACION"}) {
        fw::db::Field field;
        field.name = QString::fromUtf8(name);
        fields << field;
    }
    std::vector<fw::db::Dataset::Row> rows{{id, descripcion, 1.25,
                                            QDateTime(QDate(2024, 1, 31), QTime(9, 0)), true, 1,
                                            u"2024-02-01 00:00:00.000"_s}};
    return fw::db::Dataset(fields, std::move(rows));
}

// The main alias connected to a server that only records what it is sent.
class RecordServerTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // Serve registers the recording server under the alias and appends every statement it
        // receives to log.
        server = &RecordingConnection::Serve(u"RERARAZ"_s, log);
        // Dates start month-first; only ConfigureSession with a Spanish answer switches them to
        // day-first.
        fw::util::SetDateOrderDMY(false);
    }
    // Closing all databases lets the next test serve a fresh recording connection under the same
    // alias.
    void TearDown() override { fw::db::CloseAllDatabases(); }

    // A Stored article 7 as loaded from the server; the log starts empty after it.
    void loadStored(TxArticulo& articulo) {
        // The dataset is queued before Load so that the keyed SELECT receives it as its answer.
        server->results.push_back(articuloRow(7, u"ÓVULOS"_s));
        ASSERT_TRUE(articulo.Load(7));
        // Dropping the SELECT from the log leaves only the statements the change under test sends.
        log->clear();
    }

    // Raises an engine error, as the driver does, for the texts the test names.
    void failWith(std::function<bool(const QString&)> fails) {
        // A statement the predicate matches throws an error with a general entry followed by a
        // native one. Every other statement gets false from failWhen.
        server->failWhen = [fails](const QString& sql) {
            if (fails(sql))
                throw fw::EngineError(
                    u"String or binary data would be truncated."_s,
                    {fw::EngineErrorEntry{0x3303, 0x33, 0x03, 0, u"General SQL error."_s},
                     fw::EngineErrorEntry{0, 0, 0, 8152,
                                          u"String or binary data would be truncated."_s}});
            return false;
        };
    }

    // Shared with the server, which appends to it; tests clear it between phases.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    RecordingConnection* server = nullptr;
    test::ScopedGlobalSettings settings;
    test::ScopedResponder<> responder;
};

TEST_F(RecordServerTexts, LoadReadsTheRowByItsKey) {
    TxArticulo articulo;
    server->results.push_back(articuloRow(7, u"ÓVULOS"_s));
    ASSERT_TRUE(articulo.Load(7));
    EXPECT_EQ(*log, QStringList{u"SELECT * FROM ARTICULO WHERE IdArticulo = 7"_s});
    EXPECT_EQ(articulo.State(), TxArticulo::TState::Stored);
    EXPECT_FALSE(articulo.Modified());
    EXPECT_EQ(articulo.descripcion(), u"ÓVULOS"_s);
    EXPECT_EQ(articulo.fechaAlta(), QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    // FECHAMODIFICACION arrives as text and is kept unchanged.
    EXPECT_EQ(articulo.modificado(), u"2024-02-01 00:00:00.000"_s);
    // TIPO 1 in the row is read as Especial.
    EXPECT_EQ(articulo.tipo(), TxArticulo::TipoArticulo::Especial);

    // No row: New, and the key stays for a later insert.
    log->clear();
    // No result is queued for key 8, so Load returns false, the object becomes New and it keeps id
    // 8 for a later insert.
    EXPECT_FALSE(articulo.Load(8));
    EXPECT_EQ(articulo.State(), TxArticulo::TState::New);
    EXPECT_EQ(articulo.idArticulo(), 8);
}

TEST_F(RecordServerTexts, LoadForUpdateAsksTheServerForTheRowLock) {
    TxArticulo articulo;
    fw::db::BeginMainTransaction();
    server->results.push_back(articuloRow(7, u"ÓVULOS"_s));
    // Inside a transaction the keyed SELECT carries WITH(UPDLOCK), and the log shows the begin and
    // commit markers around it.
    ASSERT_TRUE(articulo.LoadForUpdate(7));
    fw::db::CommitMainTransaction();
    EXPECT_EQ(*log, (QStringList{u"<begin>"_s,
                                 u"SELECT * FROM ARTICULO WITH(UPDLOCK) WHERE IdArticulo = 7"_s,
                                 u"<commit>"_s}));
}

// One parameter row: a label for test names, the change applied to a Stored article 7, and the
// statements expected in the log afterwards.
struct WriteCase {
    const char* label;
    std::function<void(TxArticulo&)> change;
    QStringList expected;
};

// Makes gtest print the label for a failing parameter instead of the struct's bytes.
void PrintTo(const WriteCase& row, std::ostream* os) {
    *os << row.label;
}

class StoredWrites : public RecordServerTexts, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(StoredWrites, SendExactlyTheChangedColumns) {
    TxArticulo articulo;
    // loadStored empties the log, so expected holds only what the change sends.
    loadStored(articulo);
    GetParam().change(articulo);
    EXPECT_EQ(*log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoredWrites,
    ::testing::Values(
        WriteCase{"one changed property",
                  [](TxArticulo& a) {
                      // Only PRECIO is listed: the UPDATE names the changed columns on their own
                      // line, with the key in the Where line.
                      a.setPrecio(2.5);
                      a.Save();
                  },
                  {u"UPDATE ARTICULO SET"_s + CR + u"PRECIO=2.5"_s + CR + u"Where IdArticulo=7"_s}},
        WriteCase{"no change writes nothing", [](TxArticulo& a) { a.Save(); }, {}},
        WriteCase{"a value set to what it was writes nothing",
                  [](TxArticulo& a) {
                      // Setting the loaded value again marks nothing changed, so Save sends no
                      // statement.
                      a.setDescripcion(u"ÓVULOS"_s);
                      a.Save();
                  },
                  {}},
        WriteCase{"two changes in registry order, an apostrophe doubled",
                  [](TxArticulo& a) {
                      // Tipo is set before Descripcion, yet DESCRIPCION comes first because
                      // columns follow registration order, and each later column starts with a
                      // comma. Veterinario goes as 2 and the apostrophe is doubled.
                      a.setTipo(TxArticulo::TipoArticulo::Veterinario);
                      a.setDescripcion(u"L'ÓVULO"_s);
                      a.Save();
                  },
                  {u"UPDATE ARTICULO SET"_s + CR + u"DESCRIPCION='L''ÓVULO'"_s + CR + u",TIPO=2"_s +
                   CR + u"Where IdArticulo=7"_s}},
        WriteCase{"write NULL once",
                  [](TxArticulo& a) {
                      a.setPrecio(3);
                      // writeNullOnce makes only the next save send NULL. Precio still counts as
                      // changed after it, so the second Save sends 3.
                      a.PropertyField(u"Precio"_s)->writeNullOnce = true;
                      a.Save();
                      a.Save();
                  },
                  {u"UPDATE ARTICULO SET"_s + CR + u"PRECIO=NULL"_s + CR + u"Where IdArticulo=7"_s,
                   u"UPDATE ARTICULO SET"_s + CR + u"PRECIO=3"_s + CR + u"Where IdArticulo=7"_s}},
        WriteCase{"a changed key renames the row it was read from",
                  [](TxArticulo& a) {
                      // Changing the key updates the row found by the old key 7. The next save
                      // still sends IDARTICULO along with ACTIVO and addresses the row by the new
                      // key 9.
                      a.setIdArticulo(9);
                      a.Save();
                      a.setActivo(false);
                      a.Save();
                  },
                  {u"UPDATE ARTICULO SET"_s + CR + u"IDARTICULO=9"_s + CR + u"Where IdArticulo=7"_s,
                   u"UPDATE ARTICULO SET"_s + CR + u"IDARTICULO=9"_s + CR + u",ACTIVO=0"_s + CR +
                       u"Where IdArticulo=9"_s}},
        WriteCase{"delete",
                  [](TxArticulo& a) { a.Delete(); },
                  {u"DELETE FROM ARTICULO"_s + CR + u"Where IdArticulo=7"_s}}));

TEST_F(RecordServerTexts, ANewObjectInsertsEveryStoredPropertyInRegistrationOrder) {
    TxArticulo articulo;
    articulo.setIdArticulo(7);
    articulo.setDescripcion(u"L'ÓVULO 5"_s);
    // A New object inserts every stored column, changed or not, in registration order, without
    // FECHAMODIFICACION. Unset values go as 0 and the date text shown.
    articulo.Save();
    EXPECT_EQ(*log, QStringList{u"INSERT INTO ARTICULO"_s + CR +
                                u"(IDARTICULO,DESCRIPCION,PRECIO,FECHAALTA,ACTIVO,TIPO )"_s + CR +
                                u"VALUES"_s + CR +
                                u"(7,'L''ÓVULO 5',0,'12/30/1899 00:00:00:000',0,0 )"_s});
}

TEST_F(RecordServerTexts, DateTimesAreDayFirstOnceTheSessionIsConfigured) {
    // ConfigureSession reads the server language from a one-column result, and the Spanish answer
    // makes dates day-first.
    server->results.push_back(RecordingConnection::column(u"OstravelLang"_s, {u"Spanish"_s}));
    fw::db::ConfigureSession(u"RERARAZ"_s);
    log->clear();
    TxArticulo articulo;
    articulo.setIdArticulo(7);
    articulo.setFechaAlta(QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 120)));
    articulo.Save();
    ASSERT_EQ(log->size(), 1);
    // The date is day-first with the milliseconds after a colon, unlike the month-first text of an
    // unconfigured session.
    EXPECT_TRUE(log->first().endsWith(u"(7,'',0,'25/03/2024 10:30:15:120',0,0 )"_s))
        << log->first().toStdString();
}

TEST_F(RecordServerTexts, ABatchSaveWritesTheOthersAndWarnsOncePerFailure) {
    test::TxArticulos articulos;
    for (int id : {1, 2, 3})
        static_cast<TxArticulo&>(articulos.Add()).setIdArticulo(id);
    articulos.setBatchMode(true);
    // Inserts put the key first in VALUES, so '(2,' picks out the insert of id 2.
    failWith([](const QString& sql) { return sql.contains(u"(2,"_s); });

    // In batch mode the failure of id 2 is counted and id 3 is still sent. One Atención warning
    // starts with the engine text and ends with the continue line.
    EXPECT_EQ(articulos.SaveAll(), 1);
    ASSERT_EQ(log->size(), 3);
    EXPECT_TRUE((*log)[0].contains(u"(1,"_s));
    EXPECT_TRUE((*log)[2].contains(u"(3,"_s));
    ASSERT_EQ(responder->requests.size(), 1u);
    const QString warning = responder->requests[0].text;
    EXPECT_EQ(responder->requests[0].title, u"Atención"_s);
    EXPECT_TRUE(warning.startsWith(u"String or binary data would be truncated."_s))
        << warning.toStdString();
    EXPECT_TRUE(warning.endsWith(u"\r\rEl proceso puede continuar normalmente..."_s))
        << warning.toStdString();
    // The failed item stays Modified while the saved ones are cleared.
    EXPECT_FALSE(articulos.Articulo(0).Modified());
    EXPECT_TRUE(articulos.Articulo(1).Modified());
    EXPECT_FALSE(articulos.Articulo(2).Modified());
}

TEST_F(RecordServerTexts, OutsideABatchTheUserChoosesRetryOrCancel) {
    test::TxArticulos articulos;
    for (int id : {1, 2, 3})
        static_cast<TxArticulo&>(articulos.Add()).setIdArticulo(id);
    int failures = 1;
    // failures-- > 0 makes only the first attempt at id 2 throw.
    failWith([&failures](const QString& sql) { return sql.contains(u"(2,"_s) && failures-- > 0; });
    // Retry resends the failed insert, so four statements go out (1, 2, 2 again, 3) and SaveAll
    // reports 0 failures under an Aviso box.
    responder->queueBoxAnswer(MessageAnswer::Retry);
    EXPECT_EQ(articulos.SaveAll(), 0);
    EXPECT_EQ(log->size(), 4);  // the failed insert was sent again
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(responder->requests[0].title, u"Aviso"_s);

    // Cancel ends the save silently: the items after the failed one are not written.
    log->clear();
    // Marks every item changed again so SaveAll has all three to write.
    for (qsizetype i = 0; i < articulos.Count(); ++i)
        articulos.Item(i).setModified(true);
    failures = 1;
    responder->queueBoxAnswer(MessageAnswer::Cancel);
    // Cancel ends in AbortError after two statements, id 1 and the failed id 2.
    EXPECT_THROW(articulos.SaveAll(), fw::AbortError);
    EXPECT_EQ(log->size(), 2);
}

}  // namespace
