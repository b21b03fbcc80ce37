/*
 * Runs the declaration views against the embedded pharmacy database and checks the numbers they
 * give. The DeclarationView fixture connects the RERARAZ alias and creates the work table in
 * SetUp. Each test fills the work table through insertProduct and fills the pharmacy's sale and
 * receipt tables with plain inserts, and only then calls createViews for a year. The tests compare
 * the correlated and pre-aggregated view forms row for row under the filter combinations, check
 * the year bounds for four written date forms, and read the query plan to see the line tables
 * searched by code. ListSession drives a DeclarationSession started from a list file.
 */
#include <gtest/gtest.h>

#include "tests/declaration/AnsweredSession.h"

#include "tests/support/QtPrinters.h"

#include "declaration/ArticleLists.h"
#include "declaration/DeclarationSession.h"
#include "declaration/DeclarationStatements.h"
#include "framework/db/Connections.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/TextHelpers.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/RecordingResponder.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace quorvial;
using fw::db::ExecSQLText;
using fw::db::OpenSQLText;
using fw::util::QuotedSQL;

namespace {

const QString kTable = u"Quorvial_Tmp7"_s;
// kSpecified is built by correlatedDeclarationView and kPreAggregated by
// preAggregatedDeclarationView. The tests require both to give the same rows.
const QString kSpecified = u"vQuorvialCorrelada"_s;
const QString kPreAggregated = u"vQuorvialAgregada"_s;

// A work table and both forms of the view over it, on the embedded pharmacy database.
class DeclarationView : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT failure in SetUp ends SetUp there, so the work table is not created and the
        // test body does not run without a connection.
        ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
        // The table is created with the main connection's dialect, the same dialect the views and
        // queries use later.
        ExecSQLText(statements().createWorkTable(kTable));
    }
    // Every database is closed after each test, so the next SetUp connects afresh.
    void TearDown() override { fw::db::CloseAllDatabases(); }

    static DeclarationStatements statements() {
        return DeclarationStatements(fw::db::MainDialect());
    }

    // Only Nombre (slot 4) and CodNal (slot 6) are set. The other 13 values stay
    // default-constructed, and every line gets MatchKorvella 'Sí'.
    void addLine(const QString& name, const QString& code) {
        std::array<QString, 15> values;
        values[4] = name;
        values[6] = code;
        ExecSQLText(statements().insertProduct(kTable, values, u"Sí"_s));
    }

    // Both views are built over the same table and year, so any difference between their rows
    // comes from the view text alone.
    void createViews(int year) {
        ExecSQLText(statements().correlatedDeclarationView(kSpecified, kTable, year));
        ExecSQLText(statements().preAggregatedDeclarationView(kPreAggregated, kTable, year));
    }

    // A sale or receipt line with its date written as given.
    void sale(const QString& code, const QString& when, int quantity) {
        // One counter serves sales and receipts, so every header row inserted in a test gets a
        // distinct id.
        const int id = m_nextId++;
        // The date is pasted between quotes exactly as given. The test therefore controls the
        // stored text that the view's year bounds must compare against.
        pharmacy.exec(
            u"insert into venta (IdVenta, FechaHora, IdVendedor, Puesto) "
            "values (%1, '%2', 1, 1)"_s.arg(id)
                .arg(when));
        // The code is passed through QuotedSQL, so a code with a trailing blank is stored with
        // that blank.
        pharmacy.exec(
            u"insert into Lineaventa (IdVenta, codigo, Cantidad) values "
            "(%1, %2, %3)"_s.arg(id)
                .arg(QuotedSQL(code))
                .arg(quantity));
    }
    void receipt(const QString& code, const QString& when, int received, int returned) {
        const int id = m_nextId++;
        pharmacy.exec(
            u"insert into Recep (IdRecepcion, Fecha, IdProveedor, "
            "NumAlbaran) values (%1, '%2', 1, 'A')"_s.arg(id)
                .arg(when));
        // Received minus returned units is what the Entradas column sums for a receipt line.
        pharmacy.exec(
            u"insert into LineaRecep (IdRecepcion, XArt_IdArticu, "
            "Recibidas, UDevolver) values (%1, %2, %3, %4)"_s.arg(id)
                .arg(QuotedSQL(code))
                .arg(received)
                .arg(returned));
    }

    static fw::db::Dataset open(const QString& view, bool movement = false, bool inStock = false,
                                bool similar = false) {
        // The query lines are joined with carriage returns, as declarationQuery's lines are joined
        // elsewhere, and the opened query's dataset is returned.
        return OpenSQLText(DeclarationStatements::declarationQuery(view, movement, inStock, similar)
                               .join(QChar(13)))
            ->dataset();
    }

    // Reads one field down every row as text. A null becomes the word NULL, so a sum over no lines
    // can be told apart from a sum of zero.
    static QStringList column(const fw::db::Dataset& data, const char* field) {
        QStringList values;
        const int index = data.fieldIndex(QString::fromLatin1(field));
        for (qsizetype row = 0; row < data.recordCount(); ++row) {
            const QVariant value = data.valueAt(row, index);
            values << (value.isNull() ? u"NULL"_s : value.toString());
        }
        return values;
    }

    test::PharmacyFixture pharmacy;
    int m_nextId = 1;
};

