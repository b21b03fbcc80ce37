/*
 * Drives DeclarationSession through the AnsweredSession fixture, which supplies a pharmacy
 * database, recorded message requests, list files and sessions. start imports the year and product
 * lines of each list file into a work table, joins them with the pharmacy's articles, sales and
 * receipts in a view, and opens a query on it; close drops these work objects again. The tests
 * cover start failures, per-file rollback, locked or vanished databases, hostile field values, the
 * window, filters, and creating or replacing article lists from the query rows.
 */
#include <gtest/gtest.h>

#include "tests/declaration/AnsweredSession.h"

#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "declaration/ArticleLists.h"
#include "declaration/DeclarationSession.h"
#include "declaration/TFrQuorvial.h"
#include "framework/db/WorkObjectRegistry.h"

#include <QAbstractItemModel>
#include <QTableView>
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/RecordingResponder.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace quorvial;
using fw::db::WorkObjectRegistry;
using fw::forms::MessageRequest;

namespace {

// Fifteen codes in the same order as the fields product() writes.
const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;

// Builds one product line of fifteen fields; only the code, name and national code vary between
// calls.
QString product(const QString& cod, const QString& name, const QString& nationalCode) {
    return QStringList{cod,
                       u"2025"_s,
                       u"S"_s,
                       u"1234 ESP"_s,
                       name,
                       u"LABORATORIOS OVEJERO"_s,
                       nationalCode,
                       u"Comprimido"_s,
                       u"COMP"_s,
                       u"Blíster"_s,
                       u"20 comprimidos"_s,
                       u"PVC"_s,
                       u"50"_s,
                       u"mg"_s,
                       u"QJ01CA04"_s}
        .join(QLatin1Char(';'));
}

QDateTime at(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class Session : public test::AnsweredSession {
protected:
    // Joins each recorded message's title and text so that a whole message can be compared with
    // one string and printed when an assertion fails.
    QStringList texts() const {
        QStringList all;
        for (const MessageRequest& request : messages->requests)
            all << request.title + u": "_s + request.text;
        return all;
    }
};

using fw::util::CR;

}  // namespace

// The three articles cover three cases: one matched with movement, one with balanced receipts and
// one whose name differs only in case.
TEST_F(Session, ImportsJoinsAndDropsItsWorkObjectsOnClose) {
    pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250 MG SUSP INY 100 ML"_s);
    pharmacy.addArticle(u"578002"_s, u"OTRO PRODUCTO DISTINTO"_s);
    pharmacy.addArticle(u"578004"_s, u"baytril 50 mg"_s);
    // Sales: the year's last second counts, the next year's first does not.
    pharmacy.addSale(u"578001"_s, at(2025, 12, 31, 23, 59, 59), 2);
    pharmacy.addSale(u"578001"_s, at(2026, 1, 1, 0, 0, 0), 7);
    pharmacy.addSale(u"578001"_s, at(2025, 1, 1, 0, 0, 0), 1);
    pharmacy.addSale(u"578001"_s, at(2024, 12, 31, 23, 59, 59), 50);
    // 1500 received minus 2 returned gives the expected Entradas of 1498.
    pharmacy.addReceipt(u"578001"_s, at(2025, 3, 1), 1500, 2);
    // Receipts that exactly balance their returns.
    pharmacy.addReceipt(u"578002"_s, at(2025, 5, 1), 4, 4);

    auto session = makeSession(
        {list(u"lista.csv"_s,
              {u"$ANYO=2025"_s, kTitles, product(u"000001"_s, u"CLAMOXYL 250 MG/ML"_s, u"578001"_s),
               product(u"000002"_s, u"AMOXIVET 500"_s, u"578002"_s),
               product(u"000003"_s, u"ZACTRAN 150"_s, u"578003"_s),
               product(u"000004"_s, u"BAYTRIL 50"_s, u"578004"_s), QString()})});
    ASSERT_TRUE(session->start()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(session->caption(), u"Declaración 2025 de Antibióticos Veterinarios"_s);
    EXPECT_EQ(session->year(), 2025);
    EXPECT_EQ(pharmacy.workObjectNames().size(), 3);  // table, its cutting trigger, view

    // Rows come sorted by Nombre. ZACTRAN's national code 578003 is not among the articles, so it
    // alone is "No" in EnAlmacen and has no DescKorvella.
    EXPECT_EQ(rows(*session, "Nombre"), (QStringList{u"AMOXIVET 500"_s, u"BAYTRIL 50"_s,
                                                     u"CLAMOXYL 250 MG/ML"_s, u"ZACTRAN 150"_s}));
    EXPECT_EQ(rows(*session, "EnAlmacen"), (QStringList{u"Sí"_s, u"Sí"_s, u"Sí"_s, u"No"_s}));
    // The first word is searched case-sensitively.
    EXPECT_EQ(rows(*session, "MatchKorvella"), (QStringList{u"No"_s, u"No"_s, u"Sí"_s, u"No"_s}));
    EXPECT_EQ(rows(*session, "DescKorvella")[3], QString());
    EXPECT_EQ(rows(*session, "Salidas"), (QStringList{QString(), QString(), u"3"_s, QString()}));
    EXPECT_EQ(rows(*session, "Entradas"), (QStringList{u"0"_s, QString(), u"1498"_s, QString()}));

    const auto& data = session->query().dataset();
    const int entradas = data.fieldIndex(u"Entradas"_s);
    // The display format groups thousands with a dot: 1498 shows as 1.498.
    EXPECT_EQ(data.fields()[entradas].displayText(data.valueAt(2, entradas)), u"1.498"_s);

    session->close();
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(Session, StartFailuresShowTheirMessageAndLeaveNoWorkObjects) {
    const QString yearMessage =
        u"Información: No se ha encontrado en el fichero, el parámetro "
        "que indica el Año del Informe,"_s +
        CR + u"o el Año indicado no es válido."_s + CR + CR + u"El programa se cerrará."_s;
    const QString noFiles =
        u"Información: No se han encontrado los ficheros csv con las listas de Antibióticos "
        "Veterinarios."_s +
        CR + u"No se puede ejecutar la utilidad de Visualización de estos productos."_s + CR + CR +
        u"El programa se cerrará."_s;
    // A file without a usable year leaves the caption at 2014. The text after $ANYO= goes into the
    // caption raw, even when it is rejected: "2013", or "2025;;;" with its semicolons.
    struct Case {
        const char* name;
        QStringList files;
        QString lastMessage;
        QString caption;
    };
    const QString caption2014 = u"Declaración 2014 de Antibióticos Veterinarios"_s;
    const Case cases[] = {
        {"no file picked", {}, noFiles, caption2014},
        {"empty file", {list(u"vacia.csv"_s, {})}, yearMessage, caption2014},
        {"no year line",
         {list(u"sin.csv"_s, {kTitles, product(u"1"_s, u"A"_s, u"1"_s)})},
         yearMessage,
         caption2014},
        {"year 2013",
         {list(u"y2013.csv"_s, {u"$ANYO=2013"_s})},
         yearMessage,
         u"Declaración 2013 de Antibióticos Veterinarios"_s},
        {"padded year",
         {list(u"pad.csv"_s, {u"$ANYO=2025;;;"_s})},
         yearMessage,
         u"Declaración 2025;;; de Antibióticos Veterinarios"_s},
    };
    for (const Case& c : cases) {
        // Messages are cleared per case so that last() is that case's final message.
        messages->requests.clear();
        auto session = makeSession(c.files);
        EXPECT_FALSE(session->start()) << c.name;
        EXPECT_EQ(session->state(), DeclarationSession::State::Ending) << c.name;
        ASSERT_FALSE(texts().isEmpty()) << c.name;
        EXPECT_EQ(texts().last(), c.lastMessage) << c.name;
        EXPECT_EQ(session->caption(), c.caption) << c.name;
        // A failed start leaves no work object and no open database connection behind.
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty()) << c.name;
        EXPECT_TRUE(fw::db::DatabaseSession::instance().databaseNames().isEmpty()) << c.name;
    }
}

TEST_F(Session, AFileThatFailsIsRolledBackWholeAndTheNextFileStillLoads) {
    const QString good =
        list(u"buena.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"1"_s, u"UNO"_s, u"578001"_s)});
    struct Case {
        const char* name;
        QStringList lines;
        QString error;  // the end of the warning's text
    };
    // The bad file has a valid product line before the broken one; only UNO loading shows that
    // this line was rolled back too. The second case checks only the start of its warning.
    const Case cases[] = {
        {"one field",
         {kTitles, product(u"2"_s, u"DOS"_s, u"2"_s), u"sin separadores"_s},
         u"(Campos = 1: \"sin separadores\")"_s},
        {"last field empty",
         {kTitles, product(u"2"_s, u"DOS"_s, u"2"_s),
          product(u"3"_s, u"TRES"_s, u"3"_s).section(QLatin1Char(';'), 0, 13) + QLatin1Char(';')},
         QString()},
    };
    for (const Case& c : cases) {
        messages->requests.clear();
        const QString bad = list(u"mala.csv"_s, c.lines);
        // A missing file is the third input; it gets its own warning, and the files before it stay
        // loaded.
        auto session = makeSession({good, bad, u"/no/existe/otra.csv"_s});
        ASSERT_TRUE(session->start()) << c.name;
        EXPECT_EQ(rows(*session, "Nombre"), QStringList{u"UNO"_s}) << c.name;
        QStringList warnings;
        for (const MessageRequest& request : messages->requests) {
            if (request.title == u"Atención"_s)
                warnings << request.text;
        }
        ASSERT_EQ(warnings.size(), 2) << c.name;
        EXPECT_TRUE(warnings[0].startsWith(
            u"No ha sido posible realizar la importación desde el fichero"_s + CR +
            u"'mala.csv'"_s + CR + CR))
            << c.name << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].endsWith(c.error)) << c.name << warnings[0].toStdString();
        // Warnings name a file by its file name in single quotes, not by its full path.
        EXPECT_TRUE(warnings[1].contains(u"'otra.csv'"_s)) << c.name;
        session->close();
    }
}

TEST_F(Session, StoresHostileAndOverlongFieldsIntactOrCutToTheirWidth) {
    // Quotes, apostrophes and SQL text must be stored as plain data; the Articu count afterwards
    // shows the embedded statement never ran.
    const QString hostile = u"L'ÓVULO \"FORTE\" ') DELETE FROM Articu --"_s;
    // 99,920 characters, cut to the column's 100; the national code is cut to 6 characters, "X' OR
    // ".
    const QString longName = QString(100000 - 80, QLatin1Char('N'));
    pharmacy.addArticle(u"578001"_s, u"ARTICULO"_s);
    auto session = makeSession(
        {list(u"rara.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"1"_s, hostile, u"578001"_s),
                              product(u"2"_s, longName, u"X' OR '1'='1"_s)})});
    ASSERT_TRUE(session->start()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(*session, "Nombre"), (QStringList{hostile, longName.left(100)}));
    EXPECT_EQ(rows(*session, "CodNal"), (QStringList{u"578001"_s, u"X' OR "_s}));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from Articu"_s).toInt(), 1);
}

