/*
 * Exercises the embedded database engine reached through the RERARAZ alias, on top of the
 * ConnectedPharmacy fixture. Most tests build a throwaway table with ExecSQLText, act on it
 * through the global helpers (batched scripts, transactions, OpenSQLText, RefreshKeepingPosition,
 * TCQuery parameters) and read results back through the column helper as a list of strings.
 * Scripts are joined with a carriage return, QChar(13), as the line separator, and GO lines split
 * them into batches that run in order. The last test works on a bare Dataset with no connection
 * and checks which cursor moves reach its subscribers.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QFile>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/ScriptProgress.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "tests/support/ConnectedPharmacy.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

namespace {

// Adds to the shared fixture a shortcut to the SQL dialect of the RERARAZ database, so tests can
// build dialect-specific DDL such as createTable and dropViewIfExists.
class EmbeddedEngine : public test::ConnectedPharmacy {
protected:
    // Looks the database up by alias on each call and dereferences the result directly, so the
    // alias must already be registered in the session.
    const SqlDialect& dialect() {
        return DatabaseSession::instance().findDatabase(u"RERARAZ"_s)->dialect();
    }
};

}  // namespace

// Besides opening the connection, connecting sets the day-month-year date order, and a second
// ConnectAlias on the same alias with another user still reports Connected.
TEST_F(EmbeddedEngine, ConnectingPreparesTheSessionAndTheDateOrder) {
    EXPECT_TRUE(fw::util::DateOrderDMY());
    EXPECT_TRUE(IsSQLDatabase(u"RERARAZ"_s));
    EXPECT_EQ(ConnectAlias(u"RERARAZ"_s, u"otro"_s, u"x"_s, false), Connected);
}

TEST_F(EmbeddedEngine, ScriptsRunBatchByBatchAtGoLines) {
    struct Case {
        const char* name;
        std::vector<const char*> script;
        std::vector<const char*> rows;
    };
    auto toList = [](const std::vector<const char*>& texts) {
        QStringList list;
        for (const char* text : texts)
            list << QString::fromUtf8(text);
        return list;
    };
    // In "empty batch" the GO, GO pair leaves an empty batch between them and the trailing GO an
    // empty last batch; both run without error, and only a and b end up in the table.
    const Case cases[] = {
        {"two batches",
         {"insert into T values ('a')", "GO", "insert into T values ('b')"},
         {"a", "b"}},
        {"lower-case go",
         {"insert into T values ('a')", "go", "insert into T values ('b')"},
         {"a", "b"}},
        {"empty batch",
         {"insert into T values ('a')", "GO", "GO", "insert into T values ('b')", "GO"},
         {"a", "b"}},
        {"no separator", {"insert into T values ('a')"}, {"a"}},
    };
    // The table is created and dropped around every case, so rows from one case cannot leak into
    // the next.
    for (const Case& c : cases) {
        ExecSQLText(u"create table T (v text)"_s);
        // Lines are joined with a carriage return, the same line separator every script in these
        // tests uses.
        ExecSQLText(toList(c.script).join(QChar(13)));
        EXPECT_EQ(column(u"select v from T order by v"_s), toList(c.rows)) << c.name;
        ExecSQLText(u"drop table T"_s);
    }
}

// The second batch inserts into a table that does not exist. The error surfaces as
// fw::DatabaseError, the 'a' from the first batch stays, and the third batch with 'c' is not run.
TEST_F(EmbeddedEngine, AFailingBatchKeepsTheBatchesBeforeIt) {
    ExecSQLText(u"create table T (v text)"_s);
    const QString script =
        QStringList{u"insert into T values ('a')"_s, u"GO"_s, u"insert into Missing values ('b')"_s,
                    u"GO"_s, u"insert into T values ('c')"_s}
            .join(QChar(13));
    EXPECT_THROW(ExecSQLText(script), fw::DatabaseError);
    EXPECT_EQ(column(u"select v from T"_s), QStringList{u"a"_s});
}

// Varchar widths truncate rather than reject: '1234567890' in a 6-wide column reads back as
// '123456', and the 22-character name becomes 'Oveja de c'.
TEST_F(EmbeddedEngine, CreatedTablesCutOverLongTextsAndOrderNamesInSpanish) {
    ExecSQLText(dialect().createTable(u"W1"_s, {{u"Id"_s, ColumnDefinition::Type::Identity, 0},
                                                {u"Code"_s, ColumnDefinition::Type::Varchar, 6},
                                                {u"Name"_s, ColumnDefinition::Type::Varchar, 10}}));
    ExecSQLText(u"insert into W1 (Code, Name) values ('1234567890', 'ñandú')"_s);
    ExecSQLText(u"insert into W1 (Code, Name) values ('1', 'Oveja de campo abierto')"_s);
    ExecSQLText(u"insert into W1 (Code, Name) values ('2', 'nube')"_s);
    EXPECT_EQ(column(u"select Code from W1 order by Id"_s),
              (QStringList{u"123456"_s, u"1"_s, u"2"_s}));
    // The sort ignores letter case and places ñ between n and o, so 'Oveja de c' comes last.
    EXPECT_EQ(column(u"select Name from W1 order by Name"_s),
              (QStringList{u"nube"_s, u"ñandú"_s, u"Oveja de c"_s}));
    // Comparison with '=' also ignores case, and the third row inserted gets Id 3, counting from
    // 1.
    EXPECT_EQ(column(u"select Id from W1 where Name = 'NUBE'"_s), QStringList{u"3"_s});
}

TEST_F(EmbeddedEngine, ObjectExistenceAndDroppingIgnoreLetterCase) {
    ExecSQLText(u"create table Quorvial_Tmp7 (v text)"_s);
    ExecSQLText(u"create view vQuorvial7 as select * from Quorvial_Tmp7"_s);
    EXPECT_TRUE(SQLObjectExists(u"quorvial_tmp7"_s));
    EXPECT_FALSE(SQLObjectExists(u"Quorvial_Tmp8"_s));
    ExecSQLText(dialect().dropViewIfExists(u"vQuorvial7"_s));
    // A second drop of the same view must do nothing rather than throw.
    ExecSQLText(dialect().dropViewIfExists(u"vQuorvial7"_s));
    ExecSQLText(dialect().dropTableIfExists(u"Quorvial_Tmp7"_s));
    EXPECT_FALSE(SQLObjectExists(u"vQuorvial7"_s));
    EXPECT_FALSE(SQLObjectExists(u"Quorvial_Tmp7"_s));
}

// The rolled-back 'a' leaves no row and the committed 'b' does, which also shows the main
// transaction can be begun again after a rollback.
TEST_F(EmbeddedEngine, RolledBackTransactionsLeaveNothing) {
    ExecSQLText(u"create table T (v text)"_s);
    BeginMainTransaction();
    ExecSQLText(u"insert into T values ('a')"_s);
    RollbackMainTransaction();
    BeginMainTransaction();
    ExecSQLText(u"insert into T values ('b')"_s);
    CommitMainTransaction();
    EXPECT_EQ(column(u"select v from T"_s), QStringList{u"b"_s});
}

TEST_F(EmbeddedEngine, ADatabaseFileRemovedWhileOpenIsReportedInsteadOfWrittenToTheVoid) {
    ExecSQLText(u"create table T (v text)"_s);
    // ASSERT ensures the file really existed and is gone before the engine is used again.
    ASSERT_TRUE(QFile::remove(pharmacy.databasePath()));
    // Removing the file under an open connection must make both the next statement and the next
    // BeginMainTransaction throw fw::DatabaseError rather than succeed.
    EXPECT_THROW(ExecSQLText(u"insert into T values ('a')"_s), fw::DatabaseError);
    EXPECT_THROW(BeginMainTransaction(), fw::DatabaseError);
}

TEST_F(EmbeddedEngine, RefreshKeepingPositionReturnsToTheRecordOrTheFirst) {
    ExecSQLText(u"create table T (v text)"_s);
    ExecSQLText(u"insert into T values ('a')"_s);
    ExecSQLText(u"insert into T values ('b')"_s);
    ExecSQLText(u"insert into T values ('c')"_s);
    auto query = OpenSQLText(u"select v from T order by v"_s);
    // Row index 2 is zero-based, so the cursor sits on 'c'. A refresh returns to 'c', and once 'c'
    // is deleted the refresh falls back to the first row, 'a'.
    query->dataset().moveTo(2);
    RefreshKeepingPosition(*query);
    EXPECT_EQ(query->dataset().value(0).toString(), u"c"_s);
    ExecSQLText(u"delete from T where v = 'c'"_s);
    RefreshKeepingPosition(*query);
    EXPECT_EQ(query->dataset().value(0).toString(), u"a"_s);
}

TEST_F(EmbeddedEngine, AFailedOpenRaisesTheEngineText) {
    try {
        OpenSQLText(u"select * from NoSuchTable"_s);
        // FAIL catches OpenSQLText returning normally; the thrown message must carry the engine's
        // own text, which names the missing table.
        FAIL() << "no error";
    } catch (const fw::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(u"NoSuchTable"_s)) << error.what();
    }
}

TEST_F(EmbeddedEngine, StatementsOfOneShapeKeepTheirOwnValues) {
    ExecSQLText(u"create table T (a text, b text)"_s);
    // The two inserts share one shape, so they exercise kept statements: the second must not see
    // the first's values, and the doubled quote reads back as it's.
    ExecSQLText(u"insert into T (a, b) values ('1', '')"_s);
    ExecSQLText(u"insert into T (a, b) values ('2', 'it''s')"_s);
    EXPECT_EQ(column(u"select b from T where a = '2'"_s), QStringList{u"it's"_s});
    EXPECT_EQ(column(u"select b from T where a = '1'"_s), QStringList{QString()});
    // The count of 0 shows that the empty '' literal was stored as empty text, not as NULL.
    EXPECT_EQ(column(u"select count(*) from T where b is null"_s), QStringList{u"0"_s});
    // A table used by a kept statement can still be dropped and made again.
    ExecSQLText(u"drop table T"_s);
    ExecSQLText(u"create table T (a text, b text)"_s);
    // After re-creation the table is empty, so the same query yields no rows rather than failing
    // on the dropped table.
    EXPECT_EQ(column(u"select b from T where a = '2'"_s), QStringList());
}

TEST_F(EmbeddedEngine, TitledScriptsReportTheirBatchesAndAlwaysCloseTheProgress) {
    QStringList events;
    bool open = false;
    // Five handlers, in order: start with title and batch count, a step per batch, a detail text,
    // end, and a query of whether the window is open.
    SetScriptProgressHandlers({
        [&](const QString& title, int batches) {
            open = true;
            events << u"start %1 %2"_s.arg(title).arg(batches);
        },
        [&] { events << u"step"_s; },
        [&](const QString& text) { events << u"detail "_s + text; },
        [&] {
            open = false;
            events << u"end"_s;
        },
        [&] { return open; },
    });
    ExecSQLText(u"create table T (v text)"_s);
    ExecSQLText(QStringList{u"/*$T=Actualizando tablas*/"_s, u"/*$M=Primera*/"_s,
                            u"insert into T values ('a')"_s, u"GO"_s, u"/*$M=Segunda*/"_s,
                            u"insert into T values ('b')"_s, u"GO"_s}
                    .join(QChar(13)));
    EXPECT_EQ(events, (QStringList{u"start Actualizando tablas 2"_s, u"detail Primera"_s, u"step"_s,
                                   u"detail Segunda"_s, u"step"_s, u"end"_s}));
    EXPECT_EQ(column(u"select v from T order by v"_s), (QStringList{u"a"_s, u"b"_s}));

    // Lower-case separators split batches but are not counted, so no window opens.
    events.clear();
    ExecSQLText(QStringList{u"/*$T=Otra*/"_s, u"insert into T values ('c')"_s, u"go"_s,
                            u"insert into T values ('d')"_s}
                    .join(QChar(13)));
    // With no counted separators no start event appears, yet each of the two batches still steps
    // and end still fires.
    EXPECT_EQ(events, (QStringList{u"step"_s, u"step"_s, u"end"_s}));

    // A failing batch still closes the window.
    events.clear();
    EXPECT_THROW(ExecSQLText(QStringList{u"/*$T=Rota*/"_s, u"insert into T values ('e')"_s, u"GO"_s,
                                         u"insert into Nada values (1)"_s, u"GO"_s}
                                 .join(QChar(13))),
                 fw::DatabaseError);
    // The failure in the second batch propagates, but the last event is still end and the open
    // flag is back to false.
    EXPECT_EQ(events.last(), u"end"_s);
    EXPECT_FALSE(open);
    // Clearing the handlers keeps the lambdas, which capture locals by reference, from being
    // called after this test returns.
    SetScriptProgressHandlers({});
}

