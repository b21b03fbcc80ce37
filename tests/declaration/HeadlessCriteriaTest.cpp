/*
 * Runs the program against a list of three products and checks that the --buscar, --rango and
 * --rango-excluir criteria narrow the rows the same way whether the result goes to a CSV file, to
 * an HTML report with an article list, or to the opened window. Each run uses the fixture's
 * database and list file and writes to the one path held in csv, which codes() reads back.
 * Criteria that cannot be applied must end the run with status 2, an error on standard error and
 * no CSV. Three of the four tests also check that the fixture reports no work objects left
 * afterwards.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include "tests/declaration/ProgramRun.h"
#include "tests/support/PharmacyFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Three listed products: one sold 1,234 times, one never sold, one sold 5 times.
class HeadlessCriteria : public ::testing::Test {
protected:
    void SetUp() override {
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        pharmacy.addSale(u"578001"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 1234);
        pharmacy.addArticle(u"578010"_s, u"ÑOVACILINA"_s);
        pharmacy.addSale(u"578010"_s, QDateTime(QDate(2025, 7, 1), QTime(10, 0)), 5);
        listFile = pharmacy.writeListFile(
            u"lista.csv"_s,
            {u"$ANYO=2025"_s,
             u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;"
             "DISPOSITIVO;CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s,
             u"1;2025;S;1 ESP;CLAMOXYL 250 INY;LAB;578001;Susp;SUS;Vial;100 ml;Vidrio;250;mg;Q"_s,
             u"2;2025;S;2 ESP;ZACTRAN 150;LAB;578009;Sol;SOL;Vial;50 ml;Vidrio;150;mg;Q"_s,
             u"3;2025;S;3 ESP;ÑOVACILINA 20;LAB;578010;Sol;SOL;Vial;50 ml;Vidrio;20;mg;Q"_s});
        csv = QDir(pharmacy.folder()).filePath(u"salida.csv"_s);
    }

    // The codes of the rows written, in code order.
    QStringList codes() const {
        QStringList found;
        // Piece 0 is the header, so the loop starts at 1, and the empty piece after the final CRLF
        // is skipped; sorting makes the result independent of the order the program writes rows
        // in.
        const QStringList lines = test::ReadText(csv).split(u"\r\n"_s);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                found << lines[i].section(u';', 0, 0);
        }
        found.sort();
        return found;
    }

    test::PharmacyFixture pharmacy;
    QString listFile;
    QString csv;
};

}  // namespace

TEST_F(HeadlessCriteria, TheCriteriaNarrowTheRowsAsTheGridsSearchDoes) {
    struct Case {
        const char* name;
        QStringList criteria;
        QStringList codes;
    };
    // Traced through the fixture: only ÑOVACILINA contains "cil"; "nombre" names the column by its
    // field name and ñ matches Ñ; only CLAMOXYL's 1,234 sales fall in 1000..2000, and excluding
    // that range keeps ÑOVACILINA's 5 but not the unsold ZACTRAN. In the combined case CLAMOXYL
    // contains "a" but misses 1..10, leaving code 3; in the last case xyz matches nothing, and the
    // expected code 3 shows that criterion is dropped rather than emptying the result.
    const Case cases[] = {
        {"contains", {u"--buscar"_s, u"Descripción=*cil"_s}, {u"3"_s}},
        {"field name, ñ finds Ñ", {u"--buscar"_s, u"nombre=ñ"_s}, {u"3"_s}},
        {"excluded", {u"--buscar"_s, u"descripción=-z"_s}, {u"1"_s, u"3"_s}},
        {"one or the other", {u"--buscar"_s, u"Cod. Nacional=578009;578010"_s}, {u"2"_s, u"3"_s}},
        {"range", {u"--rango"_s, u"Salidas=1000..2000"_s}, {u"1"_s}},
        {"excluded range", {u"--rango-excluir"_s, u"Salidas=1000..2000"_s}, {u"3"_s}},
        {"combined",
         {u"--buscar"_s, u"Descripción=*a"_s, u"--rango"_s, u"Salidas=1..10"_s},
         {u"3"_s}},
        {"an empty result is left out",
         {u"--buscar"_s, u"Descripción=xyz"_s, u"--rango"_s, u"Salidas=1..10"_s},
         {u"3"_s}},
    };
    for (const Case& c : cases) {
        // Removing the CSV first keeps a file from an earlier case from passing for this one.
        QFile::remove(csv);
        const test::ProgramRun run = test::RunProgram(
            QStringList{u"--headless"_s, u"--list"_s, listFile, u"--csv"_s, csv} + c.criteria);
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.errors.toStdString();
        EXPECT_EQ(codes(), c.codes) << c.name;
    }
    // Checked once, after every case has run.
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

// The search keeps only code 1, so the HTML report must name CLAMOXYL and not ZACTRAN, and the
// article list created as Clamoxyl must count one element.
TEST_F(HeadlessCriteria, TheReportAndTheArticleListHoldOnlyTheRowsFound) {
    const QString html = QDir(pharmacy.folder()).filePath(u"informe.html"_s);
    const test::ProgramRun run = test::RunProgram(
        {u"--headless"_s, u"--list"_s, listFile, u"--buscar"_s, u"Descripción=clam"_s,
         u"--crear-lista"_s, u"Clamoxyl"_s, u"--informe"_s, u"abreviado"_s, u"--html"_s, html});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString report = test::ReadText(html);
    EXPECT_TRUE(report.contains(u"CLAMOXYL 250 INY"_s));
    EXPECT_FALSE(report.contains(u"ZACTRAN"_s));
    EXPECT_EQ(pharmacy.scalar(u"select NumElem from ListaArticu where Descripcion = 'Clamoxyl'"_s)
                  .toInt(),
              1);
}

TEST_F(HeadlessCriteria, TheWindowOpensOnTheRowsTheCriteriaLeave) {
    const QString all = QDir(pharmacy.folder()).filePath(u"todas.png"_s);
    const QString found = QDir(pharmacy.folder()).filePath(u"halladas.png"_s);
    // Without --headless the window opens and --screenshot saves it; with and without the search
    // the images must have the same size but differ in content.
    const test::ProgramRun unfiltered =
        test::RunProgram({u"--list"_s, listFile, u"--screenshot"_s, all});
    const test::ProgramRun filtered = test::RunProgram(
        {u"--list"_s, listFile, u"--buscar"_s, u"Descripción=clam"_s, u"--screenshot"_s, found});
    ASSERT_EQ(unfiltered.exitCode, 0) << unfiltered.errors.toStdString();
    ASSERT_EQ(filtered.exitCode, 0) << filtered.errors.toStdString();
    const QImage allRows(all);
    const QImage foundRows(found);
    ASSERT_FALSE(foundRows.isNull());
    EXPECT_EQ(foundRows.size(), allRows.size());
    EXPECT_NE(foundRows, allRows);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(HeadlessCriteria, CriteriaThatCannotBeUsedEndWithStatusTwo) {
    struct Case {
        QStringList arguments;
        QString message;
    };
    // The 33 letters exceed the 32-character limit by one; the last two cases fail on the shape of
    // the argument rather than on the column, and their messages have no Error: prefix.
    const Case cases[] = {
        {{u"--headless"_s, u"--rango"_s, u"Salidas=abc..5"_s},
         u"Error: El valor \"abc\" de la columna Salidas no es un número."_s},
        {{u"--headless"_s, u"--rango"_s, u"Salidas=10..5"_s},
         u"Error: El rango de la columna Salidas termina antes de empezar."_s},
        {{u"--headless"_s, u"--rango"_s, u"Salidas=1,5..5"_s},
         u"Error: La columna Salidas sólo admite números enteros: \"1,5\"."_s},
        {{u"--headless"_s, u"--rango"_s, u"Descripción=1..2"_s},
         u"Error: La columna Descripción no es de números, fechas ni horas: su criterio se da "
         "con --buscar."_s},
        {{u"--headless"_s, u"--buscar"_s, u"Salidas=12"_s},
         u"Error: La columna Salidas no es de texto: su criterio se da con --rango o "
         "--rango-excluir."_s},
        {{u"--headless"_s, u"--buscar"_s, u"Descripción="_s + QString(33, u'a')},
         u"Error: El texto a buscar en la columna Descripción ha de tener de 1 a 32 caracteres."_s},
        {{u"--headless"_s, u"--buscar"_s, u"Marca=x"_s},
         u"Error: La declaración no tiene ninguna columna Marca."_s},
        {{u"--headless"_s, u"--buscar"_s, u"Descripción"_s},
         u"La opción --buscar espera COLUMNA=TEXTO."_s},
        {{u"--headless"_s, u"--rango-excluir"_s, u"Salidas=5"_s},
         u"La opción --rango-excluir espera COLUMNA=DESDE..HASTA."_s},
    };
    for (const Case& c : cases) {
        QFile::remove(csv);
        // --csv is added only to headless runs; every case here is headless, so each run gets a
        // CSV path that must still not exist afterwards.
        QStringList arguments = QStringList{u"--list"_s, listFile} + c.arguments;
        if (arguments.contains(u"--headless"_s))
            arguments << u"--csv"_s << csv;
        const test::ProgramRun run = test::RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << c.message.toStdString() << "\n"
                                                    << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(csv));
    }
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}