TEST_F(Session, LinesBeforeAnyTitleLineAndTitleLinesWithoutCodesGiveEmptyColumns) {
    pharmacy.addArticle(u"578001"_s, u"UNO"_s);
    auto session = makeSession(
        {list(u"titulos.csv"_s, {u"$ANYO=2025"_s, u"a;b"_s, u"$TITCOL=NOMBRE;FORFAR;OTRA"_s,
                                 u"UNO;Comprimido;x"_s})});
    ASSERT_TRUE(session->start()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(*session, "Nombre"), (QStringList{QString(), u"UNO"_s}));
    EXPECT_EQ(rows(*session, "EnAlmacen"), (QStringList{u"No"_s, u"No"_s}));
    EXPECT_EQ(rows(*session, "MatchKorvella"), (QStringList{u"No"_s, u"No"_s}));
    QStringList shown;
    for (const DeclarationColumn& column : session->columns().columns())
        shown << column.fieldName;
    // Without COD or CODNAL in the titles, those columns are removed from the shown set.
    EXPECT_EQ(shown, (QStringList{u"DescKorvella"_s, u"Nombre"_s, u"Forfar"_s, u"Entradas"_s,
                                  u"Salidas"_s, u"EnAlmacen"_s}));
}

TEST_F(Session, AListLockedByAnotherConnectionIsRefusedWholeAndTheNextOneLoads) {
    auto session = makeSession({});
    // The start steps are called one by one so a lock can be placed around a single file import.
    ASSERT_TRUE(session->ConnectDatabase());
    session->importer().CreateWorkTable();
    const QString first =
        list(u"primera.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"1"_s, u"UNO"_s, u"1"_s),
                                product(u"2"_s, u"DOS"_s, u"2"_s)});
    const QString second = list(u"segunda.csv"_s,
                                // The refused file's titles do not carry over.
                                {kTitles, product(u"3"_s, u"TRES"_s, u"3"_s)});
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(pharmacy.databasePath());
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // An exclusive transaction on the same SQLite file makes the session's import fail while
        // it lasts.
        ASSERT_TRUE(lock.exec(u"BEGIN EXCLUSIVE"_s));
        session->importer().ImportListFile(first);
        lock.exec(u"ROLLBACK"_s);
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Atención"_s);
    EXPECT_TRUE(messages->requests[0].text.contains(u"'primera.csv'"_s));
    session->importer().ImportListFile(second);
    // The second file adds no warning, and the work table holds only its row TRES.
    EXPECT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(
        pharmacy.scalar(u"select group_concat(Nombre) from "_s + session->workTable()).toString(),
        u"TRES"_s);
    EXPECT_EQ(session->year(), 0);  // nothing of the refused file stays, not even its year
    session->close();
}