// Pairs a label for test names with a QDateTime format used to write each moment.
struct DateForm {
    const char* name;
    const char* format;
};

// Prints only the label, so a failure message names the date form that broke.
void PrintTo(const DateForm& form, std::ostream* out) {
    *out << form.name;
}

class DeclarationYearBounds : public DeclarationView,
                              public ::testing::WithParamInterface<DateForm> {};

}  // namespace

// Databases written by other programs keep their date-times in any of these forms.
TEST_P(DeclarationYearBounds, TheYearRunsFromItsFirstMomentToTheNextYearsFirstExcluded) {
    // Writes a moment in the current parameter's format. With 'dateOnly', 2024-12-31 23:59:59 is
    // stored as just 2024-12-31.
    auto written = [](int year, int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second))
            .toString(QString::fromLatin1(GetParam().format));
    };
    const QString code = u"089235"_s;
    // Two moments fall inside 2025 for sales (1 + 2 = 3) and two for receipts (10 + 20 = 30). The
    // last second of 2024 and the first moment of 2026 must be left out of both sums.
    sale(code, written(2024, 12, 31, 23, 59, 59), 8);
    sale(code, written(2025, 1, 1, 0, 0, 0), 1);
    sale(code, written(2025, 12, 31, 23, 59, 59), 2);
    sale(code, written(2026, 1, 1, 0, 0, 0), 4);
    receipt(code, written(2024, 12, 31, 23, 59, 59), 80, 0);
    receipt(code, written(2025, 1, 1, 0, 0, 0), 10, 0);
    receipt(code, written(2025, 12, 31, 23, 59, 59), 20, 0);
    receipt(code, written(2026, 1, 1, 0, 0, 0), 40, 0);
    addLine(u"AMOXI"_s, code);
    createViews(2025);
    // Both view forms must apply the same bounds to the same stored text.
    for (const QString& view : {kSpecified, kPreAggregated}) {
        const fw::db::Dataset data = open(view);
        EXPECT_EQ(column(data, "Salidas"), QStringList{u"3"_s}) << view.toStdString();
        EXPECT_EQ(column(data, "Entradas"), QStringList{u"30"_s}) << view.toStdString();
    }
}

