/*
 * Checks the exact SQL text that declaration and list code sends, by serving the alias with a
 * connection that only appends each statement to a shared log. Each test queues the rows that the
 * next reading statements will get in `server->results`, in the order those statements are sent,
 * and can make chosen statements fail through `failWhen`. After the calls, the log is compared
 * entry by entry, and the `<begin>` and `<commit>` entries mark transaction bounds. Multi-line
 * statements are compared through `crLines`, because the code joins their lines with CR.
 */
#include <gtest/gtest.h>

#include "declaration/ArticleLists.h"
#include "declaration/DeclarationSession.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/DateHelpers.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingConnection.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

using namespace Qt::StringLiterals;

using namespace quorvial;
using test::RecordingConnection;

namespace {

using fw::util::CR;

// Joins the parts with CR, as the code under test builds multi-line statements, so {"a", "b"}
// gives "a" CR "b". Parts are read as UTF-8, so expectations with Ó or Ñ match.
QString crLines(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* part : parts)
        list << QString::fromUtf8(part);
    return list.join(CR);
}

// The main alias connected to a server that only records what it is sent.
class ServerTexts : public ::testing::Test {
protected:
    // Serves the alias before each test, so every connection the code opens on it reaches the
    // recording server and writes into this test's own log.
    void SetUp() override { server = &RecordingConnection::Serve(u"RERARAZ"_s, log); }
    // Closes every connection opened during the test, so no open database carries over to the next
    // test's server.
    void TearDown() override { fw::db::CloseAllDatabases(); }
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    RecordingConnection* server = nullptr;
    test::ScopedGlobalSettings settings;
    test::ScopedResponder<> messages;
};

}  // namespace

TEST_F(ServerTexts, SessionPreparationSwitchesTheLoginToSpanish) {
    // The apostrophe checks quoting: each statement that names the login must carry it doubled, as
    // 'O''Brien'.
    fw::db::GlobalDataBase().UserName = u"O'Brien"_s;
    // Answers the login-language query in log[1] with us_english, a language other than Spanish,
    // so the session goes on to change the default language.
    server->results.push_back(RecordingConnection::column(u"OstravelLang"_s, {u"us_english"_s}));
    // Makes the 'Spanish' call in log[2] fail, so the session retries with 'Español' in log[3] and
    // still goes on to the SET statements.
    server->failWhen = [](const QString& sql) { return sql.endsWith(u"'Spanish'"_s); };
    fw::db::ConfigureSession(u"RERARAZ"_s);
    // Seven: isolation level, language query, two default-language attempts and three SET
    // statements.
    ASSERT_EQ(log->size(), 7);
    EXPECT_EQ((*log)[0], u"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"_s);
    EXPECT_TRUE((*log)[1].startsWith(u"select o.loginname, o.language as OstravelLang"_s + CR));
    EXPECT_TRUE((*log)[1].endsWith(u"and o.Loginname = 'O''Brien'"_s));
    EXPECT_EQ((*log)[2], u"Exec sp_defaultlanguage 'O''Brien', 'Spanish'"_s);
    EXPECT_EQ((*log)[3], u"Exec sp_defaultlanguage 'O''Brien', 'Español'"_s);
    EXPECT_EQ(log->mid(4), (QStringList{u"SET LANGUAGE Spanish"_s, u"SET ANSI_NULLS OFF"_s,
                                        u"SET ANSI_WARNINGS OFF"_s}));
}

