/*
 * Tests TBDECtrlException, the singleton that turns database errors into messages and into retry
 * decisions for record saves and deletes. Errors are either built by serverError, with a general
 * entry followed by one entry per native number, or raised for real by the embedded pharmacy
 * database through failureOf. SetRecordObject sets the record class name and batch flag that
 * decide titles, texts and whether the user is asked, and ClearRecordObject resets them around
 * each test. HandleException only shows a message, while HandleRecordError returns a DataAction
 * and fills message when it fails without asking.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/records/TBDECtrlException.h"
#include "framework/util/CarriageReturn.h"
#include "tests/support/ConnectedPharmacy.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

using fw::records::DataAction;
using fw::records::TBDECtrlException;

namespace {

using fw::util::CR;

// The general entry always comes first and each native number adds one entry carrying the message,
// so natives {547, 3621} give three entries.
fw::EngineError serverError(const QString& message, QList<int> natives) {
    QList<fw::EngineErrorEntry> entries{{0x3303, 0x33, 0x03, 0, u"Error general de SQL."_s}};
    for (int native : natives)
        entries << fw::EngineErrorEntry{0, 0, 0, native, message};
    return fw::EngineError(message, entries);
}

class Translator : public test::ConnectedPharmacy {
protected:
    void SetUp() override {
        ConnectedPharmacy::SetUp();
        // The translator is one instance for the whole process, so its record object is cleared
        // before and after each test to keep state from carrying over.
        translator().ClearRecordObject();
    }
    void TearDown() override {
        translator().ClearRecordObject();
        ConnectedPharmacy::TearDown();
    }
    static TBDECtrlException& translator() { return TBDECtrlException::instance(); }

    // The engine error a statement raises on the embedded engine.
    static fw::EngineError failureOf(const QString& sql) {
        // Returns the EngineError the statement raised. A statement that succeeds is reported as a
        // test failure, and an empty error is returned so the caller can still go on.
        try {
            fw::db::ExecSQLText(sql);
        } catch (const fw::EngineError& error) {
            return error;
        }
        ADD_FAILURE() << "no error: " << sql.toStdString();
        return fw::EngineError(QString(), {});
    }

    // Gives sale 1 a line in Lineaventa that references it, so deleting or renumbering the sale
    // violates FK_LINEAVENTA_VENTA.
    void addSaleWithLine() {
        pharmacy.addArticle(u"123456"_s, u"Amoxicilina"_s);
        pharmacy.addSale(u"123456"_s, QDateTime(QDate(2023, 5, 2), QTime(10, 0)), 2);
    }

    // Records the boxes the translator shows and supplies the queued answers.
    test::ScopedResponder<> messages;
};

}  // namespace

TEST_F(Translator, ALockTimeoutShowsOnlyTheLockWarning) {
    translator().SetRecordObject(u"TxArticu"_s, false);
    // Native 1222 replaces the server text with the fixed C1222 lock text under the Atención
    // title.
    translator().HandleException(
        serverError(u"[FreeTDS][SQL Server]Se ha superado el tiempo de espera."_s, {1222}));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Atención"_s);
    EXPECT_EQ(messages->requests[0].text,
              u"C1222: La operación no se pudo realizar porque los datos se están "
              "utilizando en este momento..."_s);
    // The next error without 1222 is shown in full again.
    translator().HandleException(serverError(u"Otro"_s, {515}));
    // A following error without 1222 gets the Error title again, so the lock text applies only to
    // the error that carries it.
    EXPECT_EQ(messages->requests[1].title, u"Error"_s);
}

TEST_F(Translator, AnEmbeddedBusyDatabaseIsTheLockTimeout) {
    // The exclusive transaction on the pharmacy connection makes the framework's statement fail as
    // busy, and the rollback releases it before the error is examined.
    pharmacy.exec(u"BEGIN EXCLUSIVE"_s);
    const fw::EngineError error = failureOf(u"DELETE FROM Contadores"_s);
    pharmacy.exec(u"ROLLBACK"_s);
    ASSERT_EQ(error.entries().size(), 2);
    // The embedded busy error comes out as native 1222 in the second entry, so it gets the same
    // lock text as the server's.
    EXPECT_EQ(error.entries()[1].nativeError, 1222);
    translator().HandleException(error);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(
        messages->requests[0].text.startsWith(u"C1222: La operación no se pudo realizar"_s));
}

TEST_F(Translator, EngineErrorsNameTheRecordClassAndTheServerNumbers) {
    const fw::EngineError error = serverError(u"Texto del servidor"_s, {547, 3621});
    // With no record object the header reads Excepción General. After SetRecordObject it names the
    // class in brackets, and both messages list the natives as 547, 3621.
    translator().HandleException(error);
    translator().SetRecordObject(u"TxVenta"_s, false);
    translator().HandleException(error);
    ASSERT_EQ(messages->requests.size(), 2u);
    EXPECT_EQ(messages->requests[0].title, u"Error"_s);
    EXPECT_EQ(messages->requests[0].text, u"Excepción General"_s + CR + CR +
                                              u"Código SQLServer: 547, 3621"_s + CR +
                                              u"Texto del servidor"_s);
    EXPECT_EQ(messages->requests[1].text, u"Excepción en Base de Datos: [TxVenta]"_s + CR + CR +
                                              u"Código SQLServer: 547, 3621"_s + CR +
                                              u"Texto del servidor"_s);
}

TEST_F(Translator, OtherErrorsLoseOnlyTheFirstBracketedName) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"[FreeTDS][SQL Server]No existe el objeto.", "[SQL Server]No existe el objeto."},
        {"Sin corchetes", "Sin corchetes"},
        {"Abre [ sin cerrar", "Abre [ sin cerrar"},
        {"Access violation at address 0041", "Operación no aplicable"},
    };
    for (const auto& c : cases) {
        messages->requests.clear();
        // A plain DatabaseError loses only the first bracketed prefix. An unclosed bracket leaves
        // the text whole, and an access violation shows a fixed text instead.
        translator().HandleException(fw::DatabaseError(QString::fromUtf8(c.message)));
        ASSERT_EQ(messages->requests.size(), 1u) << c.message;
        EXPECT_EQ(messages->requests[0].title, u"Error"_s);
        EXPECT_EQ(messages->requests[0].text, QString::fromUtf8(c.shown)) << c.message;
    }
    messages->requests.clear();
    // AbortError carries an error already shown, so nothing is displayed.
    translator().HandleException(fw::AbortError(u"ya mostrado"_s));
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(Translator, ADeletedParentShowsThePharmacysTextForItsForeignKey) {
    addSaleWithLine();
    const fw::EngineError error = failureOf(u"DELETE FROM venta WHERE IdVenta = 1"_s);
    ASSERT_EQ(error.entries().size(), 2);
    // The failed delete reports 787 with the constraint name in the message, and the count below
    // confirms the sale was kept.
    EXPECT_EQ(error.entries()[1].nativeError, 787);
    EXPECT_TRUE(
        error.entries()[1].message.contains(u"restricción REFERENCE \"FK_LINEAVENTA_VENTA\""_s))
        << error.entries()[1].message.toStdString();
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from venta"_s).toInt(), 1);

    const QString text = u"No se puede borrar una venta que tiene líneas."_s;
    // A record object being deleted asks Retry/Cancel with the pharmacy's text.
    translator().SetRecordObject(u"TxVenta"_s, false);
    // With a record object and no batch, the translator asks Retry/Cancel with the text looked up
    // for this constraint and operation, and Cancel becomes Abort.
    messages->queueBoxAnswer(fw::forms::MessageAnswer::Cancel);
    QString message;
    EXPECT_EQ(translator().HandleRecordError(TBDECtrlException::DeleteOperation, QString(), error,
                                             message),
              DataAction::Abort);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Aviso"_s);
    EXPECT_EQ(messages->requests[0].text, text);
    EXPECT_EQ(messages->requests[0].style,
              fw::forms::MessageStyle::IconWarning | fw::forms::MessageStyle::RetryCancel);

    // Without a record object, or in a batch save, it fails with the text and never asks.
    for (const bool batch : {false, true}) {
        if (batch)
            translator().SetRecordObject(u"TxVenta"_s, true);
        else
            translator().ClearRecordObject();
        messages->requests.clear();
        message.clear();
        // With no record object or in batch mode the result is Fail, the text comes back in
        // message, and no box is shown.
        EXPECT_EQ(translator().HandleRecordError(TBDECtrlException::DeleteOperation, QString(),
                                                 error, message),
                  DataAction::Fail);
        EXPECT_EQ(message, text);
        EXPECT_TRUE(messages->requests.empty());
    }
    // The same key on a post has no text of its own.
    EXPECT_EQ(translator().ConstraintMessage(TBDECtrlException::PostOperation, error), QString());
}

TEST_F(Translator, EmbeddedKeyViolationsNameTheirConstraints) {
    addSaleWithLine();
    const struct {
        const char* sql;
        int native;
        const char* named;
    } cases[] = {
        {"INSERT INTO Articu (IdArticu, Descripcion, FechaAlta) VALUES ('123456', 'Otra', "
         "'2020-01-01')",
         1555, "PRIMARY KEY 'PK_ARTICU'"},
        {"INSERT INTO venta (IdVenta, FechaHora, IdVendedor, Puesto) VALUES (1, '2020-01-01', 1, "
         "1)",
         1555, "PRIMARY KEY 'PK_VENTA'"},
        {"INSERT INTO Lineaventa (IdVenta, codigo, Cantidad) VALUES (99, '1', 1)", 787,
         "FOREIGN KEY \"FK_LINEAVENTA_VENTA\""},
        {"UPDATE dbo.venta SET IdVenta = 7 WHERE IdVenta = 1", 787,
         "REFERENCE \"FK_LINEAVENTA_VENTA\""},
    };
    for (const auto& c : cases) {
        // Each probe must fail with two entries, the expected native and the constraint name in
        // the message: 1555 with PRIMARY KEY, 787 with FOREIGN KEY or REFERENCE.
        const fw::EngineError error = failureOf(QString::fromUtf8(c.sql));
        ASSERT_EQ(error.entries().size(), 2) << c.sql;
        EXPECT_EQ(error.entries()[1].nativeError, c.native) << c.sql;
        EXPECT_TRUE(error.entries()[1].message.contains(QString::fromUtf8(c.named)))
            << c.sql << " / " << error.entries()[1].message.toStdString();
    }
    translator().ClearRecordObject();
    QString message;
    // A duplicate PK_ARTICU on post, with no record object, fails with the pharmacy's text for
    // that key.
    EXPECT_EQ(translator().HandleRecordError(TBDECtrlException::PostOperation, QString(),
                                             failureOf(QString::fromUtf8(cases[0].sql)), message),
              DataAction::Fail);
    EXPECT_EQ(message, u"Ya existe un artículo con ese código nacional."_s);
    // Nothing the probes did is left behind.
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from Lineaventa"_s).toInt(), 1);
    EXPECT_EQ(pharmacy.scalar(u"select IdVenta from venta"_s).toInt(), 1);
}

TEST_F(Translator, ConstraintNamesEndAtBlanksDotsAndQuotes) {
    const struct {
        const char* prefix;
        const char* message;
        const char* name;
    } cases[] = {
        {"FK_", "restricción REFERENCE \"FK_LINEAVENTA_VENTA\". El conflicto",
         "FK_LINEAVENTA_VENTA"},
        {"PK_", "restricción PRIMARY KEY 'PK_ARTICU'. No se puede", "PK_ARTICU"},
        {"FK_", "constraint fk_mixto.", "fk_mixto"},
        {"FK_", "the key FK_FIN", "FK_FIN"},
        {"FK_", "restricción \"FK_ALBARAN_FAMILIA\"", "FK_ALBARAN_IDPROVEE"},
        {"PK_", "sin nombre", ""},
    };
    // Names start at the prefix, which matches in any case as fk_mixto shows, and end at a blank,
    // dot, quote or the end of the message. FK_ALBARAN_FAMILIA comes back as FK_ALBARAN_IDPROVEE,
    // and a message with no name gives empty.
    for (const auto& c : cases)
        EXPECT_EQ(TBDECtrlException::ConstraintName(QString::fromUtf8(c.prefix),
                                                    QString::fromUtf8(c.message)),
                  QString::fromUtf8(c.name))
            << c.message;

    // A DbError row pairs a constraint name, an operation letter and the text; 'D' is found by
    // DeleteOperation.
    pharmacy.exec(
        u"INSERT INTO DbError VALUES ('FK_ALBARAN_IDPROVEE', 'D', "
        "'El proveedor tiene albaranes.')"_s);
    const fw::EngineError renamed = serverError(
        u"[FreeTDS][SQL Server]La instrucción DELETE está en conflicto con la "
        "restricción REFERENCE \"FK_ALBARAN_FAMILIA\"."_s,
        {547});
    // The server names FK_ALBARAN_FAMILIA, yet the text registered under FK_ALBARAN_IDPROVEE is
    // returned, because the name is translated before the lookup.
    EXPECT_EQ(translator().ConstraintMessage(TBDECtrlException::DeleteOperation, renamed),
              u"El proveedor tiene albaranes."_s);
}

TEST_F(Translator, EngineErrorsWithoutATextAskWithTheEngineDetails) {
    // Code, category and subcode are written in hex after a dollar sign, four, two and two digits,
    // followed by CR.
    EXPECT_EQ(TBDECtrlException::ErrorCodeText({0x2606, 0x26, 0x06, 0, QString()}),
              u"CodigoErr: $2606, Categoría: $26, SubCódigo: $06"_s + CR);

    const fw::EngineError error = serverError(u"Texto"_s, {8152});
    // A post error with no constraint text, outside a batch, asks Retry/Cancel. The body names the
    // general code and the class, then the natives, the code line and the server text.
    translator().SetRecordObject(u"TxArticu"_s, false);
    messages->queueBoxAnswer(fw::forms::MessageAnswer::Retry);
    QString message;
    EXPECT_EQ(
        translator().HandleRecordError(TBDECtrlException::PostOperation, QString(), error, message),
        DataAction::Retry);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Aviso"_s);
    EXPECT_EQ(messages->requests[0].text,
              u"[ $3303,TxArticu ] EDBEngineError: \r\n\r\nCódigo SQLServer: 8152"_s + CR +
                  u"CodigoErr: $3303, Categoría: $33, SubCódigo: $03"_s + CR + CR + u"Texto"_s +
                  CR);

    // A code under four digits is padded with blanks.
    const fw::EngineErrorEntry shortCode{0x21, 0, 0x21, 0, QString()};
    // AskRetry can be called directly with one entry, and Cancel again maps to Abort.
    messages->queueBoxAnswer(fw::forms::MessageAnswer::Cancel);
    EXPECT_EQ(
        translator().AskRetry(&shortCode, TBDECtrlException::PostOperation, QString(), QString()),
        DataAction::Abort);
    EXPECT_TRUE(messages->requests[1].text.startsWith(u"[ $  21,TxArticu ] "_s));

    // In a batch the engine text fails the save, with a line break after it.
    translator().SetRecordObject(u"TxArticu"_s, true);
    // In batch mode message holds the server text plus CR, and the box count stays at two.
    EXPECT_EQ(
        translator().HandleRecordError(TBDECtrlException::PostOperation, QString(), error, message),
        DataAction::Fail);
    EXPECT_EQ(message, u"Texto"_s + CR);
    EXPECT_EQ(messages->requests.size(), 2u);
}

TEST_F(Translator, OtherDatabaseErrorsAskRetryWithTheirContext) {
    messages->queueBoxAnswer(fw::forms::MessageAnswer::Retry);
    QString message;
    // A DatabaseError asks under the EDatabaseError title with the context in brackets before the
    // text, and Retry is returned as chosen.
    EXPECT_EQ(translator().HandleRecordError(TBDECtrlException::DeleteOperation, u"Borrar"_s,
                                             fw::DatabaseError(u"Sin conexión"_s), message),
              DataAction::Retry);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"EDatabaseError"_s);
    EXPECT_EQ(messages->requests[0].text, u"[ Borrar ] EDatabaseError:\r\n\r\nSin conexión"_s);
}
