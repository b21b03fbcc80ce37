/*
 * Runs TxConfiguracion::DeleteConfiguration against a recording connection that refuses the first
 * delete of the CONFIGURACION row with an engine error. It checks the exact statements and
 * transaction markers sent, and that exactly one message box appears. SetUp arms the connection's
 * failWhen hook and queues the one-column result that the dbo.DbError lookup reads. Each parameter
 * row supplies the answer queued in the scoped responder and the log that answer must produce.
 */
#include <gtest/gtest.h>

#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/util/Errors.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;
using test::RecordingConnection;
namespace MessageAnswer = fw::forms::MessageAnswer;

namespace {

// The log is compared as exact text, so the carriage returns and the two spaces before
// IdFormContador must match what DeleteConfiguration builds.
const QString CR = u"\r"_s;
const QString Condition = u"Where IdFormulario = 'FrQuorvialODBGDetalle' AND  IdFormContador = 3"_s;
const QString DeleteDetails = u"DELETE FROM DETCONFIGURACION"_s + CR + Condition;
const QString DeleteLayout = u"DELETE FROM CONFIGURACION"_s + CR + Condition;
// The lookup expected after the refusal, keyed by the constraint that the engine error names and
// by operation 'D'.
const QString LookUp = u"SELECT Descripcion FROM dbo.DbError"_s + CR +
                       u" WHERE IdError = 'FK_PROGRAMADO_CONFIGURACION'"_s + CR +
                       u"   AND IdOperacion = 'D'"_s;
// This is both the row the lookup returns and the text the box must show, which proves the box
// uses the server's description rather than the engine's message.
const QString Readable = u"El informe está programado: quite antes la programación."_s;

// The sent list holds the whole expected log, markers included, and aborted says whether
// DeleteConfiguration must throw AbortError.
struct RefusalCase {
    const char* label;
    int answer;
    QStringList sent;
    bool aborted;
};

// Lets gtest name each instantiation by its label instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& row, std::ostream* os) {
    *os << row.label;
}

// The pharmacy's server refuses the layout's delete once, naming a foreign key that dbo.DbError
// explains; the user answers the box.
class DeleteConfigurationRefused : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override {
        server = &RecordingConnection::Serve(u"RERARAZ"_s, log);
        int refusals = 1;
        // refusals lives in the mutable closure. The first CONFIGURACION delete sees 1, leaves 0
        // and throws; the retry sees 0 and passes. Every other statement returns false at once.
        server->failWhen = [refusals](const QString& sql) mutable {
            if (!sql.startsWith(u"DELETE FROM CONFIGURACION"_s) || refusals-- == 0)
                return false;
            throw fw::EngineError(
                u"General SQL error."_s,
                {fw::EngineErrorEntry{0x3303, 0x33, 0x03, 0, u"General SQL error."_s},
                 fw::EngineErrorEntry{0, 0, 0, 547,
                                      u"The DELETE statement conflicted with the REFERENCE "
                                      "constraint \"FK_PROGRAMADO_CONFIGURACION\"."_s}});
        };
        // The single result set that the lookup after the refusal reads.
        server->results.push_back(RecordingConnection::column(u"Descripcion"_s, {Readable}));
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    RecordingConnection* server = nullptr;
    test::ScopedResponder<> responder;
};

TEST_P(DeleteConfigurationRefused, AsksWithThePharmacysTextAndRetriesOrRollsBack) {
    fw::report::TxConfiguracion layout;
    layout.setIdformulario(u"FrQuorvialODBGDetalle"_s);
    layout.setIdformcontador(3);
    // Queued before the call, because the box is asked for while DeleteConfiguration runs.
    responder->queueBoxAnswer(GetParam().answer);
    if (GetParam().aborted)
        EXPECT_THROW(layout.DeleteConfiguration(), fw::AbortError);
    else
        EXPECT_NO_THROW(layout.DeleteConfiguration());
    EXPECT_EQ(*log, GetParam().sent);
    // Retry also yields one box, since the second delete is no longer refused.
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(responder->requests[0].title, u"Aviso"_s);
    EXPECT_EQ(responder->requests[0].text, Readable);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DeleteConfigurationRefused,
    ::testing::Values(RefusalCase{"Reintentar runs the statement again and commits",
                                  MessageAnswer::Retry,
                                  {u"<begin>"_s, DeleteDetails, DeleteLayout, LookUp, DeleteLayout,
                                   u"<commit>"_s},
                                  false},
                      RefusalCase{
                          "Cancelar ends silently and leaves both tables as they were",
                          MessageAnswer::Cancel,
                          {u"<begin>"_s, DeleteDetails, DeleteLayout, LookUp, u"<rollback>"_s},
                          true}));

}  // namespace