TEST_F(Session, ADatabaseThatDisappearsBetweenFilesEndsTheStartWithItsMessage) {
    auto session = makeSession({});
    ASSERT_TRUE(session->ConnectDatabase());
    session->importer().CreateWorkTable();
    session->importer().ImportListFile(
        list(u"primera.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"1"_s, u"UNO"_s, u"1"_s)}));
    ASSERT_TRUE(messages->requests.empty());
    // Deleting the file makes the next import report the database as gone, and building the view
    // then throws.
    ASSERT_TRUE(QFile::remove(pharmacy.databasePath()));
    session->importer().ImportListFile(list(u"segunda.csv"_s, {product(u"2"_s, u"DOS"_s, u"2"_s)}));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(messages->requests[0].text.contains(u"ya no está disponible"_s))
        << messages->requests[0].text.toStdString();
    EXPECT_THROW(session->CreateDeclarationView(), fw::Error);
    session->close();
    // Close must leave no database file at the path.
    EXPECT_FALSE(QFile::exists(pharmacy.databasePath()));
}

TEST_F(Session, TheWindowShowsTheRowsUnderTheListCaptionAt800PixelsWide) {
    pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
    TFrQuorvial window(fw::report::OfficeApplications::Known({}));
    window.session().setProgramFolder(test::TestEnvironment::instance().makeFolder(u"program"_s));
    window.setListFiles({list(u"ventana.csv"_s, {u"$ANYO=2025"_s, kTitles,
                                                 product(u"1"_s, u"CLAMOXYL 250"_s, u"578001"_s),
                                                 product(u"2"_s, u"AMOXIVET"_s, u"578002"_s)})});
    // FormShow runs the session start and returns false when it fails; the messages are printed
    // then.
    ASSERT_TRUE(window.FormShow()) << texts().join(QLatin1Char('\n')).toStdString();
    window.show();
    EXPECT_EQ(window.width(), 800);
    EXPECT_EQ(window.windowTitle(), u"Declaración 2025 de Antibióticos Veterinarios"_s);
    const QAbstractItemModel* model = window.ODBGDetalle()->model();
    ASSERT_EQ(model->rowCount(), 2);
    // The grid shows all 19 columns. Row 1 is CLAMOXYL because AMOXIVET sorts first, and column 5
    // is headed Descripción.
    EXPECT_EQ(model->columnCount(), 19);
    EXPECT_EQ(model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), u"Descripción"_s);
    EXPECT_EQ(model->index(1, 5).data().toString(), u"CLAMOXYL 250"_s);
    EXPECT_EQ(model->index(1, 10).data().toString(), u"Sí"_s);
    window.close();
    // Closing the window closes the session, which drops its work objects and the RERARAZ
    // connection.
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
    EXPECT_EQ(fw::db::DatabaseSession::instance().findDatabase(u"RERARAZ"_s), nullptr);
}

namespace {

// Three listed products: 578001 exists and has a sale, 012345 exists without movement, and 578003
// is not an article. SetUp clears the start's messages so each test counts only its own.
class ReadySession : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        pharmacy.addArticle(u"012345"_s, u"OTRO"_s);
        pharmacy.addSale(u"578001"_s, at(2025, 6, 1), 3);
        session =
            makeSession({list(u"lista.csv"_s, {u"$ANYO=2025"_s, kTitles,
                                               product(u"1"_s, u"CLAMOXYL 250"_s, u"578001"_s),
                                               product(u"2"_s, u"BAYTRIL"_s, u"012345"_s),
                                               product(u"3"_s, u"ZACTRAN"_s, u"578003"_s)})});
        ASSERT_TRUE(session->start()) << texts().join(QLatin1Char('\n')).toStdString();
        messages->requests.clear();
    }
    void TearDown() override {
        session->close();
        Session::TearDown();
    }
    // Answers the national codes stored for list number list. group_concat yields null for a list
    // without items, and SkipEmptyParts turns that into an empty list.
    QStringList items(int list) {
        return pharmacy
            .scalar(
                u"select group_concat(XItem_IdArticu, ',') from ItemListaArticu "
                "where XItem_IdLista = %1"_s.arg(list))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    std::unique_ptr<DeclarationSession> session;
};

}  // namespace