TEST_F(EmbeddedEngine, ParametersAreFoundInTheTextAndBoundByName) {
    // parameterNames scans across all the given lines, ignores names inside quotes and keeps a
    // name once under its first spelling, so :Code folds into code and ':not' is plain text.
    EXPECT_EQ(
        TCQuery::parameterNames({u"select * from T where a = :code and b = ':not' and c = :Code"_s,
                                 u"and d = :other_1"_s}),
        (QStringList{u"code"_s, u"other_1"_s}));
    ExecSQLText(u"create table T (a text, b text)"_s);
    ExecSQLText(u"insert into T values ('1', 'uno')"_s);
    ExecSQLText(u"insert into T values ('2', 'dos')"_s);
    TCQuery query;
    query.setSQL(u"select b from T where a = :code"_s);
    ASSERT_TRUE(query.Params().contains(u"code"_s));
    query.setParam(u"code"_s, u"2"_s);
    query.open();
    ASSERT_EQ(query.dataset().recordCount(), 1);
    EXPECT_EQ(query.dataset().value(0).toString(), u"dos"_s);
    // The bound value '2' survives the new SQL text with the same parameter name, so the delete
    // removes that row and leaves '1'.
    query.setSQL(u"delete from T where a = :code"_s);
    query.ExecScript();
    EXPECT_EQ(column(u"select a from T"_s), QStringList{u"1"_s});
}

// The first moveTo(1) is heard. Inside the ControlsDisabled scope the full scan and the move back
// are silent, and leaving the scope reports the final row once, even though it matches where the
// cursor started.
TEST(Dataset, AScanWithControlsDisabledTellsItsViewsOnlyWhereItEnded) {
    Field field;
    field.name = u"v"_s;
    std::vector<Dataset::Row> rows{{1}, {2}, {3}};
    Dataset data({field}, rows);
    QList<qsizetype> heard;
    const fw::db::Subscription listening =
        data.subscribeCursor([&](qsizetype row) { heard << row; });
    data.moveTo(1);
    {
        ControlsDisabled quiet(data);
        for (data.first(); !data.eof(); data.next()) {
        }
        data.moveTo(1);
    }
    EXPECT_EQ(heard, (QList<qsizetype>{1, 1}));
}
