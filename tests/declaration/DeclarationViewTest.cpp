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

using namespace quorvial;
using fw::db::ExecSQLText;
using fw::db::OpenSQLText;
using fw::util::QuotedSQL;

namespace {

const QString kTable = QStringLiteral("Quorvial_Tmp7");
const QString kSpecified = QStringLiteral("vQuorvialCorrelada");
const QString kPreAggregated = QStringLiteral("vQuorvialAgregada");

// A work table and both forms of the view over it, on the embedded pharmacy database.
class DeclarationView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            fw::db::ConnectAlias(QStringLiteral("RERARAZ"), QStringLiteral("sa"), QString(), false),
            fw::db::Connected);
        ExecSQLText(statements().createWorkTable(kTable));
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    static DeclarationStatements statements() {
        return DeclarationStatements(fw::db::MainDialect());
    }

    void addLine(const QString& name, const QString& code) {
        std::array<QString, 15> values;
        values[4] = name;
        values[6] = code;
        ExecSQLText(statements().insertProduct(kTable, values, QStringLiteral("Sí")));
    }

    void createViews(int year) {
        ExecSQLText(statements().correlatedDeclarationView(kSpecified, kTable, year));
        ExecSQLText(statements().preAggregatedDeclarationView(kPreAggregated, kTable, year));
    }

    // A sale or receipt line with its date written as given.
    void sale(const QString& code, const QString& when, int quantity) {
        const int id = m_nextId++;
        pharmacy.exec(QStringLiteral("insert into venta (IdVenta, FechaHora, IdVendedor, Puesto) "
                                     "values (%1, '%2', 1, 1)")
                          .arg(id)
                          .arg(when));
        pharmacy.exec(QStringLiteral("insert into Lineaventa (IdVenta, codigo, Cantidad) values "
                                     "(%1, %2, %3)")
                          .arg(id)
                          .arg(QuotedSQL(code))
                          .arg(quantity));
    }
    void receipt(const QString& code, const QString& when, int received, int returned) {
        const int id = m_nextId++;
        pharmacy.exec(QStringLiteral("insert into Recep (IdRecepcion, Fecha, IdProveedor, "
                                     "NumAlbaran) values (%1, '%2', 1, 'A')")
                          .arg(id)
                          .arg(when));
        pharmacy.exec(QStringLiteral("insert into LineaRecep (IdRecepcion, XArt_IdArticu, "
                                     "Recibidas, UDevolver) values (%1, %2, %3, %4)")
                          .arg(id)
                          .arg(QuotedSQL(code))
                          .arg(received)
                          .arg(returned));
    }

    static fw::db::Dataset open(const QString& view, bool movement = false, bool inStock = false,
                                bool similar = false) {
        return OpenSQLText(DeclarationStatements::declarationQuery(view, movement, inStock, similar)
                               .join(QChar(13)))
            ->dataset();
    }

    static QStringList column(const fw::db::Dataset& data, const char* field) {
        QStringList values;
        const int index = data.fieldIndex(QString::fromLatin1(field));
        for (qsizetype row = 0; row < data.recordCount(); ++row) {
            const QVariant value = data.valueAt(row, index);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        return values;
    }

    test::PharmacyFixture pharmacy;
    int m_nextId = 1;
};

struct DateForm {
    const char* name;
    const char* format;
};

void PrintTo(const DateForm& form, std::ostream* out) {
    *out << form.name;
}

class DeclarationYearBounds : public DeclarationView,
                              public ::testing::WithParamInterface<DateForm> {};

}  // namespace