// The naming lambda makes each instance end in its form's label, for example .../isoT.
INSTANTIATE_TEST_SUITE_P(DateForms, DeclarationYearBounds,
                         ::testing::Values(DateForm{"milliseconds", "yyyy-MM-dd HH:mm:ss.zzz"},
                                           DateForm{"seconds", "yyyy-MM-dd HH:mm:ss"},
                                           DateForm{"isoT", "yyyy-MM-dd'T'HH:mm:ss"},
                                           DateForm{"dateOnly", "yyyy-MM-dd"}),
                         [](const ::testing::TestParamInfo<DateForm>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DeclarationView, ThePreAggregatedViewGivesTheSpecifiedViewsRowsUnderEveryFilter) {
    // The article '12345 ' is stored with a trailing blank, and no article exists for 999999, so
    // NUEVO is not in stock.
    pharmacy.addArticle(u"089235"_s, u"AMOXI VET 500"_s);
    pharmacy.addArticle(u"12345 "_s, u"DOXI 100"_s);
    pharmacy.addArticle(u"000111"_s, u"BALANCE 10"_s);
    pharmacy.addArticle(u"578001"_s, u"ZACTRAN 150"_s);
    // Boundary dates written in several forms.
    sale(u"089235"_s, u"2024-12-31 23:59:59"_s, 100);
    sale(u"089235"_s, u"2025-01-01 00:00:00"_s, 1);
    sale(u"089235"_s, u"2025-06-01T10:00:00"_s, 2);
    sale(u"089235"_s, u"2025-12-31 23:59:59.000"_s, 4);
    sale(u"089235"_s, u"2026-01-01"_s, 200);
    sale(u"089235"_s, u"2026-01-01T00:00:00"_s, 400);
    // A sale line whose code was stored with a trailing blank.
    sale(u"12345 "_s, u"2025-03-03"_s, 5);
    // 3 and -1 give Salidas 2. Each of the two identical ZACTRAN lines must show 2, not a doubled
    // figure.
    sale(u"578001"_s, u"2025-05-05 12:00:00.000"_s, 3);
    sale(u"578001"_s, u"2025-05-06 12:00:00.000"_s, -1);
    // The 2025 receipt gives 10 - 1 = 9, and the 2026 one is left out. For 000111, 3 - 3 gives
    // Entradas 0 rather than NULL, while BALANCE has no sales, so its Salidas is NULL.
    receipt(u"089235"_s, u"2025-01-01"_s, 10, 1);
    receipt(u"089235"_s, u"2026-01-01 00:00:00"_s, 50, 0);
    receipt(u"000111"_s, u"2025-02-02"_s, 3, 3);
    addLine(u"AMOXI 500"_s, u"089235"_s);
    // DOXI without the blank and DOXI BIS with it must both find the sale stored under '12345 '
    // and both count 5.
    addLine(u"DOXI"_s, u"12345"_s);
    addLine(u"DOXI BIS"_s, u"12345 "_s);
    addLine(u"ZACTRAN"_s, u"578001"_s);
    addLine(u"ZACTRAN"_s, u"578001"_s);
    addLine(u"SIN CÓDIGO"_s, QString());
    addLine(u"VACÍO"_s, QString());
    addLine(u"NUEVO"_s, u"999999"_s);
    addLine(u"BALANCE"_s, u"000111"_s);
    // SIN CÓDIGO gets a real NULL code, while VACÍO keeps the value insertProduct wrote. Both must
    // end up not in stock.
    ExecSQLText(u"update "_s + kTable + u" set CodNal = NULL where Nombre = 'SIN CÓDIGO'"_s);
    createViews(2025);

    const fw::db::Dataset specified = open(kSpecified);
    EXPECT_EQ(column(specified, "Nombre"),
              (QStringList{u"AMOXI 500"_s, u"BALANCE"_s, u"DOXI"_s, u"DOXI BIS"_s, u"NUEVO"_s,
                           u"SIN CÓDIGO"_s, u"VACÍO"_s, u"ZACTRAN"_s, u"ZACTRAN"_s}));
    EXPECT_EQ(column(specified, "EnAlmacen"),
              (QStringList{u"Sí"_s, u"Sí"_s, u"Sí"_s, u"Sí"_s, u"No"_s, u"No"_s, u"No"_s, u"Sí"_s,
                           u"Sí"_s}));
    EXPECT_EQ(column(specified, "Salidas"),
              (QStringList{u"7"_s, u"NULL"_s, u"5"_s, u"5"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s,
                           u"2"_s, u"2"_s}));
    EXPECT_EQ(column(specified, "Entradas"),
              (QStringList{u"9"_s, u"0"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s,
                           u"NULL"_s, u"NULL"_s}));

    // Bit 0 selects movement, and filters / 2 selects none, in stock (2, 3) or similar (4, 5). In
    // stock and similar are never set together.
    for (const int filters : {0, 1, 2, 3, 4, 5}) {
        const bool movement = filters & 1;
        const bool inStock = filters / 2 == 1;
        const bool similar = filters / 2 == 2;
        const fw::db::Dataset expected = open(kSpecified, movement, inStock, similar);
        const fw::db::Dataset actual = open(kPreAggregated, movement, inStock, similar);
        // Field names and every column must match in order, not only the row counts.
        ASSERT_EQ(actual.fieldCount(), expected.fieldCount());
        for (int field = 0; field < expected.fieldCount(); ++field) {
            EXPECT_EQ(actual.fields()[field].name, expected.fields()[field].name);
            const QByteArray name = expected.fields()[field].name.toUtf8();
            EXPECT_EQ(column(actual, name.constData()), column(expected, name.constData()))
                << name.constData() << " with filters " << filters;
        }
    }
}

TEST_F(DeclarationView, ThePlanReadsTheLineTablesByCodeWhateverTheStatisticsSay) {
    addLine(u"AMOXI"_s, u"089235"_s);
    createViews(2025);
    // Each explain query plan row carries its step text in column 3. The steps are joined by
    // newlines so one contains() can search them all.
    auto plan = [] {
        QStringList steps;
        const auto query =
            OpenSQLText(u"explain query plan "_s +
                        DeclarationStatements::declarationQuery(kPreAggregated, false, false, false)
                            .join(QChar(13)));
        for (auto& data = query->dataset(); !data.eof(); data.next())
            steps << data.value(3).toString();
        return steps.join(QLatin1Char('\n'));
    };
    auto readsByCode = [](const QString& steps) {
        // Both line tables must be searched through their code index, which also covers the
        // columns the view reads, rather than scanned.
        return steps.contains(u"SEARCH LV USING COVERING INDEX IX_Lineaventa_codigo"_s) &&
               steps.contains(u"SEARCH LR USING COVERING INDEX IX_LineaRecep_XArt_IdArticu"_s);
    };
    const QString unanalysed = plan();
    EXPECT_TRUE(readsByCode(unanalysed)) << unanalysed.toStdString();

    // Statistics that call the line tables tiny and the new work table huge.
    ExecSQLText(u"ANALYZE"_s);
    // The rows ANALYZE just wrote are cleared, so only the rows inserted next guide the planner.
    ExecSQLText(u"delete from sqlite_stat1"_s);
    ExecSQLText(
        u"insert into sqlite_stat1 values ('Lineaventa', "
        "'IX_Lineaventa_codigo', '2 2 1 1'), ('LineaRecep', "
        "'IX_LineaRecep_XArt_IdArticu', '2 2 1 1 1'), ('venta', "
        "'IX_venta_FechaHora', '2 1'), ('"_s +
        kTable + u"', NULL, '5000000')"_s);
    // Makes the planner reload sqlite_stat1, because rows written to it directly are not picked up
    // until then.
    ExecSQLText(u"ANALYZE sqlite_schema"_s);
    const QString skewed = plan();
    EXPECT_TRUE(readsByCode(skewed)) << skewed.toStdString();

    // A pharmacy database made before the covering indexes still reads by code.
    ExecSQLText(u"drop index IX_Lineaventa_codigo"_s);
    // Recreates the code index on the code column alone. The plan must then still search by it, as
    // a plain index rather than a covering one.
    ExecSQLText(u"create index IX_Lineaventa_codigo on Lineaventa (codigo)"_s);
    const QString narrow = plan();
    EXPECT_TRUE(narrow.contains(u"SEARCH LV USING INDEX IX_Lineaventa_codigo"_s))
        << narrow.toStdString();
}

namespace {

// Names the 15 list columns in the order product() writes its values.
const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;

// A session started on a list file, answering its messages.
class ListSession : public test::AnsweredSession {
protected:
    void TearDown() override {
        // A test that failed before start() leaves session null, so the session is only closed
        // when one was made.
        if (session)
            session->close();
        AnsweredSession::TearDown();
    }

    void start(const QStringList& products) {
        // One list file for the year 2025 is started, and the recorded messages are cleared. Each
        // test then sees only the requests its own steps cause.
        session = makeSession(
            {list(u"lista.csv"_s, QStringList{u"$ANYO=2025"_s, kTitles} + products)}, 77);
        ASSERT_TRUE(session->start());
        messages->requests.clear();
    }

    static QString product(const QString& name, const QString& code) {
        // Writes 15 fields in title order, with the name fifth (NOMBRE) and the code seventh
        // (CODNAL).
        return u"1;2025;S;1234 ESP;"_s + name + u";LAB;"_s + code +
               u";Comprimido;COMP;Blíster;20;PVC;50;mg;QJ01CA04"_s;
    }

    QStringList values(const char* field) { return rows(*session, field); }

    std::unique_ptr<DeclarationSession> session;
};

}  // namespace

TEST_F(ListSession, ACodeWithATrailingBlankIsInStockAndSimilarAlike) {
    pharmacy.addArticle(u"089235"_s, u"AMOXIVET 500 MG"_s);
    pharmacy.addArticle(u"54321"_s, u"DOXIVET 100"_s);
    // Both codes carry a trailing blank in the list while the articles are stored without one.
    // They must still count as in stock and similar.
    start({product(u"AMOXIVET 500"_s, u"089235 "_s), product(u"DOXIVET 100"_s, u"54321 "_s)});
    EXPECT_EQ(values("EnAlmacen"), (QStringList{u"Sí"_s, u"Sí"_s}));
    EXPECT_EQ(values("MatchKorvella"), (QStringList{u"Sí"_s, u"Sí"_s}));
    // With only the last filter flag set, both rows remain.
    session->setFilters({false, false, true});
    EXPECT_EQ(values("Nombre"), (QStringList{u"AMOXIVET 500"_s, u"DOXIVET 100"_s}));
}

TEST_F(ListSession, AListNamedAgainInOtherCaseReplacesTheFirst) {
    pharmacy.addArticle(u"089235"_s, u"AMOXIVET 500 MG"_s);
    start({product(u"AMOXIVET 500"_s, u"089235"_s)});
    // Names differing only in letter case and a trailing blank count as the same list. The second
    // call replaces the first, leaving one list with the newer name as typed and one item, for the
    // session's single product.
    ASSERT_TRUE(ArticleLists::CreateArticleList(u"LISTA ÁRBOL"_s, session->query()));
    ASSERT_TRUE(ArticleLists::CreateArticleList(u"lista árbol "_s, session->query()));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
    EXPECT_EQ(pharmacy.scalar(u"select Descripcion from ListaArticu"_s).toString(),
              u"lista árbol "_s);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ItemListaArticu"_s).toInt(), 1);
    // Accents still tell lists apart.
    ASSERT_TRUE(ArticleLists::CreateArticleList(u"lista arbol"_s, session->query()));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 2);
}
