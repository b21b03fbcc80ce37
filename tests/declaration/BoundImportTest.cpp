/*
 * Checks that importing declaration list files gives the same work-table rows whether each line is
 * sent as SQL text or through compiled statements. SwitchedConnection wraps a SQLite connection to
 * the fixture file, either forwards or refuses prepare(), and records every text it executes or
 * selects. importFiles installs it as RERARAZ, runs ListImporter over three files, collects each
 * outcome, releases the alias, and reads every row back with each value's storage type. The test
 * compares the two runs, then checks the text run's rows against expected fragments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "declaration/DeclarationColumns.h"
#include "declaration/ListImporter.h"
#include "framework/db/Connection.h"
#include "framework/db/DatabaseSession.h"
#include "tests/declaration/AnsweredSession.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

// Inserts sent as text are recognised by a carriage return right after the opening "( " of their
// column list.
const QChar CR = QChar(13);

// The pharmacy file behind a connection that either offers compiled statements, as the embedded
// engine does, or refuses them, as the server's does, so that the import takes the path of the
// specified texts on the same engine. It keeps the texts it is sent.
class SwitchedConnection final : public fw::db::Connection {
public:
    // The inner connection is created here but not opened; importFiles opens it after handing
    // ownership to the database session.
    SwitchedConnection(const QString& path, bool binds) : m_binds(binds) {
        fw::db::ConnectionParameters parameters;
        parameters.driver = u"SQLITE"_s;
        parameters.databaseName = path;
        m_inner = fw::db::CreateConnection(u"switched"_s, parameters);
    }

    const fw::db::SqlDialect& dialect() const override { return m_inner->dialect(); }
    void open() override { m_inner->open(); }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    // Only text statements pass through here and land in sent. Statements from prepare() come
    // straight from the inner connection, so neither their text nor their runs are recorded.
    void execute(const QString& sql, const QVariantMap& parameters = {}) override {
        sent << sql;
        m_inner->execute(sql, parameters);
    }
    fw::db::Dataset select(const QString& sql, const QVariantMap& parameters = {}) override {
        sent << sql;
        return m_inner->select(sql, parameters);
    }
    // Returning nullptr is how the refusal is signalled, which sends the importer down the path of
    // specified texts.
    std::unique_ptr<fw::db::BoundStatement> prepare(const QString& sql) override {
        return m_binds ? m_inner->prepare(sql) : nullptr;
    }
    void beginTransaction() override { m_inner->beginTransaction(); }
    void commit() override { m_inner->commit(); }
    void rollback() override { m_inner->rollback(); }
    bool inTransaction() const override { return m_inner->inTransaction(); }

    QStringList sent;

private:
    std::unique_ptr<fw::db::Connection> m_inner;
    bool m_binds;
};

// What one import of the fixture's files left: each file's outcome, the rows of the work table
// with each value's storage type, the year, the titles and the messages shown.
struct ImportOutcome {
    // One entry for each file, in the order the files were imported.
    QList<bool> imported;
    QStringList rows;
    int year = 0;
    QStringList titles;
    QStringList messages;
    QStringList sent;
};

class BoundImport : public test::AnsweredSession {
protected:
    // The articles' descriptions hold accents, quotes, an apostrophe and a euro sign. primera.csv
    // has a year line, titles, a blank line, quoted fields, over-long values and an all-blank
    // line. tercera.csv has a data line before any titles, then a second title line that names
    // nombre twice in different case.
    void SetUp() override {
        AnsweredSession::SetUp();
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        pharmacy.addArticle(u"578002"_s, u"Señor Ñandú €"_s);
        pharmacy.addArticle(u"578003"_s, u"L'ÓVULO \"PLUS\""_s);
        const QString titles =
            u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;"
            "CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s;
        files << list(u"primera.csv"_s,
                      {u"$ANYO=2025"_s, titles,
                       u"1;2025;S;1 ESP;CLAMOXYL 500;LAB;578001;Comp;COMP;Blíster;20;PVC;50;"
                       "mg;QJ01"_s,
                       QString(), u"2;2025;S;2 ESP;\"COMILLAS\" 5;LAB \"X\";578001;;;;;;;;QJ02"_s,
                       u"3;2025;S;3 ESP;L'ÓVULO 5;Laboratorio d'Àvila;578003;Óvulo;OV;"
                       "Ninguno;1;Ñ;5;µg;QG01"_s,
                       u"4;2025;S;4 ESP;Señor 1;Lab €;578002;Comp;C;B;2;P;5;mg;QJ03"_s,
                       u"5;2025;S;5 ESP; CLAMOXYL;LAB;578001;a;b;c;d;e;f;g;h"_s,
                       u"6;2025;S;6 ESP;\"DOS;PUNTOS\";LAB;999999;a;b;c;d;e;f;g;h"_s,
                       u"1234567890;20255;SSSSSSS;12345678901;clamoxyl 9;LAB;5780019;a;b;c;"
                       "d;e;f;g;QJ01CA04QJ01CA04"_s,
                       u"  ;  ;  ;  ;  ;  ;  ;  ;  ;  ;  ;  ;  ;  ;  "_s});
        // The first data line is inserted before "sin campos" fails, so the whole file is rolled
        // back. That one insert is why the text run counts twelve inserts.
        files << list(u"rota.csv"_s,
                      {u"$ANYO=2026"_s, u"7;2026;S;7 ESP;ROTA;LAB;578001;a;b;c;d;e;f;g;h"_s,
                       u"sin campos"_s});
        files << list(u"tercera.csv"_s,
                      {u"8;2025;S;8 ESP;SIN TITULOS;LAB;578002;a;b;c;d;e;f;g;h"_s,
                       u"$TITCOL=NOMBRE;CODNAL;OTRA;nombre"_s, u"primero;578002;x;Señor ÚLTIMO"_s,
                       u"solo;578001;x;CLAMOXYL"_s});
    }

    ImportOutcome importFiles(bool binds, const QString& table) {
        // Cleared first, so each run reports only its own messages.
        messages->requests.clear();
        auto owned = std::make_unique<SwitchedConnection>(pharmacy.databasePath(), binds);
        // A reference is kept before ownership moves to the database session, so the sent texts
        // can still be read after the import.
        SwitchedConnection& connection = *owned;
        fw::db::DatabaseSession::instance().addDatabase(u"RERARAZ"_s, std::move(owned));
        connection.open();

        DeclarationColumns columns;
        ListImporter importer(columns, QString(), {});
        importer.setWorkTable(table);
        importer.CreateWorkTable();
        ImportOutcome outcome;
        for (const QString& file : std::as_const(files))
            outcome.imported << importer.ImportListFile(file);
        outcome.year = importer.year();
        outcome.titles = importer.columnTitles();
        for (const auto& request : messages->requests)
            outcome.messages << request.title + QLatin1Char('|') + request.text;
        outcome.sent = connection.sent;
        // The alias is released before the rows are read back through the fixture's own access to
        // the file.
        fw::db::DatabaseSession::instance().releaseDatabase(u"RERARAZ"_s);

        QString columnsRead;
        for (const char* name :
             {"IdVeterinario", "Cod", "Fec", "Declar", "NumDef", "Nombre", "Laboratorio", "CodNal",
              "ForFar", "AForFar", "Dispositivo", "Contenido", "Material", "Dosis", "Unidad", "ATC",
              "MatchKorvella"}) {
            // Each column becomes typeof(col) || ':' || ifnull(col, '') || '|'. A text value
            // CLAMOXYL 500 reads back as "text:CLAMOXYL 500|", and a NULL as "null:|". The
            // trailing '' in the statement closes the last ||.
            columnsRead +=
                u"typeof(%1) || ':' || ifnull(%1, '') || '|' || "_s.arg(QLatin1String(name));
        }
        // The count sets how many rows are read. The validity check shows a missing table instead
        // of a silent zero.
        const QVariant readBack = pharmacy.scalar(u"select count(*) from "_s + table);
        EXPECT_TRUE(readBack.isValid());
        const QString statement =
            u"select "_s + columnsRead + u"'' from "_s + table + u" order by IdVeterinario"_s;
        // scalar returns one value, so each row is fetched alone with limit 1 and an offset, in
        // IdVeterinario order.
        for (qlonglong row = 0; row < readBack.toLongLong(); ++row)
            outcome.rows
                << pharmacy.scalar(statement + u" limit 1 offset %1"_s.arg(row)).toString();
        return outcome;
    }

    QStringList files;
};

}  // namespace

// The same files through the specified texts and through compiled statements: the same rows with
// the same values and types, the same files imported or rolled back, the same messages.
TEST_F(BoundImport, BindingValuesGivesTheRowsOfTheSpecifiedTexts) {
    // Both runs use the same table name, so their rows can be compared one for one.
    const ImportOutcome texts = importFiles(false, u"Quorvial_Tmp1"_s);
    const ImportOutcome bound = importFiles(true, u"Quorvial_Tmp1"_s);

    // primera.csv gives 8 rows (its blank line is skipped) and tercera.csv gives 3, which makes
    // the 11 checked below.
    EXPECT_EQ(texts.imported, (QList<bool>{true, false, true}));
    EXPECT_EQ(bound.imported, texts.imported);
    ASSERT_EQ(texts.rows.size(), 11);
    EXPECT_EQ(bound.rows, texts.rows);
    EXPECT_EQ(bound.year, texts.year);
    EXPECT_EQ(bound.titles, texts.titles);
    EXPECT_EQ(bound.messages, texts.messages);

    // Each line's lookup and insert went as texts on one path and bound on the other.
    const auto inserts = [](const QStringList& sent) {
        return std::count_if(sent.cbegin(), sent.cend(), [](const QString& sql) {
            return sql.startsWith(u"Insert Into Quorvial_Tmp1( "_s + CR);
        });
    };
    EXPECT_EQ(inserts(texts.sent), 11 + 1);  // the rolled-back file's one line included
    // On the bound path no insert text reaches execute at all.
    EXPECT_EQ(inserts(bound.sent), 0);

    // Equal rows must also be the right ones.
    EXPECT_EQ(texts.year, 2025);
    EXPECT_TRUE(texts.messages.last().contains(u"'rota.csv'"_s));
    // What the fragments show: quotes and leading or padding blanks are kept. "DOS;PUNTOS" is
    // split at the semicolon despite its quotes. Over-long values are cut: 20255 is stored as 2025
    // and 12345678901 as 1234567890. In tercera.csv the later nombre column supplies Nombre, and
    // untitled columns become empty text, not NULL.
    const QStringList expectedParts = {
        u"text:CLAMOXYL 500|text:LAB|text:578001|"_s,
        u"text:\"COMILLAS\" 5|text:LAB \"X\"|text:578001|text:|"_s,
        u"text:L'ÓVULO 5|text:Laboratorio d'Àvila|text:578003|"_s,
        u"text:Señor 1|text:Lab €|text:578002|"_s,
        u"text: CLAMOXYL|"_s,
        u"text:\"DOS|text:PUNTOS\"|text:LAB|text:999999|"_s,
        u"|text:123456|text:2025|text:SSSSSS|text:1234567890|text:clamoxyl 9|"_s,
        u"text:  |text:  |"_s,
        u"text:SIN TITULOS|"_s,
        u"text:Señor ÚLTIMO|text:|text:578002|"_s,
        u"|text:|text:|text:|text:|text:CLAMOXYL|text:|text:578001|"_s,
    };
    // The last column, MatchKorvella. Rows 1 and 2 share code 578001, yet only row 1 reads Sí, so
    // the code alone does not decide it.
    const QStringList matches = {u"Sí"_s, u"No"_s, u"Sí"_s, u"Sí"_s, u"No"_s, u"No"_s,
                                 u"No"_s, u"No"_s, u"No"_s, u"Sí"_s, u"Sí"_s};
    // contains is used rather than equality because each fragment leaves out IdVeterinario and the
    // columns after it.
    for (qsizetype row = 0; row < expectedParts.size(); ++row) {
        EXPECT_TRUE(texts.rows[row].contains(expectedParts[row])) << texts.rows[row].toStdString();
        EXPECT_TRUE(texts.rows[row].endsWith(u"text:"_s + matches[row] + u"|"_s))
            << texts.rows[row].toStdString();
    }
}