TEST_F(ReadySession, FiltersReopenTheQueryWithTheirConditions) {
    int reopens = 0;
    QObject::connect(session.get(), &DeclarationSession::queryReopened, [&] { ++reopens; });
    // Each setFilters call replaces the previous filters; the SQL below holds only the inStock
    // condition, not the earlier ones.
    session->setFilters({.withMovement = true});
    EXPECT_EQ(rows(*session, "CodNal"), QStringList{u"578001"_s});
    session->setFilters({.inStockSimilar = true});
    EXPECT_EQ(rows(*session, "CodNal"), QStringList{u"578001"_s});
    reopens = 0;
    session->setFilters({.inStock = true});
    // One filter change reopens the query exactly once.
    EXPECT_EQ(reopens, 1);
    EXPECT_EQ(session->query().SQL(),
              (QStringList{u"Select * from "_s + session->workView() + u" where 1 = 1"_s,
                           u"and (EnAlmacen = 'Sí')"_s, u"order by Nombre, CodNal"_s}));
    EXPECT_EQ(session->query().OriginalSQL(), session->query().SQL());
    EXPECT_EQ(rows(*session, "CodNal"), (QStringList{u"012345"_s, u"578001"_s}));
    const auto& data = session->query().dataset();
    // The reopened query keeps the grouping display format of the movement columns.
    EXPECT_EQ(data.fields()[data.fieldIndex(u"Salidas"_s)].displayFormat, u"###,###,##0"_s);
}

