/*
 * Checks three helpers that turn server-side SQL text into forms the engine and error reporting
 * can use. ServerDiagnostics splits a joined driver message into records with native error
 * numbers, WithoutOwnerPrefix strips dbo owner qualifiers, and TableConstraints recovers
 * constraint names from a CREATE TABLE text.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "framework/db/EngineDiagnostics.h"
#include "framework/db/OwnerPrefix.h"
#include "framework/db/TableConstraints.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

TEST(ServerDiagnostics, JoinedRecordsAreSplitWithTheirNumbers) {
    const QString fk =
        u"[FreeTDS][SQL Server]La instrucción DELETE está en conflicto con la restricción "
        "REFERENCE \"FK_LINEAVENTA_VENTA\"."_s;
    const QString end = u"[FreeTDS][SQL Server]Se terminó la instrucción."_s;
    // codes is the semicolon-separated list of native numbers; a record starts at each driver
    // prefix such as [FreeTDS][SQL Server], and brackets elsewhere in the text do not split it.
    const struct {
        const char* name;
        QString text;
        QString codes;
        QList<int> natives;
        QStringList messages;
    } cases[] = {
        {"one number for all", fk + u' ' + end, u"3621"_s, {0, 3621}, {fk, end}},
        {"a number each with states",
         fk + u' ' + end + u", 23000;01000"_s,
         u"547;3621"_s,
         {547, 3621},
         {fk, end}},
        {"one record",
         u"[FreeTDS][SQL Server]Tiempo [agotado]"_s,
         u"1222"_s,
         {1222},
         {u"[FreeTDS][SQL Server]Tiempo [agotado]"_s}},
        {"no driver names", u"Login failed"_s, QString(), {0}, {u"Login failed"_s}},
    };
    // With fewer numbers than records, as in the first case, the number goes to the last record
    // and earlier ones get 0. A trailing comma-separated list of states is cut from the last
    // message, and text without driver prefixes is one record numbered 0.
    for (const auto& c : cases) {
        const QList<fw::EngineErrorEntry> entries = ServerDiagnostics(c.text, c.codes);
        ASSERT_EQ(entries.size(), c.messages.size()) << c.name;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].message, c.messages[i]) << c.name;
            EXPECT_EQ(entries[i].nativeError, c.natives[i]) << c.name;
        }
    }
    // MakeEngineError maps native 547 to EngineCode::ForeignKey and joins the record messages with
    // a carriage return.
    const fw::EngineError error =
        MakeEngineError(ServerDiagnostics(fk + u' ' + end, u"547;3621"_s));
    EXPECT_EQ(error.entries()[0].code, EngineCode::ForeignKey);
    EXPECT_EQ(error.entries()[0].category, 0x26);
    EXPECT_EQ(error.message(), fk + QChar(13) + end);
}

// dbo. is removed in any letter case only where it qualifies a name. It stays inside string
// literals and quoted names, as part of a longer word (adbo) and after another qualifier
// (master.dbo.t).
TEST(OwnerPrefix, OnlyTheOwnerBeforeNamesGoes) {
    const struct {
        const char* sql;
        const char* embedded;
    } cases[] = {
        {"SELECT Descripcion FROM dbo.DbError\r WHERE IdError = 'dbo.x'",
         "SELECT Descripcion FROM DbError\r WHERE IdError = 'dbo.x'"},
        {"select * from DBO.venta v, dbo.Recep", "select * from venta v, Recep"},
        {"select adbo.x, master.dbo.t, \"dbo.q\" from t",
         "select adbo.x, master.dbo.t, \"dbo.q\" from t"},
        {"select 'it''s dbo.' , dbo.t", "select 'it''s dbo.' , t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutOwnerPrefix(QString::fromUtf8(c.sql)), QString::fromUtf8(c.embedded));
}

// Names are found in both column-level CONSTRAINT clauses and table-level ones, with column and
// table names matched regardless of case (id, VENTA).
TEST(TableConstraints, NamesComeFromTheCreateText) {
    const TableConstraints constraints(
        u"Linea"_s,
        u"CREATE TABLE Linea (\n Id INTEGER CONSTRAINT PK_LINEA PRIMARY KEY,\n"
        " IdVenta INTEGER NOT NULL,\n Otro INTEGER REFERENCES Otra (Id),\n"
        " Nota TEXT DEFAULT 'a, b',\n"
        " CONSTRAINT FK_LINEA_VENTA FOREIGN KEY (IdVenta) REFERENCES venta (IdVenta)\n)"_s);
    using Kind = TableConstraints::Kind;
    EXPECT_EQ(constraints.nameOf(Kind::PrimaryKey, {u"id"_s}), u"PK_LINEA");
    EXPECT_EQ(constraints.nameOf(Kind::ForeignKey, {u"IdVenta"_s}, u"VENTA"_s), u"FK_LINEA_VENTA");
    // Unnamed ones get the scripts' names.
    EXPECT_EQ(constraints.nameOf(Kind::ForeignKey, {u"Otro"_s}, u"Otra"_s), u"FK_LINEA_OTRA");
    EXPECT_EQ(TableConstraints(u"t"_s, u"CREATE TABLE t (a, PRIMARY KEY (a))"_s)
                  .nameOf(Kind::PrimaryKey, {u"a"_s}),
              u"PK_T");
    // A comma inside a bracketed name or a comment is no list separator.
    const TableConstraints quoted(
        u"q"_s,
        u"CREATE TABLE q ([a,b] INTEGER CONSTRAINT UQ_AB UNIQUE -- one, two\n,"
        " c INTEGER /* d, e */ CONSTRAINT PK_Q PRIMARY KEY)"_s);
    EXPECT_EQ(quoted.nameOf(Kind::Unique, {u"a,b"_s}), u"UQ_AB");
    EXPECT_EQ(quoted.nameOf(Kind::PrimaryKey, {u"c"_s}), u"PK_Q");
}
