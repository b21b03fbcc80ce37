/*
 * Runs the program as a separate process in headless mode against a pharmacy fixture and checks
 * the report files it writes. SetUp builds a 150-row list file together with the matching
 * articles, sales and receipts. reportArguments puts the headless and list flags in front of each
 * test's options, and output places files inside the pharmacy folder. PDF, RTF, XLSX and DOCX
 * output is read back through external tools (pdftotext, pdfinfo, unrtf, Python with openpyxl or
 * python-docx); HTML is read directly or through htmlRows. The tests also fix the exit statuses: 0
 * when the files are written, 2 for a request the report cannot follow, and 3 when an output
 * cannot be made.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestNeeds.h"

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/declaration/ProgramRun.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/PythonScripts.h"

using namespace Qt::StringLiterals;

namespace {

// Header line of every list file written here. The field order of each data row must follow it.
// The layout test builds its shorter list from this same string with one entry removed.
const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;"
    "CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s;
constexpr int kProducts = 150;

// Starts the program that test::FindProgram returns for the name and waits up to 60 seconds. Only
// standard output is returned, decoded as UTF-8; standard error is dropped. If a tool produces
// nothing, the caller gets an empty string, and its checks then fail on missing text instead of
// here.
QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(test::FindProgram(program), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A pharmacy holding 150 of the list's products, made by two laboratories, each with sales
// and receipts in the year: enough rows for several pages and a group break.
class HeadlessReport : public ::testing::Test {
protected:
    // Product i gets list code i+1 and national code 600000+i. For example, i = 7 gives the row
    // "8;2025;S;8 ESP;PRODUCTO 007;Laboratorios Sur;600007;…", an article with 1007 units sold and
    // one receipt of 2.
    void SetUp() override {
        QStringList list{u"$ANYO=2025"_s, kTitles};
        for (int i = 0; i < kProducts; ++i) {
            const QString code = QString::number(600000 + i);
            // The name is padded to three digits, so PRODUCTO 000 to 149 sort the same way as text
            // and as numbers.
            const QString name = u"PRODUCTO %1"_s.arg(i, 3, 10, QChar(u'0'));
            // Even indices go to Norte and odd ones to Sur, 75 each. The grouping test relies on
            // this split to compute its subtotals.
            const QString maker = i % 2 == 0 ? u"Laboratorios Norte"_s : u"Laboratorios Sur"_s;
            // The first arg fills both %1 with the row number. The three-argument arg then fills
            // the remaining %2, %3 and %4 with name, maker and national code, in that order.
            list << u"%1;2025;S;%1 ESP;%2;%3;%4;Susp;SUS;Vial;100 ml;Vidrio;250;mg;QJ01CA04"_s
                        .arg(i + 1)
                        .arg(name, maker, code);
            pharmacy.addArticle(code, name);
            // Each sale falls in June and each receipt in March, so both fall inside the list's
            // year 2025 and count toward Salidas and Entradas.
            pharmacy.addSale(code, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 1000 + i);
            pharmacy.addReceipt(code, QDateTime(QDate(2025, 3, 1), QTime(9, 0)), 2, 0);
        }
        // The path is kept for reportArguments. Every run in these tests reads this list unless a
        // test writes its own.
        listFile = pharmacy.writeListFile(u"lista.csv"_s, list);
    }

    QString output(const QString& name) const { return QDir(pharmacy.folder()).filePath(name); }

    // Options come after the list, and the layout test depends on that order: options given after
    // --layout change the stored settings.
    QStringList reportArguments(const QStringList& options) const {
        return QStringList{u"--headless"_s, u"--list"_s, listFile} + options;
    }

    test::PharmacyFixture pharmacy;
    QString listFile;
};

// Sum of the year's sales: 1000 + ... + 1149, and of one laboratory's half.
constexpr int kSalesTotal = kProducts * 1000 + kProducts * (kProducts - 1) / 2;

}  // namespace

TEST_F(HeadlessReport, CompleteReportWritesTheSameFiguresToPdfHtmlRtfAndXlsx) {
    // Sums Entradas and salidas with different letter case, fixes the date, and writes all four
    // formats in one run. Every format must therefore come from the same report.
    const test::ProgramRun run = test::RunProgram(reportArguments(
        {u"--informe"_s, u"completo"_s, u"--suma"_s, u"Entradas"_s, u"--suma"_s, u"salidas"_s,
         u"--fecha"_s, u"31/12/2025"_s, u"--pdf"_s, output(u"d.pdf"_s), u"--html"_s,
         output(u"d.html"_s), u"--rtf"_s, output(u"d.rtf"_s), u"--xlsx"_s, output(u"d.xlsx"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // 150 × 2 received gives 300. Sold is 150 × 1000 + (0 + … + 149) = 150000 + 11175 = 161175,
    // shown in Spanish as "161.175". The line must read "Total...", then 300, then 161.175,
    // separated by spaces.
    const QString total = u"300 +%1"_s.arg(QLocale(QLocale::Spanish).toString(kSalesTotal));
    // 150 products: 1.000 to 1.149 sold, 2 received each.
    const QString totalLine = u"Total\\.\\.\\. +"_s + total;

    const QString pdf = toolOutput(u"pdftotext"_s, {u"-layout"_s, output(u"d.pdf"_s), u"-"_s});
    // pdftotext separates pages with form feeds. SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = pdf.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        // Every page, not only the first, must repeat the page number and the column headings.
        EXPECT_TRUE(pages[p].contains(u"Página nº: %1"_s.arg(p + 1))) << p;
        EXPECT_TRUE(pages[p].contains(u"Cod. Nacional"_s)) << p;
    }
    EXPECT_TRUE(pages[0].contains(u"Declaración 2025 de Antibióticos Veterinarios"_s));
    EXPECT_TRUE(pages[0].contains(u"Fecha: 31/12/2025"_s));
    // Each national code must appear exactly once across all pages. A row repeated or lost at a
    // page break fails this check. Six-digit codes from 600000 to 600149 cannot contain one
    // another.
    for (int i = 0; i < kProducts; ++i)
        EXPECT_EQ(pdf.count(QString::number(600000 + i)), 1) << i;
    EXPECT_TRUE(pdf.contains(QRegularExpression(totalLine))) << pages.last().toStdString();

    QFile html(output(u"d.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(htmlText.contains(u"Total..."_s));
    EXPECT_TRUE(htmlText.contains(QLocale(QLocale::Spanish).toString(kSalesTotal)));

    const QString rtf = toolOutput(u"unrtf"_s, {u"--text"_s, output(u"d.rtf"_s)});
    EXPECT_TRUE(rtf.contains(u"Total..."_s));
    EXPECT_TRUE(rtf.contains(QLocale(QLocale::Spanish).toString(kSalesTotal)));

    // Without python3 and openpyxl the XLSX check cannot run. QUORVIAL_MISSING handles that case;
    // what it does is defined in TestNeeds.h.
    const QString interpreter = test::PythonWith(u"openpyxl"_s);
    if (interpreter.isEmpty())
        QUORVIAL_MISSING("python3 with openpyxl");
    // The script keeps the rows whose first cell is "Total..." and prints the last two cells of
    // the last such row as a Python tuple.
    const QString cells = toolOutput(
        interpreter, {u"-c"_s,
                      u"import openpyxl,sys\n"
                      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                      "rows=[r for r in ws.iter_rows(values_only=True) if r and r[0]=='Total...']\n"
                      "print(repr(rows[-1][-2:]))"_s,
                      output(u"d.xlsx"_s)});
    // The spreadsheet holds numbers, not Spanish-formatted text, so the sold total appears as
    // 161175 without a thousands dot.
    EXPECT_EQ(cells.trimmed(), u"(300, %1)"_s.arg(kSalesTotal));
}

TEST_F(HeadlessReport, OrderedAndGroupedByLaboratoryPrintsASubtotalPerLaboratory) {
    // The sort option is "Laboratorio" while the group option is the list header "LABORATORIO".
    // The two still name the same column. --fecha "*" removes the date line.
    const test::ProgramRun run = test::RunProgram(reportArguments(
        {u"--informe"_s, u"abreviado"_s, u"--ordenar"_s, u"Laboratorio"_s, u"--agrupar"_s,
         u"LABORATORIO"_s, u"--suma"_s, u"Salidas"_s, u"--titulo"_s, u"Declaración anual"_s,
         u"--fecha"_s, u"*"_s, u"--html"_s, output(u"g.html"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile html(output(u"g.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains(u"Declaración anual"_s));
    EXPECT_FALSE(text.contains(u"Fecha:"_s));
    // Two subtotals, one per laboratory, because each laboratory's rows are contiguous after
    // sorting.
    EXPECT_EQ(text.count(u"Subtotal..."_s), 2);
    // The northern laboratory's products are the even ones.
    int north = 0;
    // Even indices 0 to 148: 75 × 1000 + 2 × (0 + … + 74) = 75000 + 5550 = 80550 for Norte. That
    // leaves 161175 − 80550 = 80625 for Sur.
    for (int i = 0; i < kProducts; i += 2)
        north += 1000 + i;
    EXPECT_TRUE(text.contains(QLocale(QLocale::Spanish).toString(north)));
    EXPECT_TRUE(text.contains(QLocale(QLocale::Spanish).toString(kSalesTotal - north)));
    // All northern rows come before the first subtotal.
    const qsizetype firstSubtotal = text.indexOf(u"Subtotal..."_s);
    // The last Norte cell must come before the first subtotal and the first Sur cell after it.
    // This proves the subtotal falls at the group break.
    EXPECT_LT(text.lastIndexOf(u"Laboratorios Norte"_s), firstSubtotal);
    EXPECT_GT(text.indexOf(u"Laboratorios Sur"_s), firstSubtotal);
}

TEST_F(HeadlessReport, RequestsTheReportCannotFollowEndWithStatusTwoAndTheirMessage) {
    struct Case {
        QStringList options;
        QString message;
    };
    const QString pdf = output(u"no.pdf"_s);
    // Each case pairs options with the message the run must print. Every case asks for the same
    // no.pdf, so the file must never appear.
    const Case cases[] = {
        {{u"--informe"_s, u"completo"_s, u"--suma"_s, u"Precio"_s, u"--pdf"_s, pdf},
         u"El informe no tiene la columna «Precio»."_s},
        {{u"--informe"_s, u"completo"_s, u"--suma"_s, u"Descripción"_s, u"--pdf"_s, pdf},
         u"La columna «Descripción» no es numérica: no admite --suma."_s},
        {{u"--informe"_s, u"abreviado"_s, u"--agrupar"_s, u"Laboratorio"_s, u"--pdf"_s, pdf},
         u"Sólo se puede agrupar por la columna por la que se ordena (--ordenar), y "
         "«Laboratorio» no lo es."_s},
        {{u"--informe"_s, u"abreviado"_s, u"--ordenar"_s, u"Nada"_s, u"--pdf"_s, pdf},
         u"No se puede ordenar la declaración por «Nada»."_s},
        {{u"--informe"_s, u"otro"_s, u"--pdf"_s, pdf},
         u"El informe ha de ser abreviado o completo."_s},
        {{u"--informe"_s, u"completo"_s}, u"Indique dónde escribir el informe"_s},
        {{u"--pdf"_s, pdf}, u"Las opciones del informe sólo valen con --informe"_s},
        {{u"--informe"_s, u"completo"_s, u"--suma"_s}, u"Falta el valor después de --suma."_s},
    };
    // A file left behind by one case would also fail every later case in the loop.
    for (const Case& c : cases) {
        const test::ProgramRun run = test::RunProgram(reportArguments(c.options));
        EXPECT_EQ(run.exitCode, 2) << c.options.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << c.options.join(u' ').toStdString() << "\n"
                                                    << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(HeadlessReport, AnUnwritableOutputEndsWithStatusThreeAndLeavesNoFile) {
    // The folder "falta" does not exist, so the PDF cannot be created, while the HTML next to it
    // can.
    const QString pdf = output(u"falta/d.pdf"_s);
    const test::ProgramRun run = test::RunProgram(reportArguments(
        {u"--informe"_s, u"abreviado"_s, u"--pdf"_s, pdf, u"--html"_s, output(u"bien.html"_s)}));
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(u"falta"_s)) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // The HTML is still written even though the run ends with status 3. The pharmacy is left with
    // no work objects either.
    EXPECT_TRUE(QFile::exists(output(u"bien.html"_s)));
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(HeadlessReport, HorizontalPrintsTheShortReportOnLandscapePages) {
    const test::ProgramRun run = test::RunProgram(reportArguments(
        {u"--informe"_s, u"abreviado"_s, u"--horizontal"_s, u"--pdf"_s, output(u"h.pdf"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString info = toolOutput(u"pdfinfo"_s, {output(u"h.pdf"_s)});
    // pdfinfo reports "Page size: W x H" in points. Landscape means the first number is larger
    // than the second.
    const QRegularExpressionMatch size =
        QRegularExpression(u"Page size: +([0-9.]+) x ([0-9.]+)"_s).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QString text = toolOutput(u"pdftotext"_s, {u"-layout"_s, output(u"h.pdf"_s), u"-"_s});
    // The abbreviated report's headings must lie on a single line of the landscape page.
    EXPECT_TRUE(text.contains(QRegularExpression(
        u"Descripción +Cod. Nacional +Forma Farmac. +Laboratorio +Entradas +Salidas"_s)))
        << text.left(2000).toStdString();
}

TEST_F(HeadlessReport, ALayoutStoredFromTheCommandLineRunsAgainWithItsSettings) {
    // Stores a layout named Anual with the destinations word+excel and writes no file. Every
    // setting given here must reach the configuration tables.
    test::ProgramRun run = test::RunProgram(
        reportArguments({u"--informe"_s, u"completo"_s, u"--suma"_s, u"Salidas"_s, u"--titulo"_s,
                         u"Anual"_s, u"--fecha"_s, u"31/12/2025"_s, u"--horizontal"_s,
                         u"--guardar-layout"_s, u"Anual"_s, u"--destino"_s, u"word+excel"_s}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Descripcion gets the destinations appended. The manual title flag M is followed by Anual,
    // and the manual date flag M by the date. The --horizontal choice is stored as H.
    EXPECT_EQ(pharmacy
                  .scalar(u"select Descripcion || '|' || TituloManual || Titulo || '|' || "
                          "FechaManual || Fecha || '|' || Orientacion from CONFIGURACION"_s)
                  .toString(),
              u"Anual ( Word + Excel )\\0|MAnual|M31/12/2025|H"_s);
    EXPECT_EQ(
        pharmacy.scalar(u"select Total from DETCONFIGURACION where Title = 'Salidas'"_s).toString(),
        u"SUM"_s);

    // The layout must load both by the name it was given and by the stored description that
    // carries the destination suffix.
    for (const QString& name : {u"Anual"_s, u"Anual ( Word + Excel )"_s}) {
        run = test::RunProgram(
            reportArguments({u"--informe"_s, u"completo"_s, u"--layout"_s, name, u"--html"_s,
                             output(u"l.html"_s), u"--pdf"_s, output(u"l.pdf"_s)}));
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QFile html(output(u"l.html"_s));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(html.readAll());
        EXPECT_TRUE(text.contains(u"Anual"_s));
        EXPECT_TRUE(text.contains(u"Fecha: 31/12/2025"_s));
        EXPECT_TRUE(text.contains(QLocale(QLocale::Spanish).toString(kSalesTotal)));
        const QString info = toolOutput(u"pdfinfo"_s, {output(u"l.pdf"_s)});
        // Landscape is accepted as pdfinfo's word or as either rounding of A4 turned on its side.
        EXPECT_TRUE(info.contains(u"landscape"_s) || info.contains(u"842 x 595"_s) ||
                    info.contains(u"841.89 x 595.276"_s))
            << info.toStdString();
    }

    // Options after the layout change its settings.
    run =
        test::RunProgram(reportArguments({u"--informe"_s, u"completo"_s, u"--layout"_s, u"Anual"_s,
                                          u"--fecha"_s, u"*"_s, u"--html"_s, output(u"m.html"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile html(output(u"m.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(html.readAll()).contains(u"Fecha:"_s));

    // Asking for an unknown layout is a request error, status 2, like the other requests the
    // report cannot follow.
    run = test::RunProgram(
        reportArguments({u"--layout"_s, u"Mensual"_s, u"--html"_s, output(u"n.html"_s)}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(u"No hay ningún informe guardado con el nombre «Mensual»."_s))
        << run.errors.toStdString();
}

TEST_F(HeadlessReport, DocxHoldsTheGroupedReportAsOneTableInTheChosenFormat) {
    const QString reader = test::PythonWith(u"docx"_s);
    // Without python-docx the DOCX check cannot run, so QUORVIAL_MISSING is called as in the XLSX
    // case.
    if (reader.isEmpty())
        QUORVIAL_MISSING("python-docx");
    // The table format is given as "lista 2" but must be stored under the Word style name "Lista
    // 2".
    const test::ProgramRun run = test::RunProgram(
        reportArguments({u"--informe"_s, u"abreviado"_s, u"--ordenar"_s, u"Laboratorio"_s,
                         u"--agrupar"_s, u"LABORATORIO"_s, u"--suma"_s, u"Salidas"_s,
                         u"--formato-tabla"_s, u"lista 2"_s, u"--docx"_s, output(u"g.docx"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject document = test::RunPython(reader, R"(
import json, sys, docx
table = docx.Document(sys.argv[1]).tables[0]
print(json.dumps({'style': table.style.name,
                  'rows': [[c.text for c in r.cells] for r in table.rows]}))
)",
                                                 {output(u"g.docx"_s)})
                                     .object();
    EXPECT_EQ(document[u"style"_s].toString(), u"Lista 2"_s);
    const QJsonArray rows = document[u"rows"_s].toArray();
    // The headings, a row per product, a subtotal per laboratory and the total.
    ASSERT_EQ(rows.size(), 1 + kProducts + 2 + 1);
    int subtotals = 0;
    for (const QJsonValue& row : rows)
        subtotals += row.toArray().contains(QJsonValue(u"Subtotal..."_s)) ? 1 : 0;
    EXPECT_EQ(subtotals, 2);
    EXPECT_EQ(rows.last().toArray().first().toString(), u"Total..."_s);
}

TEST_F(HeadlessReport, OfficeExportsThatCannotBeMadeEndWithTheirMessage) {
    // why labels the failure message. Each case has its own exit code: 2 for an unknown table
    // format, 3 when no office instance can be made.
    const struct {
        const char* why;
        QStringList options;
        int exitCode;
        QString message;
    } cases[] = {
        {"unknown Word format",
         {u"--docx"_s, output(u"x.docx"_s), u"--formato-tabla"_s, u"Barroco"_s},
         2,
         u"No hay ningún formato de tabla de Word llamado «Barroco»."_s},
        {"Writer without LibreOffice",
         {u"--odt"_s, output(u"x.odt"_s)},
         3,
         u"Ocurrió un error al tratar de crear una instancia TOleOOWriter. Puede que OpenOffice "
         "no esté instalado en la máquina local."_s},
        {"Calc without LibreOffice",
         {u"--ods"_s, output(u"x.ods"_s)},
         3,
         u"Ocurrió un error al tratar de crear la instancia de TOleOOCalc. Puede que OpenOffice "
         "no esté instalado en la máquina local."_s},
    };
    // No office program to start, and no office answering on the pipe.
    qputenv("QUORVIAL_LIBREOFFICE_SOFFICE", "/nonexistent/soffice");
    // The environment variables name a program path that does not exist and a pipe nothing listens
    // on. Writer and Calc output therefore fail without starting or reaching any installed office.
    qputenv("QUORVIAL_LIBREOFFICE_PIPE", "quorvial_tests_no_office");
    for (const auto& c : cases) {
        const test::ProgramRun run = test::RunProgram(
            reportArguments(QStringList{u"--informe"_s, u"completo"_s} + c.options));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.why;
        EXPECT_TRUE(run.errors.contains(c.message)) << c.why << run.errors.toStdString();
    }
    // No failed export may leave a partial x.docx, x.odt or x.ods behind.
    EXPECT_TRUE(QDir(pharmacy.folder()).entryList({u"x.*"_s}).isEmpty());
    // The loop only uses EXPECT, so these lines always run and the variables do not reach later
    // tests.
    qunsetenv("QUORVIAL_LIBREOFFICE_SOFFICE");
    qunsetenv("QUORVIAL_LIBREOFFICE_PIPE");
}

TEST_F(HeadlessReport, AnEmptyReportWithTotalsPrintsOnePageOfHeadingsAndZeroTotals) {
    // The search finds no product: the quantities are still numbers, summed to zero.
    const test::ProgramRun run = test::RunProgram(
        reportArguments({u"--buscar"_s, u"Nombre=ZZZ"_s, u"--informe"_s, u"completo"_s, u"--suma"_s,
                         u"Entradas"_s, u"--suma"_s, u"Salidas"_s, u"--pdf"_s,
                         output(u"vacio.pdf"_s), u"--html"_s, output(u"vacio.html"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString pdf = toolOutput(u"pdftotext"_s, {u"-layout"_s, output(u"vacio.pdf"_s), u"-"_s});
    const QStringList pages = pdf.split(QChar(u'\f'), Qt::SkipEmptyParts);
    // With no rows, the report still prints exactly one page with headings and totals.
    ASSERT_EQ(pages.size(), 1) << pdf.toStdString();
    for (const QString& heading : {u"Cod. Nacional"_s, u"Descripción"_s, u"Total..."_s})
        EXPECT_TRUE(pages[0].contains(heading)) << heading.toStdString();
    // The search drops every product, so no national code from the list appears.
    EXPECT_FALSE(pdf.contains(u"600000"_s));

    QFile html(output(u"vacio.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    // The column heading Entradas must still appear, even though no product row is printed.
    EXPECT_TRUE(text.contains(u">Entradas<"_s)) << text.toStdString();
    // The total line ends with the two sums, received and sold.
    EXPECT_TRUE(text.contains(QRegularExpression(
        u"Total\\.\\.\\..*<u>0</u></b></td><td class=\"right\"><b><u>0</u></b></td></tr>"_s)))
        << text.toStdString();
}

namespace {

// The rows of the report's HTML table, each as its cells' texts without markup.
std::vector<QStringList> htmlRows(const QString& path) {
    // A file that cannot be opened yields no rows, so a size check on the result fails.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // Each row must open and close on one line, since . here does not match a newline. Matching is
    // non-greedy, so consecutive rows stay separate.
    static const QRegularExpression row(u"<tr[^>]*>(.*?)</tr>"_s);
    static const QRegularExpression cell(u"<t[hd][^>]*>(.*?)</t[hd]>"_s);
    static const QRegularExpression markup(u"<[^>]*>"_s);
    std::vector<QStringList> rows;
    for (const QRegularExpressionMatch& line : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& value : cell.globalMatch(line.captured(1)))
            cells << value.captured(1).remove(markup);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace

// A layout stored while the list had a DISPOSITIVO column, run on a list without it.
TEST_F(HeadlessReport, AStoredLayoutFitsItsColumnsToTheGridByTitle) {
    test::ProgramRun run =
        test::RunProgram(reportArguments({u"--informe"_s, u"completo"_s, u"--suma"_s, u"Salidas"_s,
                                          u"--guardar-layout"_s, u"Anual"_s}));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A sum stored on a text column, as another program may have left it.
    pharmacy.exec(u"update DETCONFIGURACION set Total = 'SUM' where Title = 'Laboratorio'"_s);

    // The short list drops the DISPOSITIVO header and, in each row, the Vial field that sat under
    // it. That leaves 14 fields.
    QStringList list{u"$ANYO=2025"_s, QString(kTitles).remove(u"DISPOSITIVO;"_s)};
    for (int i = 0; i < 3; ++i) {
        list << u"%1;2025;S;%1 ESP;PRODUCTO %2;Laboratorios Norte;%3;Susp;SUS;100 ml;Vidrio;"
                "250;mg;QJ01CA04"_s.arg(i + 1)
                    .arg(i, 3, 10, QChar(u'0'))
                    .arg(600000 + i);
    }
    const QString shortList = pharmacy.writeListFile(u"sin-dispositivo.csv"_s, list);
    // Every run on the short list loads the layout stored above. Extra options come after it.
    const auto runOnShortList = [&](const QStringList& options) {
        return test::RunProgram(QStringList{u"--headless"_s, u"--list"_s, shortList, u"--informe"_s,
                                            u"completo"_s, u"--layout"_s, u"Anual"_s} +
                                options);
    };

    run = runOnShortList({u"--html"_s, output(u"corto.html"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::vector<QStringList> rows = htmlRows(output(u"corto.html"_s));
    // The heading row, three product rows and the total row.
    ASSERT_EQ(rows.size(), 1u + 3u + 1u);
    const QStringList& headings = rows.front();
    EXPECT_FALSE(headings.contains(u"Dispositivo"_s));
    const qsizetype received = headings.indexOf(u"Entradas"_s);
    const qsizetype sold = headings.indexOf(u"Salidas"_s);
    const qsizetype maker = headings.indexOf(u"Laboratorio"_s);
    // Columns are found by heading text, because dropping Dispositivo shifts every column after
    // it.
    ASSERT_GE(received, 0) << headings.join(u'|').toStdString();
    ASSERT_GE(sold, 0) << headings.join(u'|').toStdString();
    ASSERT_GE(maker, 0) << headings.join(u'|').toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[size_t(i) + 1].value(received), u"2"_s);
        // Products 0 to 2 sold 1000, 1001 and 1002, shown as "1.000" to "1.002".
        EXPECT_EQ(rows[size_t(i) + 1].value(sold), u"1.00%1"_s.arg(i));
        EXPECT_EQ(rows[size_t(i) + 1].value(maker), u"Laboratorios Norte"_s);
    }
    // The stored sum of Salidas holds; the one on the text column is left out.
    EXPECT_EQ(rows.back().value(sold), u"3.003"_s);
    // The stored sum on Laboratorio is left out, so the total row's cell there is empty.
    EXPECT_EQ(rows.back().value(maker), QString());

    // A total on a column the report lacks: the message of a run without a layout.
    run = runOnShortList({u"--suma"_s, u"Dispositivo"_s, u"--html"_s, output(u"x.html"_s)});
    // The same status 2 and message as the run without a layout. No HTML file and no work objects
    // may be left.
    EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(u"El informe no tiene la columna «Dispositivo»."_s))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(output(u"x.html"_s)));
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

// Links another user planted in a shared sticky folder, one per output the program writes
// itself: none is followed, each ends with its message, and the files they point at stay.
TEST_F(HeadlessReport, OutputsDoNotFollowALinkAnotherUserPlantedInASharedFolder) {
    // Making a link owned by another user needs root and a nobody account. Under CI=true the run
    // fails instead of skipping, so the check cannot go silently untested.
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            FAIL() << "CI runs as root, so that a link can belong to another user";
        GTEST_SKIP() << "only root can make a link of another user";
    }
    const QString shared = output(u"compartida"_s);
    const QString kept = output(u"ajena"_s);
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(kept));
    // Mode 01777 sets the sticky bit on a folder everyone can write, like a shared temporary
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    QStringList options{u"--informe"_s, u"abreviado"_s};
    QStringList links;
    // For each format, a file holding "de otro" is made in kept, and a link to it in shared
    // carries the output name. The link's owner is then changed to nobody.
    for (const QString& format : {u"csv"_s, u"pdf"_s, u"html"_s, u"rtf"_s, u"xlsx"_s, u"docx"_s}) {
        const QString victim = kept + u"/importante."_s + format;
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("de otro") == 7);
        file.close();
        const QString link = shared + u"/declaracion."_s + format;
        ASSERT_EQ(
            ::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()),
            0);
        // lchown changes the owner of the link itself, not of its target. Passing gid_t(-1) leaves
        // the group unchanged.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), nobody->pw_uid, gid_t(-1)), 0);
        options << u"--"_s + format << link;
        links << link;
    }
    const test::ProgramRun run = test::RunProgram(reportArguments(options));
    // Status 3, and each of the six links must be named in its own message.
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    for (const QString& link : links)
        EXPECT_TRUE(run.errors.contains(u"\"%1\": es un enlace de otro usuario"_s.arg(link)))
            << link.toStdString() << run.errors.toStdString();
    // Every target still holds its seven bytes, so no output was written through a link.
    for (const QFileInfo& victim : QDir(kept).entryInfoList(QDir::Files))
        EXPECT_EQ(test::ReadText(victim.filePath()), u"de otro"_s)
            << victim.fileName().toStdString();
    // Exactly the six links remain in shared. No other file was created beside them.
    EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 6);
}