TEST_F(ServerTexts, TheDeclarationSessionSendsItsStatementsInOrder) {
    test::PharmacyFixture files;  // only for writing the list file
    const QString list = files.writeListFile(
        u"lista.csv"_s, {u"$ANYO=2025"_s, u"$TITCOL=NOMBRE;CODNAL"_s, u"L'ÓVULO 5;012345"_s});
    // The number 77 appears in every work table and view name the session sends.
    DeclarationSession session(77);
    ASSERT_TRUE(session.ConnectDatabase());
    // An empty `name` column answers the existence check in sent[0], so the table counts as absent
    // and is created in sent[1].
    server->results.push_back(RecordingConnection::column(u"name"_s, {}));
    session.importer().CreateWorkTable();
    // Answers the article lookup in sent[3]. The insert still carries the name from the list,
    // 'L''ÓVULO 5', with its quote doubled.
    server->results.push_back(RecordingConnection::column(u"Descripcion"_s, {u"OTRO"_s}));
    session.importer().ImportListFile(list);
    session.CreateDeclarationView();
    session.OpenDeclarationQuery();
    session.close();

    const QStringList& sent = *log;
    // Eleven: existence check, create, then begin, lookup, insert and commit for the one row;
    // drop-if-exists, create view, select; and on close the same view drop and the table drop.
    ASSERT_EQ(sent.size(), 11) << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sent[0], u"select name from sysobjects where id = object_id('Quorvial_Tmp77')"_s);
    EXPECT_TRUE(sent[1].startsWith(u"CREATE TABLE Quorvial_Tmp77"_s + CR +
                                   u"( IdVeterinario int IDENTITY(1,1) NOT NULL, "_s));
    EXPECT_EQ(sent[2], u"<begin>"_s);
    EXPECT_EQ(sent[3], u"Select Descripcion from Articu where IdArticu = '012345'"_s);
    EXPECT_TRUE(sent[4].startsWith(u"Insert Into Quorvial_Tmp77( "_s + CR + u"Cod, "_s));
    EXPECT_TRUE(
        sent[4].endsWith(crLines({"'', ", "'L''ÓVULO 5', ", "'', ", "'012345', ", "'', ", "'', ",
                                  "'', ", "'', ", "'', ", "'', ", "'', ", "'', ", "'No'", ")"})));
    EXPECT_EQ(sent[5], u"<commit>"_s);
    EXPECT_EQ(sent[6], crLines({"if EXISTS ( select * from dbo.sysobjects where id = object_id( "
                                "'vQuorvial77' ) and TYPE = 'V')",
                                "DROP VIEW vQuorvial77"}));
    // $ANYO=2025 in the list gives a half-open range: from 01/01/2025 included up to 01/01/2026
    // excluded.
    EXPECT_TRUE(sent[7].contains(
        u"V.FechaHora >= '01/01/2025 00:00:00:000' and V.FechaHora < '01/01/2026 00:00:00:000'"_s));
    EXPECT_EQ(sent[8],
              crLines({"Select * from vQuorvial77 where 1 = 1", "order by Nombre, CodNal"}));
    // Closing drops the view with the same text used before creating it.
    EXPECT_EQ(sent[9], sent[6]);
    EXPECT_EQ(sent[10], crLines({"if EXISTS ( select * from dbo.sysobjects where id = object_id( "
                                 "'Quorvial_Tmp77' ) and TYPE = 'U')",
                                 "drop table Quorvial_Tmp77"}));
}

TEST_F(ServerTexts, ArticleListsReplaceTheOldListAndQuoteTheCodes) {
    fw::util::SetDateOrderDMY(true);
    fw::db::TCQuery query;
    query.setSQL(u"Select * from vQuorvial1 where 1 = 1"_s);
    // These two codes are the rows the query yields, and they become the two item inserts in
    // sent[7] and sent[8].
    server->results.push_back(RecordingConnection::column(u"CodNal"_s, {u"012345"_s, u"578001"_s}));
    query.open();
    // IdLista 4 answers the lookup by description, so the old list 4 and its items are deleted
    // first.
    server->results.push_back(RecordingConnection::column(u"IdLista"_s, {4}));
    // Max 4 answers sent[5], so the new list gets id 4 + 1 = 5.
    server->results.push_back(RecordingConnection::column(u"Max"_s, {4}));
    ASSERT_TRUE(ArticleLists::CreateArticleList(u"L'ista"_s, query));

    // The old list goes in the transaction that builds the new one.
    QStringList sent = log->mid(1);
    ASSERT_EQ(sent.size(), 12) << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        sent.mid(0, 5),
        (QStringList{
            u"<begin>"_s, u"Select * from ListaArticu where Descripcion = 'L''ista'"_s,
            crLines({"Delete ItemListaArticu", "Where XItem_IdLista = 4"}),
            crLines({"Delete ListaArticu", "Where IdLista = 4"}),
            crLines({"Update Contadores Set Contador = ( Select Max( IdLista ) from ListaArticu )",
                     "where IdContador = 13"})}));
    EXPECT_EQ(sent[5], u"Select Max( IdLista ) from ListaArticu"_s);
    EXPECT_TRUE(sent[6].startsWith(
        crLines({"Insert into ListaArticu( IdLista, Descripcion, Fecha, NumElem, Tipo )",
                 "Values( 5, 'L''ista', '"})));
    EXPECT_TRUE(sent[6].endsWith(u"', 0, 0 )"_s));
    EXPECT_EQ(sent[7], crLines({"Insert into ItemListaArticu( XItem_IdLista, XItem_IdArticu )",
                                "Values( 5, '012345' )"}));
    EXPECT_EQ(sent[8], crLines({"Insert into ItemListaArticu( XItem_IdLista, XItem_IdArticu )",
                                "Values( 5, '578001' )"}));
    EXPECT_EQ(sent[9], crLines({"Update ListaArticu Set NumElem = (",
                                "    Select Count(*) from ItemListaArticu where XItem_IdLista = 5)",
                                "where IdLista = 5"}));
    // The counter is set to the new id only after the items and their count are written.
    EXPECT_EQ(sent[10], crLines({"Update Contadores Set Contador = 5", "where IdContador = 13"}));
    EXPECT_EQ(sent[11], u"<commit>"_s);
}