TEST_F(ReadySession, ArticleListsAreNumberedCountedAndReplacedByName) {
    const QString name = u"L'ista ***Antibióticos"_s;
    // The current record is moved away from the first so the test can see that creating the list
    // restores it.
    session->query().dataset().moveTo(1);
    ASSERT_TRUE(ArticleLists::CreateArticleList(name, session->query()));
    EXPECT_EQ(session->query().dataset().recNo(), 1);
    EXPECT_EQ(
        pharmacy
            .scalar(
                u"select IdLista from ListaArticu where Descripcion = 'L''ista ***Antibióticos'"_s)
            .toInt(),
        1);
    // NumElem counts all three query rows, not only the current one, and the counter with
    // IdContador 13 moves to 1.
    EXPECT_EQ(pharmacy.scalar(u"select NumElem from ListaArticu where IdLista = 1"_s).toInt(), 3);
    EXPECT_EQ(pharmacy.scalar(u"select Contador from Contadores where IdContador = 13"_s).toInt(),
              1);
    // The leading zero of a national code survives.
    EXPECT_EQ(items(1), (QStringList{u"012345"_s, u"578001"_s, u"578003"_s}));
    ASSERT_FALSE(messages->requests.empty());
    EXPECT_EQ(messages->requests.back().text, u"Se ha creado una nueva lista llamada \""_s + name +
                                                  u"\""_s + CR +
                                                  u"con los Artículos presentes en la Ventana."_s);

    session->setFilters({.inStock = true});
    // The same name again replaces list 1: it keeps its IdLista and now holds only the two
    // in-stock codes, the old items gone.
    ASSERT_TRUE(ArticleLists::CreateArticleList(name, session->query()));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
    EXPECT_EQ(pharmacy.scalar(u"select IdLista from ListaArticu"_s).toInt(), 1);
    EXPECT_EQ(items(1).size(), 2);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ItemListaArticu"_s).toInt(), 2);

    session->setFilters({.withMovement = true});
    // With no sales left, the movement filter leaves zero rows. An empty list is still created,
    // and only this new name moves the counter to 2.
    pharmacy.exec(u"delete from Lineaventa"_s);
    session->OpenDeclarationQuery();
    ASSERT_EQ(session->query().dataset().recordCount(), 0);
    ASSERT_TRUE(ArticleLists::CreateArticleList(u"vacía"_s, session->query()));
    EXPECT_EQ(
        pharmacy.scalar(u"select NumElem from ListaArticu where Descripcion = 'vacía'"_s).toInt(),
        0);
    EXPECT_EQ(pharmacy.scalar(u"select Contador from Contadores where IdContador = 13"_s).toInt(),
              2);
}

