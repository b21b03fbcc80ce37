/*
 * Checks the Spanish collation of the embedded SQLite connection and the dialect helpers that
 * write comparisons: case and trailing blanks are ignored but accents count, and the UTF-16 and
 * UTF-8 compares must agree. Further tests cover code equality that still uses the index,
 * day-start literals that bound dates however they are written, the server dialect's plain forms,
 * refreshing while keeping position, and the declared types and shared texts of result sets.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/SpanishCollation.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/TextHelpers.h"
#include "framework/util/Windows1252.h"
#include "tests/support/ConnectedPharmacy.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace Qt::StringLiterals;

using namespace fw::db;

namespace {

// Reduces any comparison result to -1, 0 or 1, so results of different magnitude compare equal.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// Runs both the UTF-16 and the UTF-8 comparison, requires their signs to agree, and returns the
// UTF-16 sign.
int compareBoth(const QString& left, const QString& right) {
    const QByteArray l = left.toUtf8();
    const QByteArray r = right.toUtf8();
    const int utf16 = sign(SpanishCollation::compare(left, right));
    const int utf8 = sign(
        SpanishCollation::compareUtf8(l.constData(), int(l.size()), r.constData(), int(r.size())));
    EXPECT_EQ(utf16, utf8) << left.toStdString() << " / " << right.toStdString();
    return utf16;
}

using EmbeddedComparisons = test::ConnectedPharmacy;

}  // namespace

// Each pair is checked in both orders with the expected sign negated. An accented letter sorts
// after its plain form (arbol < árbol), trailing spaces are ignored, but a tab is not a blank and
// leading spaces count.
TEST(SpanishCollationCase, EveryLetterOfWindows1252EqualsItsOtherCaseButNotItsAccentedForms) {
    struct Pair {
        const char* left;
        const char* right;
        int expected;
    };
    const Pair pairs[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", 0},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ", "àáâãäåæçèéêëìíîï", 0},
        {"ÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "ðñòóôõöøùúûüýþ", 0},
        {"ŠŒŽŸ", "šœžÿ", 0},
        {"LISTA ÁRBOL", "lista árbol", 0},
        {"Ñandú", "ñANDÚ", 0},
        {"arbol", "árbol", -1},
        {"ARBOL", "árbol", -1},
        {"Árbol", "arbol", 1},
        {"pena", "peña", -1},
        {"Pinguino", "pingüino", -1},
        {"Zeta", "žeta", -1},
        {"lista árbol   ", "LISTA ÁRBOL", 0},  // trailing blanks never count
        {"lista", "lista\t", -1},
        {" lista", "lista", -1},  // leading ones do
    };
    for (const Pair& pair : pairs) {
        const QString left = QString::fromUtf8(pair.left);
        const QString right = QString::fromUtf8(pair.right);
        EXPECT_EQ(compareBoth(left, right), pair.expected) << pair.left << " / " << pair.right;
        EXPECT_EQ(compareBoth(right, left), -pair.expected) << pair.right << " / " << pair.left;
    }
    // And for every letter of the code page that has another case in it.
    for (int byte = 0x41; byte <= 0xFF; ++byte) {
        const QString letter = fw::util::Windows1252::decode(QByteArray(1, char(byte)));
        const QString lower = letter.toLower();
        // Skipped: bytes with no distinct lower case, and those whose lower case does not survive
        // encoding back into the code page.
        if (letter == lower ||
            fw::util::Windows1252::decode(fw::util::Windows1252::encode(lower)) != lower)
            continue;
        EXPECT_EQ(compareBoth(letter, lower), 0) << byte;
    }
}

// Case and trailing blanks are ignored, so 'lista árbol  ' finds only row 1; the accent counts, so
// 'LISTA ARBOL' finds only row 2.
TEST_F(EmbeddedComparisons, NamesCompareWithoutCaseOrTrailingBlanksButWithAccents) {
    pharmacy.exec(
        u"insert into ListaArticu (IdLista, Descripcion, Fecha) values "
        "(1, 'LISTA ÁRBOL', '2025-01-01'), (2, 'lista arbol', "
        "'2025-01-01')"_s);
    EXPECT_EQ(column(u"select IdLista from ListaArticu where Descripcion = "
                     "'lista árbol  '"_s),
              QStringList{u"1"_s});
    EXPECT_EQ(column(u"select IdLista from ListaArticu where Descripcion = "
                     "'LISTA ARBOL'"_s),
              QStringList{u"2"_s});
}

// Trailing spaces on either side are ignored, so "089235 " finds UNO; a tab is kept, so "12345\t"
// never matches; a shorter code or a leading space finds nothing.
TEST_F(EmbeddedComparisons, CodesEqualWhateverTrailingBlanksEitherSideHas) {
    pharmacy.addArticle(u"089235"_s, u"UNO"_s);
    pharmacy.addArticle(u"12345 "_s, u"DOS"_s);
    pharmacy.addArticle(u"12345\t"_s, u"TABULADOR"_s);
    pharmacy.addArticle(u"123456"_s, u"OTRO"_s);
    const SqlDialect& dialect = MainDialect();
    auto descriptions = [&](const char* code) {
        return column(
            u"select Descripcion from Articu where "_s +
            dialect.codeEquals(u"IdArticu"_s, fw::util::QuotedSQL(QString::fromLatin1(code))) +
            u" order by Descripcion"_s);
    };
    EXPECT_EQ(descriptions("089235 "), QStringList{u"UNO"_s});
    EXPECT_EQ(descriptions("089235"), QStringList{u"UNO"_s});
    EXPECT_EQ(descriptions("12345"), QStringList{u"DOS"_s});
    EXPECT_EQ(descriptions("12345   "), QStringList{u"DOS"_s});
    EXPECT_EQ(descriptions("1234"), QStringList());
    EXPECT_EQ(descriptions(" 089235"), QStringList());
    // The code index still serves the comparison.
    const auto plan = OpenSQLText(
        u"explain query plan select Descripcion from "
        "Articu where "_s +
        dialect.codeEquals(u"IdArticu"_s, u"'089235'"_s));
    EXPECT_TRUE(plan->dataset().value(3).toString().contains(u"USING INDEX"_s))
        << plan->dataset().value(3).toString().toStdString();
}

// Dates are stored as text in several forms; the bounds from dayStartLiteral must count a value
// only when its day falls in 2025, whether it is written with a space, a 'T', milliseconds or no
// time.
TEST_F(EmbeddedComparisons, TheDayStartLiteralBoundsDatesHoweverTheyAreWritten) {
    struct Case {
        const char* written;
        bool inYear;
    };
    const Case cases[] = {
        {"2024-12-31 23:59:59.999", false},
        {"2024-12-31 23:59:59", false},
        {"2024-12-31T23:59:59", false},
        {"2024-12-31", false},
        {"2025-01-01 00:00:00.000", true},
        {"2025-01-01 00:00:00", true},
        {"2025-01-01T00:00:00", true},
        {"2025-01-01", true},
        {"2025-12-31 23:59:59", true},
        {"2025-12-31T23:59:59.999", true},
        {"2025-12-31", true},
        {"2026-01-01 00:00:00.000", false},
        {"2026-01-01 00:00:00", false},
        {"2026-01-01T00:00:00", false},
        {"2026-01-01", false},
    };
    ExecSQLText(u"create table Momentos (Cuando text)"_s);
    const SqlDialect& dialect = MainDialect();
    const QString inYear = u"select count(*) from Momentos where Cuando >= "_s +
                           dialect.dayStartLiteral(QDate(2025, 1, 1)) + u" and Cuando < "_s +
                           dialect.dayStartLiteral(QDate(2026, 1, 1));
    for (const Case& c : cases) {
        // Emptied on each case so the count is 1 or 0 for this written form alone.
        ExecSQLText(u"delete from Momentos"_s);
        ExecSQLText(u"insert into Momentos values ('%1')"_s.arg(QString::fromLatin1(c.written)));
        EXPECT_EQ(column(inYear), QStringList{c.inYear ? u"1"_s : u"0"_s}) << c.written;
    }
}

// The upper bound is the start of year 10000, which QDate represents, so all four values in 9999
// are counted, 23:59:59.999 included.
TEST_F(EmbeddedComparisons, TheLastValidYearEndsAfterItsLastDay) {
    ExecSQLText(u"create table Momentos (Cuando text)"_s);
    ExecSQLText(
        u"insert into Momentos values ('9999-12-31 23:59:59.999'), "
        "('9999-12-31T23:59:59'), ('9999-12-31'), ('9999-01-01')"_s);
    const SqlDialect& dialect = MainDialect();
    EXPECT_EQ(column(u"select count(*) from Momentos where Cuando >= "_s +
                     dialect.dayStartLiteral(QDate(9999, 1, 1)) + u" and Cuando < "_s +
                     dialect.dayStartLiteral(QDate(10000, 1, 1))),
              QStringList{u"4"_s});
}

// The server dialect leaves comparisons and expressions as given; with day-first order set, the
// day-start literal reads '01/01/2014 00:00:00:000'.
TEST_F(EmbeddedComparisons, ServerTextsKeepThePlainComparisons) {
    MssqlDialect server;
    test::ScopedGlobalSettings settings;
    fw::util::SetDateOrderDMY(true);
    EXPECT_EQ(server.codeEquals(u"LV.codigo"_s, u"T.CodNal"_s), u"LV.codigo = T.CodNal"_s);
    EXPECT_EQ(server.trailingBlanksIgnored(u"IsNull( A.IdArticu, '')"_s),
              u"IsNull( A.IdArticu, '')"_s);
    EXPECT_EQ(server.dayStartLiteral(QDate(2014, 1, 1)), u"'01/01/2014 00:00:00:000'"_s);
    EXPECT_TRUE(server.decorrelatesSubqueries());
    EXPECT_FALSE(SqliteDialect().decorrelatesSubqueries());
}

// A second connection to the same file changes the rows while the cursor stands on "f". Cases are
// cumulative: once Lineas holds only c, d and h after the last delete, the refresh falls back to
// the first record, c.
TEST_F(EmbeddedComparisons, RefreshKeepingPositionFindsTheRecordAfterOthersChangedRowsBeforeIt) {
    ExecSQLText(
        u"create table Lineas (Id integer primary key, Nombre text, "
        "Cantidad integer)"_s);
    ExecSQLText(u"create table SinClave (Nombre text, Cantidad integer)"_s);
    for (const char* name : {"b", "d", "f", "h"}) {
        for (const char* table : {"Lineas", "SinClave"})
            ExecSQLText(u"insert into %1 (Nombre, Cantidad) values ('%2', 1)"_s.arg(
                QString::fromLatin1(table), QString::fromLatin1(name)));
    }
    QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"otro usuario"_s);
    other.setDatabaseName(pharmacy.databasePath());
    ASSERT_TRUE(other.open());
    // Gives the second connection the same collation as the main one, so its statements compare
    // text alike.
    SpanishCollation::install(other);
    auto otherUser = [&](const QString& sql) {
        QSqlQuery statement(other);
        EXPECT_TRUE(statement.exec(sql)) << sql.toStdString();
    };

    struct Case {
        const char* table;
        const char* change;
        const char* expected;  // the record shown after the refresh
    };
    const Case cases[] = {
        {"Lineas", "insert into Lineas (Nombre, Cantidad) values ('a', 1), ('c', 1)", "f"},
        {"Lineas", "delete from Lineas where Nombre in ('a', 'b')", "f"},
        // The key finds the record although another column changed.
        {"Lineas", "update Lineas set Cantidad = 7 where Nombre = 'f'", "f"},
        {"SinClave", "insert into SinClave (Nombre, Cantidad) values ('a', 1)", "f"},
        {"SinClave", "delete from SinClave where Nombre = 'b'", "f"},
        // Without a key, a record whose values changed is gone: the first is shown.
        {"SinClave", "update SinClave set Cantidad = 7 where Nombre = 'f'", "a"},
        {"Lineas", "delete from Lineas where Nombre = 'f'", "c"},
    };
    for (const Case& c : cases) {
        auto query =
            OpenSQLText(u"select * from %1 order by Nombre"_s.arg(QString::fromLatin1(c.table)));
        Dataset& data = query->dataset();
        const QString name = u"Nombre"_s;
        // The empty body only walks the cursor to the record named "f".
        for (data.first(); !data.eof() && data.value(name).toString() != u"f"; data.next()) {
        }
        ASSERT_FALSE(data.eof()) << c.change;
        otherUser(QString::fromLatin1(c.change));
        RefreshKeepingPosition(*query);
        EXPECT_EQ(query->dataset().value(name).toString(), QString::fromLatin1(c.expected))
            << c.change;
    }
    // The handle is closed and released before removeDatabase, since Qt warns when a connection is
    // removed while a handle still refers to it.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"otro usuario"_s);
}

// Types come from the declarations, even through a view: Vacio stays qlonglong while NULL, Nada
// has no declared type and shows "-", and the computed Doble is qlonglong.
TEST_F(EmbeddedComparisons, ResultSetsKeepTheDeclaredTypesAndShareRepeatedTexts) {
    ExecSQLText(
        u"create table Tipos (Id integer primary key, Entero integer, "
        "Real real, Texto text, Vacio integer, Nada)"_s);
    ExecSQLText(u"insert into Tipos (Entero, Real, Texto) values (1, 1.5, 'igual')"_s);
    ExecSQLText(u"insert into Tipos (Entero, Real, Texto) values (2, 2.5, 'igual')"_s);
    ExecSQLText(
        u"create view VistaTipos as select T.*, T.Entero * 2 as Doble "
        "from Tipos T"_s);
    const auto query = OpenSQLText(u"select * from VistaTipos order by Id"_s);
    const Dataset& data = query->dataset();
    ASSERT_EQ(data.recordCount(), 2);
    QStringList types;
    QStringList keys;
    for (const Field& field : data.fields()) {
        // name() is null for an invalid type, which is listed as "-".
        types << QString::fromLatin1(field.type.name() ? field.type.name() : "-");
        if (field.key)
            keys << field.name;
    }
    EXPECT_EQ(types, (QStringList{u"qlonglong"_s, u"qlonglong"_s, u"double"_s, u"QString"_s,
                                  u"qlonglong"_s, u"-"_s, u"qlonglong"_s}));
    EXPECT_EQ(keys, QStringList{u"Id"_s});  // found through the view
    // The NULL in Vacio comes back as a null QString value, as asserted on the next line.
    EXPECT_TRUE(data.valueAt(0, 4).isNull());
    EXPECT_EQ(data.valueAt(0, 4).metaType(), QMetaType::fromType<QString>());
    const QString first = data.valueAt(0, 3).toString();
    const QString second = data.valueAt(1, 3).toString();
    EXPECT_EQ(second, u"igual"_s);
    // The same data pointer shows the second row's text shares the first row's buffer rather than
    // only having equal content.
    EXPECT_EQ(first.constData(), second.constData());
}