// Databases written by other programs keep their date-times in any of these forms.
TEST_P(DeclarationYearBounds, TheYearRunsFromItsFirstMomentToTheNextYearsFirstExcluded) {
    auto written = [](int year, int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second))
            .toString(QString::fromLatin1(GetParam().format));
    };
    const QString code = QStringLiteral("089235");
    sale(code, written(2024, 12, 31, 23, 59, 59), 8);
    sale(code, written(2025, 1, 1, 0, 0, 0), 1);
    sale(code, written(2025, 12, 31, 23, 59, 59), 2);
    sale(code, written(2026, 1, 1, 0, 0, 0), 4);
    receipt(code, written(2024, 12, 31, 23, 59, 59), 80, 0);
    receipt(code, written(2025, 1, 1, 0, 0, 0), 10, 0);
    receipt(code, written(2025, 12, 31, 23, 59, 59), 20, 0);
    receipt(code, written(2026, 1, 1, 0, 0, 0), 40, 0);
    addLine(QStringLiteral("AMOXI"), code);
    createViews(2025);
    for (const QString& view : {kSpecified, kPreAggregated}) {
        const fw::db::Dataset data = open(view);
        EXPECT_EQ(column(data, "Salidas"), QStringList{QStringLiteral("3")}) << view.toStdString();
        EXPECT_EQ(column(data, "Entradas"), QStringList{QStringLiteral("30")})
            << view.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DateForms, DeclarationYearBounds,
                         ::testing::Values(DateForm{"milliseconds", "yyyy-MM-dd HH:mm:ss.zzz"},
                                           DateForm{"seconds", "yyyy-MM-dd HH:mm:ss"},
                                           DateForm{"isoT", "yyyy-MM-dd'T'HH:mm:ss"},
                                           DateForm{"dateOnly", "yyyy-MM-dd"}),
                         [](const ::testing::TestParamInfo<DateForm>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DeclarationView, ThePreAggregatedViewGivesTheSpecifiedViewsRowsUnderEveryFilter) {
    pharmacy.addArticle(QStringLiteral("089235"), QStringLiteral("AMOXI VET 500"));
    pharmacy.addArticle(QStringLiteral("12345 "), QStringLiteral("DOXI 100"));
    pharmacy.addArticle(QStringLiteral("000111"), QStringLiteral("BALANCE 10"));
    pharmacy.addArticle(QStringLiteral("578001"), QStringLiteral("ZACTRAN 150"));
    // Boundary dates written in several forms.
    sale(QStringLiteral("089235"), QStringLiteral("2024-12-31 23:59:59"), 100);
    sale(QStringLiteral("089235"), QStringLiteral("2025-01-01 00:00:00"), 1);
    sale(QStringLiteral("089235"), QStringLiteral("2025-06-01T10:00:00"), 2);
    sale(QStringLiteral("089235"), QStringLiteral("2025-12-31 23:59:59.000"), 4);
    sale(QStringLiteral("089235"), QStringLiteral("2026-01-01"), 200);
    sale(QStringLiteral("089235"), QStringLiteral("2026-01-01T00:00:00"), 400);
    // A sale line whose code was stored with a trailing blank.
    sale(QStringLiteral("12345 "), QStringLiteral("2025-03-03"), 5);
    sale(QStringLiteral("578001"), QStringLiteral("2025-05-05 12:00:00.000"), 3);
    sale(QStringLiteral("578001"), QStringLiteral("2025-05-06 12:00:00.000"), -1);
    receipt(QStringLiteral("089235"), QStringLiteral("2025-01-01"), 10, 1);
    receipt(QStringLiteral("089235"), QStringLiteral("2026-01-01 00:00:00"), 50, 0);
    receipt(QStringLiteral("000111"), QStringLiteral("2025-02-02"), 3, 3);
    addLine(QStringLiteral("AMOXI 500"), QStringLiteral("089235"));
    addLine(QStringLiteral("DOXI"), QStringLiteral("12345"));
    addLine(QStringLiteral("DOXI BIS"), QStringLiteral("12345 "));
    addLine(QStringLiteral("ZACTRAN"), QStringLiteral("578001"));
    addLine(QStringLiteral("ZACTRAN"), QStringLiteral("578001"));
    addLine(QStringLiteral("SIN CÓDIGO"), QString());
    addLine(QStringLiteral("VACÍO"), QString());
    addLine(QStringLiteral("NUEVO"), QStringLiteral("999999"));
    addLine(QStringLiteral("BALANCE"), QStringLiteral("000111"));
    ExecSQLText(QStringLiteral("update ") + kTable +
                QStringLiteral(" set CodNal = NULL where Nombre = 'SIN CÓDIGO'"));
    createViews(2025);

    const fw::db::Dataset specified = open(kSpecified);
    EXPECT_EQ(column(specified, "Nombre"),
              (QStringList{
                  QStringLiteral("AMOXI 500"), QStringLiteral("BALANCE"), QStringLiteral("DOXI"),
                  QStringLiteral("DOXI BIS"), QStringLiteral("NUEVO"), QStringLiteral("SIN CÓDIGO"),
                  QStringLiteral("VACÍO"), QStringLiteral("ZACTRAN"), QStringLiteral("ZACTRAN")}));
    EXPECT_EQ(column(specified, "EnAlmacen"),
              (QStringList{QStringLiteral("Sí"), QStringLiteral("Sí"), QStringLiteral("Sí"),
                           QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("No"),
                           QStringLiteral("No"), QStringLiteral("Sí"), QStringLiteral("Sí")}));
    EXPECT_EQ(column(specified, "Salidas"),
              (QStringList{QStringLiteral("7"), QStringLiteral("NULL"), QStringLiteral("5"),
                           QStringLiteral("5"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                           QStringLiteral("NULL"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(
        column(specified, "Entradas"),
        (QStringList{QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("NULL"),
                     QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                     QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}));

    for (const int filters : {0, 1, 2, 3, 4, 5}) {
        const bool movement = filters & 1;
        const bool inStock = filters / 2 == 1;
        const bool similar = filters / 2 == 2;
        const fw::db::Dataset expected = open(kSpecified, movement, inStock, similar);
        const fw::db::Dataset actual = open(kPreAggregated, movement, inStock, similar);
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
    addLine(QStringLiteral("AMOXI"), QStringLiteral("089235"));
    createViews(2025);
    auto plan = [] {
        QStringList steps;
        const auto query =
            OpenSQLText(QStringLiteral("explain query plan ") +
                        DeclarationStatements::declarationQuery(kPreAggregated, false, false, false)
                            .join(QChar(13)));
        for (auto& data = query->dataset(); !data.eof(); data.next())
            steps << data.value(3).toString();
        return steps.join(QLatin1Char('\n'));
    };
    auto readsByCode = [](const QString& steps) {
        return steps.contains(
                   QStringLiteral("SEARCH LV USING COVERING INDEX IX_Lineaventa_codigo")) &&
               steps.contains(
                   QStringLiteral("SEARCH LR USING COVERING INDEX IX_LineaRecep_XArt_IdArticu"));
    };
    const QString unanalysed = plan();
    EXPECT_TRUE(readsByCode(unanalysed)) << unanalysed.toStdString();

    // Statistics that call the line tables tiny and the new work table huge.
    ExecSQLText(QStringLiteral("ANALYZE"));
    ExecSQLText(QStringLiteral("delete from sqlite_stat1"));
    ExecSQLText(QStringLiteral("insert into sqlite_stat1 values ('Lineaventa', "
                               "'IX_Lineaventa_codigo', '2 2 1 1'), ('LineaRecep', "
                               "'IX_LineaRecep_XArt_IdArticu', '2 2 1 1 1'), ('venta', "
                               "'IX_venta_FechaHora', '2 1'), ('") +
                kTable + QStringLiteral("', NULL, '5000000')"));
    ExecSQLText(QStringLiteral("ANALYZE sqlite_schema"));
    const QString skewed = plan();
    EXPECT_TRUE(readsByCode(skewed)) << skewed.toStdString();

    // A pharmacy database made before the covering indexes still reads by code.
    ExecSQLText(QStringLiteral("drop index IX_Lineaventa_codigo"));
    ExecSQLText(QStringLiteral("create index IX_Lineaventa_codigo on Lineaventa (codigo)"));
    const QString narrow = plan();
    EXPECT_TRUE(narrow.contains(QStringLiteral("SEARCH LV USING INDEX IX_Lineaventa_codigo")))
        << narrow.toStdString();
}

namespace {

const QString kTitles = QStringLiteral(
    "$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC");

// A session started on a list file, answering its messages.
class ListSession : public test::AnsweredSession {
protected:
    void TearDown() override {
        if (session)
            session->close();
        AnsweredSession::TearDown();
    }

    void start(const QStringList& products) {
        session = makeSession({list(QStringLiteral("lista.csv"),
                                    QStringList{QStringLiteral("$ANYO=2025"), kTitles} + products)},
                              77);
        ASSERT_TRUE(session->start());
        messages->requests.clear();
    }

    static QString product(const QString& name, const QString& code) {
        return QStringLiteral("1;2025;S;1234 ESP;") + name + QStringLiteral(";LAB;") + code +
               QStringLiteral(";Comprimido;COMP;Blíster;20;PVC;50;mg;QJ01CA04");
    }

    QStringList values(const char* field) { return rows(*session, field); }

    std::unique_ptr<DeclarationSession> session;
};

}  // namespace

TEST_F(ListSession, ACodeWithATrailingBlankIsInStockAndSimilarAlike) {
    pharmacy.addArticle(QStringLiteral("089235"), QStringLiteral("AMOXIVET 500 MG"));
    pharmacy.addArticle(QStringLiteral("54321"), QStringLiteral("DOXIVET 100"));
    start({product(QStringLiteral("AMOXIVET 500"), QStringLiteral("089235 ")),
           product(QStringLiteral("DOXIVET 100"), QStringLiteral("54321 "))});
    EXPECT_EQ(values("EnAlmacen"), (QStringList{QStringLiteral("Sí"), QStringLiteral("Sí")}));
    EXPECT_EQ(values("MatchKorvella"), (QStringList{QStringLiteral("Sí"), QStringLiteral("Sí")}));
    session->setFilters({false, false, true});
    EXPECT_EQ(values("Nombre"),
              (QStringList{QStringLiteral("AMOXIVET 500"), QStringLiteral("DOXIVET 100")}));
}

TEST_F(ListSession, AListNamedAgainInOtherCaseReplacesTheFirst) {
    pharmacy.addArticle(QStringLiteral("089235"), QStringLiteral("AMOXIVET 500 MG"));
    start({product(QStringLiteral("AMOXIVET 500"), QStringLiteral("089235"))});
    ASSERT_TRUE(ArticleLists::CreateArticleList(QStringLiteral("LISTA ÁRBOL"), session->query()));
    ASSERT_TRUE(ArticleLists::CreateArticleList(QStringLiteral("lista árbol "), session->query()));
    EXPECT_EQ(pharmacy.scalar(QStringLiteral("select count(*) from ListaArticu")).toInt(), 1);
    EXPECT_EQ(pharmacy.scalar(QStringLiteral("select Descripcion from ListaArticu")).toString(),
              QStringLiteral("lista árbol "));
    EXPECT_EQ(pharmacy.scalar(QStringLiteral("select count(*) from ItemListaArticu")).toInt(), 1);
    // Accents still tell lists apart.
    ASSERT_TRUE(ArticleLists::CreateArticleList(QStringLiteral("lista arbol"), session->query()));
    EXPECT_EQ(pharmacy.scalar(QStringLiteral("select count(*) from ListaArticu")).toInt(), 2);
}