TEST_F(ReadySession, AFailedItemLeavesNothingOfTheNewListAndShowsWhy) {
    // The trigger aborts the insert of the third item, after the list row and earlier items were
    // already attempted.
    pharmacy.exec(
        u"CREATE TRIGGER boom BEFORE INSERT ON ItemListaArticu WHEN NEW.XItem_IdArticu = '578003' "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"_s);
    session->query().dataset().moveTo(2);
    EXPECT_FALSE(ArticleLists::CreateArticleList(u"rota"_s, session->query()));
    EXPECT_EQ(session->query().dataset().recNo(), 2);
    // No list and no item survive, so the list and its items are written in one transaction that
    // is rolled back as a whole.
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 0);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ItemListaArticu"_s).toInt(), 0);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Error"_s);
    EXPECT_TRUE(messages->requests[0].text.startsWith(
        u"Se ha producido un error al configurar la nueva lista."_s + CR + CR));
    EXPECT_TRUE(messages->requests[0].text.contains(u"disco lleno"_s));
}

TEST_F(ReadySession, ARowWithoutNationalCodeCreatesNoList) {
    // The query is reopened so that it sees the blanked national code of ZACTRAN; the refusal
    // message names that product.
    pharmacy.exec(u"update "_s + session->workTable() + u" set CodNal = '' where Cod = '3'"_s);
    session->OpenDeclarationQuery();
    EXPECT_FALSE(ArticleLists::CreateArticleList(u"sin código"_s, session->query()));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 0);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(messages->requests[0].text.contains(u"ZACTRAN"_s));
}

TEST_F(ReadySession, TheProposedListNameHoldsTheYearAndDate) {
    // The name is built from the session's year and today's date as dd/MM/yy.
    EXPECT_EQ(session->proposedListName(), u"***Antibióticos Veterinarios 2025 - "_s +
                                               QDate::currentDate().toString(u"dd/MM/yy"_s));
    EXPECT_TRUE(session->createArticleList(session->proposedListName()));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
}

// The failed replacement is rolled back whole: the old list keeps its id, name, count and items,
// and the counter stays at 1.
TEST_F(ReadySession, ReplacingAListKeepsTheOldOneWhenTheNewOneFails) {
    const QString name = u"Antibióticos"_s;
    ASSERT_TRUE(session->createArticleList(name));
    pharmacy.exec(
        u"CREATE TRIGGER boom BEFORE INSERT ON ItemListaArticu WHEN NEW.XItem_IdArticu = '578003' "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"_s);
    messages->requests.clear();
    EXPECT_FALSE(session->createArticleList(name));
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from ListaArticu"_s).toInt(), 1);
    EXPECT_EQ(pharmacy
                  .scalar(u"select NumElem from ListaArticu where "
                          "IdLista = 1 and Descripcion = 'Antibióticos'"_s)
                  .toInt(),
              3);
    EXPECT_EQ(items(1), (QStringList{u"012345"_s, u"578001"_s, u"578003"_s}));
    EXPECT_EQ(pharmacy.scalar(u"select Contador from Contadores where IdContador = 13"_s).toInt(),
              1);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(messages->requests[0].text.startsWith(
        u"Se ha producido un error al configurar la nueva lista."_s + CR + CR));
}

TEST_F(ReadySession, ListNamesAreStoredAsGivenAndReplacedByThatName) {
    const QString names[] = {
        u"dos\nlíneas"_s,
        u"retorno\r\nde carro"_s,
        u"antes\nGO\ndespués"_s,
        u"L'OVULO\n\n'GO'"_s,
    };
    // Each name is created twice, the second call replacing the first, so exactly four rows must
    // remain, in creation order and byte for byte as given.
    for (const QString& name : names) {
        ASSERT_TRUE(session->createArticleList(name)) << texts().join(u'\n').toStdString();
        ASSERT_TRUE(session->createArticleList(name)) << texts().join(u'\n').toStdString();
    }
    QStringList stored;
    QSqlQuery query(QSqlDatabase::database(u"fixture.pharmacy"_s));
    ASSERT_TRUE(query.exec(u"select Descripcion from ListaArticu order by IdLista"_s));
    while (query.next())
        stored << query.value(0).toString();
    EXPECT_EQ(stored, QStringList(std::begin(names), std::end(names)));
}

TEST_F(ReadySession, AFailedDropAtCloseIsReportedAndTheObjectsWaitForTheNextStart) {
    // Another program holds the whole database while the session closes.
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"locker"_s);
        locker.setDatabaseName(pharmacy.databasePath());
        ASSERT_TRUE(locker.open());
        QSqlQuery lock(locker);
        ASSERT_TRUE(lock.exec(u"BEGIN EXCLUSIVE"_s));
        // The exclusive lock makes the drops at close fail.
        session->close();
        lock.exec(u"ROLLBACK"_s);
        locker.close();
    }
    QSqlDatabase::removeDatabase(u"locker"_s);
    ASSERT_EQ(messages->requests.size(), 1u) << texts().join(u'\n').toStdString();
    EXPECT_EQ(messages->requests[0].title, u"Atención"_s);
    EXPECT_TRUE(messages->requests[0].text.contains(session->workTable()))
        << messages->requests[0].text.toStdString();
    // The engine's lock is told as the server tells a lock timeout.
    EXPECT_TRUE(messages->requests[0].text.contains(u"bloqueo"_s))
        << messages->requests[0].text.toStdString();
    EXPECT_TRUE(messages->requests[0].text.endsWith(
        u"Se eliminarán la próxima vez que se inicie el programa."_s));
    // The three work objects survive, and the registry under RERARAZ keeps one record naming the
    // work table so a later start can drop it.
    EXPECT_EQ(pharmacy.workObjectNames().size(), 3);
    const QList<WorkObjectRegistry::Record> kept =
        WorkObjectRegistry::forAlias(u"RERARAZ"_s).records();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].table, session->workTable());
}
