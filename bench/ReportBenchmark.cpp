// The complete declaration report of a 5,000-product list: to PDF, .xlsx, .docx and .odt,
// in-process and as a whole headless run of the program, beside LibreOffice converting the
// headless CSV of the same rows; the peak memory of the headless run with and without the report;
// and the pages per second of a report of 5,000 and 50,000 generated rows without a database. The
// things compared run in turns in every round and each figure is the median of the rounds (the
// machine may be shared).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "declaration/DeclarationColumns.h"
#include "declaration/DeclarationSession.h"
#include "declaration/HeadlessReport.h"
#include "declaration/QuorvialApplication.h"
#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/TOleOOWriter.h"
#include "framework/report/PdfReportWriter.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/TSpeedQuickReport.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

// Rounds for the per-format comparison. An odd count gives median a single middle value.
constexpr int kRounds = 5;
constexpr int kSyntheticRounds = 3;
constexpr int kMemoryRounds = 3;
constexpr int kWriterRounds = 3;
// The Writer export is compared on this many rows.
constexpr int kWriterRows = 500;
constexpr int kListLines = 5000;

// The vector is taken by value, so sorting it leaves the caller's copy untouched. For an even
// count the two middle values are averaged: {1, 2, 4, 9} gives 3. An empty vector gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The page count pdfinfo reads from the file; -1 when it cannot tell.
int pdfPages(const QString& path) {
    // Without pdfinfo on the PATH, every page count printed is -1.
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        return -1;
    QProcess process;
    process.start(pdfinfo, {path});
    process.waitForFinished(-1);
    // With MultilineOption, "^" matches at the start of any line, so the "Pages:" line is found
    // anywhere in the output.
    const QRegularExpressionMatch match =
        QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// LibreOffice in a profile of its own, converting a semicolon-separated UTF-8 CSV file: as a
// sheet for the spreadsheet and PDF formats, as plain text for the word-processor formats
// (LibreOffice turns no sheet into a text document).
class Office {
public:
    Office() : m_program(QStandardPaths::findExecutable(u"soffice"_s)) {}

    // Needs both the program and the temporary profile folder; if either is missing, the
    // comparison is skipped.
    bool available() const { return !m_program.isEmpty() && m_profile.isValid(); }
    QString profile() const { return m_profile.path(); }

    // The seconds the conversion took; negative when it failed.
    double convert(const QString& csv, const QString& format, const QString& outputFolder) const {
        // LibreOffice names its output after the input's base name, so declaracion.csv converted
        // to pdf becomes declaracion.pdf in outputFolder.
        const QString output =
            QDir(outputFolder).filePath(QFileInfo(csv).completeBaseName() + u'.' + format);
        // Any old output is removed first. A file found after the run can then only come from this
        // conversion, and is the check for success.
        QFile::remove(output);
        // docx and odt are read with the text import filter; every other format is read as CSV.
        const bool text = format == u"docx"_s || format == u"odt"_s;
        QProcess process;
        // The converter's messages are sent to the null device.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        bool finished = false;
        const double seconds = bench::wallSeconds([&] {
            // Every call passes the same private profile, so each conversion after the warm-up
            // starts with an already set-up profile.
            process.start(
                m_program,
                {u"-env:UserInstallation=file://"_s + m_profile.path(), u"--headless"_s,
                 text ? u"--infilter=Text (encoded):UTF8,LF,,,"_s : u"--infilter=CSV:59,34,76,1"_s,
                 u"--convert-to"_s, format, u"--outdir"_s, outputFolder, csv});
            finished = process.waitForFinished(-1);
        });
        // A run that did not finish, a non-zero exit or a missing output file all give -1.
        if (!finished || process.exitCode() != 0 || !QFile::exists(output))
            return -1;
        return seconds;
    }

private:
    QString m_program;
    // The XXXXXX in the template is replaced by QTemporaryDir, and the folder is removed when the
    // Office object is destroyed.
    QTemporaryDir m_profile{QDir::tempPath() + u"/quorvial-bench-office-XXXXXX"_s};
};

// The wall-clock seconds of a headless run of the program on the demo's list.
double runQuorvial(const QString& folder, const QStringList& extra) {
    // The result is the wall time of the whole child, including process start. The child's printed
    // seconds and output are not used.
    return bench::wallSeconds([&] {
        bench::runChild(
            QString::fromUtf8(QUORVIAL_BINARY),
            QStringList{u"--headless"_s, u"--list"_s, bench::listFileIn(folder)} + extra,
            {u"KORVELLA_MACHINE_DIR="_s + folder});
    });
}

// The kernel gives a child the peak of the process that spawned it when that was larger, so a
// child's own peak is taken by a copy of this program started before it has grown: it runs the
// program and prints the program's peak in KiB as its last line.
int measurePeak(char** programArguments) {
    // The child takes the place of this copy with the measured program. If execv fails, it exits
    // with 127.
    const pid_t pid = fork();
    if (pid == 0) {
        execv(programArguments[0], programArguments);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A failed fork, or a wait4 that returned another pid, gives exit code 1 without printing a
    // peak.
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return 1;
    // The peak follows an empty line, so it is the last line of the output whatever the measured
    // program printed.
    std::printf("\n%ld\n", usage.ru_maxrss);
    // The measured program's own exit status becomes this copy's status; a program ended by a
    // signal gives 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

long peakKiBOf(const QString& program, const QStringList& arguments,
               const QStringList& environment = {}) {
    // This program is started again with --peak-of, and the real program and its arguments follow.
    const bench::ChildRun run =
        bench::runChild(QCoreApplication::applicationFilePath(),
                        QStringList{u"--peak-of"_s, program} + arguments, environment);
    // Trailing whitespace is trimmed, so section -1 is the peak line. If it is not a number, the
    // result is 0.
    return run.output.trimmed().section(QLatin1Char('\n'), -1).toLong();
}

long quorvialPeakKiB(const QString& folder, const QStringList& extra) {
    return peakKiBOf(QString::fromUtf8(QUORVIAL_BINARY),
                     QStringList{u"--headless"_s, u"--list"_s, bench::listFileIn(folder)} + extra,
                     {u"KORVELLA_MACHINE_DIR="_s + folder});
}

// Arguments for the complete report written to path by the given output option, for example
// "--pdf" and a file path.
QStringList completeReportTo(const char* option, const QString& path) {
    return {u"--informe"_s, u"completo"_s, QString::fromLatin1(option), path};
}

// The seconds HeadlessReport takes to build the complete report from the session's grid, run it
// and write what the request names.
double reportInProcess(DeclarationSession& session, const ReportRequest& request) {
    // A result other than Written ends the benchmark, since the rounds would otherwise time a
    // failed report.
    return bench::wallSeconds([&] {
        if (HeadlessReport(session, request).run() != HeadlessReport::Written) {
            std::fprintf(stderr, "the in-process report failed\n");
            std::exit(1);
        }
    });
}

// The Writer export of a table of rows x 17 cells, with where its time goes: a new hidden
// document, the rows collected in memory, the table made, filled and fitted, the document
// stored. Answers the whole time.
double writerExport(int rows) {
    constexpr int columns = 17;
    std::unique_ptr<fw::office::TOleOOWriter> writer;
    // Every phase is timed on its own. The writer is kept in a unique_ptr so that creating it is
    // part of the first timing.
    const double create =
        bench::wallSeconds([&] { writer = std::make_unique<fw::office::TOleOOWriter>(false); });
    writer->setTableAutoFormatName(u"Default"_s);
    writer->SetColumnCount(columns);
    const double collect = bench::wallSeconds([&] {
        for (int row = 0; row < rows; ++row) {
            // Cell text is "row-column", so row 3, column 5 is "3-5"; every cell is distinct.
            for (int column = 0; column < columns; ++column)
                writer->AddCell(u"%1-%2"_s.arg(row).arg(column));
            writer->EndRow();
        }
    });
    const double produce = bench::wallSeconds([&] { writer->Produce(); });
    const double store = bench::wallSeconds(
        [&] { writer->StoreTo(QDir::temp().filePath(u"quorvial-bench-writer.odt"_s)); });
    std::printf(
        "odt   Writer export of %d x %d cells: new document %.3f s, rows collected "
        "%.3f s, table made, filled and fitted %.3f s, stored %.3f s\n",
        rows, columns, create, collect, produce, store);
    // The returned total is the sum of the four printed phases.
    return create + collect + produce + store;
}

// The first rows of the CSV, for a comparison on a smaller table.
QString csvHead(const QString& csv, int rows, const QString& folder) {
    QFile in(csv);
    in.open(QIODevice::ReadOnly);
    // The data is split on '\n' only, so a line ending in "\r" keeps it.
    const QList<QByteArray> lines = in.readAll().split('\n');
    const QString head = QDir(folder).filePath(u"cabeza.csv"_s);
    QFile out(head);
    out.open(QIODevice::WriteOnly);
    // rows + 1 lines keeps the heading line plus rows data lines; with 500, the first 501 lines
    // are written.
    out.write(lines.mid(0, rows + 1).join('\n') + '\n');
    return head;
}

struct FormatFigures {
    std::vector<double> inProcess;
    std::vector<double> program;
    std::vector<double> office;
};

// Prints the medians and, when LibreOffice runs, its ratios. For example, LibreOffice 2.0 s
// against 0.4 s in-process prints 5.00, which meets the printed target.
void printFormat(const char* format, const FormatFigures& f, bool withOffice) {
    const double inProcess = median(f.inProcess);
    const double program = median(f.program);
    std::printf("%-5s report in-process (HeadlessReport)   %8.3f s\n", format, inProcess);
    std::printf("%-5s whole headless run                   %8.3f s\n", format, program);
    if (!withOffice) {
        std::printf("%-5s LibreOffice: comparison skipped, see above\n", format);
        return;
    }
    const double office = median(f.office);
    std::printf("%-5s LibreOffice --convert-to %-4s         %8.3f s\n", format, format, office);
    std::printf("%-5s LibreOffice / report in-process:      %6.2f  (target 5.00 at least)\n",
                format, office / inProcess);
    std::printf("%-5s LibreOffice / whole headless run:     %6.2f\n", format, office / program);
}

// The complete report's columns as the declaration grid gives them: every designed column but
// the pharmacy's description and the in-stock mark, the two quantities last.
struct SyntheticColumn {
    QString caption;
    bool right = false;
    bool numeric = false;
    // A "#" sample is replaced by the row's code in OnNeedData.
    std::vector<QString> samples;  // cycled through by row; "#" is replaced by a code
};

std::vector<SyntheticColumn> completeReportColumns() {
    // The order of this list is the order of the report's columns.
    const std::vector<std::pair<const char*, std::vector<const char*>>> samples = {
        {"Cod", {"#"}},
        {"Fec", {"2025"}},
        {"Declar", {"S", "N"}},
        {"NumDef", {"2991 ESP", "4769 ESP", "3310 ESP"}},
        {"Nombre",
         {"MARBOFLOXACINO VETERINARIO 5 MG COMPRIMIDOS PARA PERROS",
          "AMOXICILINA 100 MG/ML SUSPENSIÓN ORAL PARA GATOS",
          "DOXICICLINA 500 MG/G POLVO PARA ADMINISTRACIÓN EN AGUA DE BEBIDA"}},
        {"CodNal", {"#"}},
        {"Forfar", {"Comprimido", "Suspensión oral", "Polvo oral"}},
        {"AForFar", {"COMP", "SUS ORAL", "POLVO"}},
        {"Laboratorio",
         {"Laboratorios Ganaderos del Norte, S.L.", "Veterinaria Ibérica, S.A.",
          "Sanidad Animal Levante, S.L."}},
        {"Dispositivo", {"Blíster", "Frasco", "Saco"}},
        {"Contenido", {"Caja con 10 blísteres de 10 comprim", "Frasco de 60 ml", "Saco de 1 kg"}},
        {"Material", {"Aluminio 20 µm/PVC", "Polietileno de alta densidad", "Papel/PE"}},
        {"Dosis", {"5 mg", "100 mg/ml", "500 mg/g"}},
        {"Unidad", {"mg", "mg/ml", "mg/g"}},
        {"ATC", {"QJ01MA93", "QJ01CA04", "QJ01AA02"}},
        {"Entradas", {"", "120", "1.250"}},
        {"Salidas", {"", "96", "1.180"}},
    };
    std::vector<SyntheticColumn> columns;
    const QList<DeclarationColumn> designed = DeclarationColumns::designColumns();
    // Each field's caption and alignment are taken from the designed declaration columns. A field
    // missing from them ends the benchmark.
    for (const auto& [field, texts] : samples) {
        const auto found =
            std::find_if(designed.begin(), designed.end(), [&](const DeclarationColumn& column) {
                return column.fieldName == QLatin1String(field);
            });
        if (found == designed.end()) {
            std::fprintf(stderr, "the declaration has no column %s\n", field);
            std::exit(1);
        }
        SyntheticColumn column;
        column.caption = found->caption();
        column.right = found->rightAligned;
        // Only the columns captioned Entradas or Salidas are marked numeric.
        column.numeric = column.caption == u"Entradas" || column.caption == u"Salidas";
        for (const char* text : texts)
            column.samples.push_back(QString::fromUtf8(text));
        columns.push_back(std::move(column));
    }
    return columns;
}

struct SyntheticRun {
    double prepare = 0;
    double write = 0;
    int pages = 0;

    double total() const { return prepare + write; }
};

// A report of generated rows laid out as TConfigSQR lays out the complete report, then written
// to PDF.
SyntheticRun syntheticReport(int rows, const QString& pdfPath) {
    const std::vector<SyntheticColumn> columns = completeReportColumns();
    fw::report::TSpeedQuickReport report;
    // The separator is 0 while the columns are added and set to 3 before FitColumns, so the
    // fitting works with the final spacing.
    report.setSeparator(0);
    for (const SyntheticColumn& column : columns) {
        fw::report::TSQRLabel& label = report.addColumn();
        const int index = report.columnCount() - 1;
        report.setHeaderCaption(index, column.caption);
        const auto alignment =
            column.right ? fw::report::LabelAlignment::Right : fw::report::LabelAlignment::Left;
        label.Header.Alignment = alignment;
        label.Detail.Alignment = alignment;
        label.Numeric = column.numeric;
        // The header's length is at least 6, or the longest sample if that is longer.
        qsizetype longest = 6;
        for (const QString& text : column.samples)
            longest = std::max(longest, text.size());
        // The header width is set from sample texts, not from the caption.
        report.setHeaderMaxLength(index, int(longest));
    }
    report.setColumnsBuilt();
    report.setSeparator(3);
    report.FitColumns();
    report.ApplyReportLook();
    report.Title().Caption = u"Antibióticos Veterinarios 2025"_s;
    report.DateText = u"31/12/2025"_s;

    int row = 0;
    // The report calls this for each row until moreData is false. row is captured by reference and
    // counts the rows already given.
    report.OnNeedData = [&](fw::report::TSpeedQuickReport& r, bool& moreData) {
        moreData = row < rows;
        if (!moreData)
            return;
        // For example, row 5 gives the code "100005". The modulo keeps the code at six digits for
        // up to 900,000 rows.
        const QString code = QString::number(100000 + row % 900000);
        for (int c = 0; c < r.columnCount(); ++c) {
            const std::vector<QString>& samples = columns[size_t(c)].samples;
            // Samples are cycled by row. Declar has two samples, so row 3 takes samples[1], "N",
            // and a one-sample column repeats its text on every row.
            const QString& text = samples[size_t(row) % samples.size()];
            r.column(c).Detail.Caption = text == u"#" ? code : text;
        }
        ++row;
    };

    SyntheticRun run;
    std::unique_ptr<fw::report::PreparedReport> pages;
    // Prepare lays out all the pages, and only then is the PDF written from them, so the two times
    // are kept apart.
    run.prepare = bench::wallSeconds([&] { pages = report.Prepare(); });
    run.write = bench::wallSeconds([&] { fw::report::PdfReportWriter::write(*pages, pdfPath); });
    run.pages = pages->pageCount();
    return run;
}

void syntheticFigures(const QString& outputFolder) {
    std::printf(
        "\ngenerated report, complete report's columns, no database: Prepare() + PdfReportWriter "
        "(median of %d alternating rounds)\n",
        kSyntheticRounds);
    std::printf("%8s %7s %10s %10s %10s %10s %12s\n", "rows", "pages", "prepare s", "write s",
                "total s", "pages/s", "ms per page");
    const int sizes[] = {5000, 50000};
    std::vector<double> prepare[2];
    std::vector<double> write[2];
    std::vector<double> total[2];
    int pages[2] = {0, 0};
    for (int round = 0; round < kSyntheticRounds; ++round) {
        // Both sizes run in each round, in turns, so a slower period of a shared machine falls on
        // both.
        for (int i = 0; i < 2; ++i) {
            const SyntheticRun run = syntheticReport(
                sizes[i], QDir(outputFolder).filePath(u"generated-%1.pdf"_s.arg(sizes[i])));
            prepare[i].push_back(run.prepare);
            write[i].push_back(run.write);
            total[i].push_back(run.total());
            // The page count is taken from the last round. The layout does not change between
            // rounds.
            pages[i] = run.pages;
        }
    }
    double perPage[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const double seconds = median(total[i]);
        // Seconds per page from the median total. For example, 2.0 s over 400 pages is 5 ms per
        // page.
        perPage[i] = seconds / pages[i];
        std::printf("%8d %7d %10.3f %10.3f %10.3f %10.1f %12.3f\n", sizes[i], pages[i],
                    median(prepare[i]), median(write[i]), seconds, pages[i] / seconds,
                    perPage[i] * 1000);
    }
    // For example, 5 ms per page at 5,000 rows and 6 ms at 50,000 rows prints 1.20.
    std::printf("time per page at 50,000 rows / at 5,000 rows: %.2f (1.00 is linear)\n",
                perPage[1] / perPage[0]);
}

}  // namespace

int main(int argc, char** argv) {
    // The --peak-of copy is dispatched before the QApplication exists, so its own peak stays small
    // when the kernel passes it on to the measured child.
    if (argc >= 3 && std::strcmp(argv[1], "--peak-of") == 0)
        return measurePeak(argv + 2);
    // The report lays out its pages with fonts, which need the GUI side, but shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Called once before any session or report is made.
    PrepareApplication(true);

    const QString folder = bench::demoFolder(u"report-%1"_s.arg(kListLines),
                                             {u"--list-lines"_s, QString::number(kListLines)});
    const QString out = QDir(folder).filePath(u"out"_s);
    QDir().mkpath(out);
    const QString csv = QDir(out).filePath(u"declaracion.csv"_s);
    const QString csvFolder = QDir(out).filePath(u"office"_s);
    QDir().mkpath(csvFolder);
    const QString ourPdf = QDir(out).filePath(u"informe.pdf"_s);
    const QString ourXlsx = QDir(out).filePath(u"informe.xlsx"_s);
    const QString programPdf = QDir(out).filePath(u"programa.pdf"_s);
    const QString programXlsx = QDir(out).filePath(u"programa.xlsx"_s);

    // One headless run gives LibreOffice its CSV and warms the file cache for the program.
    QFile::remove(csv);
    // This run's CSV is the input for every LibreOffice conversion below, and its time is not
    // recorded.
    runQuorvial(folder, {u"--csv"_s, csv});
    if (!QFile::exists(csv)) {
        std::fprintf(stderr, "the headless run wrote no CSV\n");
        return 1;
    }
    QFile csvFile(csv);
    csvFile.open(QIODevice::ReadOnly);
    // One newline per line, less the heading line. Three newline-ended lines give 2 rows.
    const qsizetype csvRows = csvFile.readAll().count('\n') - 1;
    csvFile.close();

    const Office office;
    bool withOffice = office.available();
    // A failed warm-up conversion turns the whole LibreOffice comparison off.
    if (withOffice) {
        // The first start of a profile sets it up; that is not the conversion's cost.
        withOffice = office.convert(csv, u"pdf"_s, csvFolder) >= 0;
    }

    std::printf("complete declaration report of a list of %d products (%lld rows in the CSV)\n",
                kListLines, static_cast<long long>(csvRows));
    if (withOffice)
        std::printf(
            "LibreOffice: soffice --headless --convert-to pdf|xlsx of the headless CSV (19 columns,"
            " ';'-separated UTF-8), own fresh profile %s, warmed up by one untimed conversion\n",
            qPrintable(office.profile()));
    else
        std::printf("LibreOffice comparison skipped: soffice not available or not working\n");
    std::printf(
        "in-process: HeadlessReport on a started session (grid, shaping, configuration, run, "
        "writer), one untimed warm-up; whole run: quorvial --headless --list L --informe "
        "completo --pdf|--xlsx OUT; median of %d alternating rounds\n\n",
        kRounds);

    qputenv("KORVELLA_MACHINE_DIR", QFile::encodeName(folder));
    // The session is started in this process and reused for every in-process report.
    DeclarationSession session(DeclarationSession::newHandle());
    const QStringList listFiles{bench::listFileIn(folder)};
    // The chooser always returns the demo's one list, so starting the session does not ask for a
    // file.
    session.setListFileChooser([listFiles] { return listFiles; });
    if (!session.start()) {
        std::fprintf(stderr, "cannot start a session on the demo in %s\n", qPrintable(folder));
        return 1;
    }
    // Each request names one output path, which selects the writer HeadlessReport uses.
    ReportRequest pdfRequest;
    pdfRequest.shape = ReportRequest::Shape::Complete;
    pdfRequest.pdfPath = ourPdf;
    ReportRequest xlsxRequest;
    xlsxRequest.shape = ReportRequest::Shape::Complete;
    xlsxRequest.xlsxPath = ourXlsx;
    ReportRequest docxRequest;
    docxRequest.shape = ReportRequest::Shape::Complete;
    docxRequest.docxPath = QDir(out).filePath(u"informe.docx"_s);
    // An untimed warm-up run, so the first timed round does not include any first-run work.
    reportInProcess(session, pdfRequest);

    FormatFigures pdf;
    FormatFigures xlsx;
    FormatFigures docx;
    FormatFigures odt;
    std::vector<double> withoutReport;
    // In each round, every format runs in turn: in-process, then as a whole program, then through
    // LibreOffice, followed by one run without a report.
    for (int round = 0; round < kRounds; ++round) {
        pdf.inProcess.push_back(reportInProcess(session, pdfRequest));
        pdf.program.push_back(runQuorvial(folder, completeReportTo("--pdf", programPdf)));
        if (withOffice)
            pdf.office.push_back(office.convert(csv, u"pdf"_s, csvFolder));

        xlsx.inProcess.push_back(reportInProcess(session, xlsxRequest));
        xlsx.program.push_back(runQuorvial(folder, completeReportTo("--xlsx", programXlsx)));
        if (withOffice)
            xlsx.office.push_back(office.convert(csv, u"xlsx"_s, csvFolder));

        docx.inProcess.push_back(reportInProcess(session, docxRequest));
        docx.program.push_back(
            runQuorvial(folder, completeReportTo("--docx", QDir(out).filePath(u"p.docx"_s))));
        if (withOffice)
            docx.office.push_back(office.convert(csv, u"docx"_s, csvFolder));

        withoutReport.push_back(runQuorvial(folder, {}));
    }
    session.close();
    // A -1 among the pdf or xlsx conversion times turns the comparison off, so a failed conversion
    // is not averaged in as a time.
    if (withOffice && (std::count(pdf.office.begin(), pdf.office.end(), -1.0) > 0 ||
                       std::count(xlsx.office.begin(), xlsx.office.end(), -1.0) > 0)) {
        std::printf("a LibreOffice conversion failed; LibreOffice comparison skipped\n");
        withOffice = false;
    }

    printFormat("pdf", pdf, withOffice);
    // LibreOffice's PDF comes from the warm-up and the pdf rounds of convert on declaracion.csv.
    const QString officePdf = QDir(csvFolder).filePath(u"declaracion.pdf"_s);
    std::printf("pdf   pages: in-process %d, whole run %d", pdfPages(ourPdf), pdfPages(programPdf));
    if (withOffice)
        std::printf(", LibreOffice %d", pdfPages(officePdf));
    std::printf("\n\n");
    printFormat("xlsx", xlsx, withOffice);
    std::printf("xlsx  size: ours %lld bytes", static_cast<long long>(QFileInfo(ourXlsx).size()));
    if (withOffice)
        std::printf(", LibreOffice %lld bytes",
                    static_cast<long long>(
                        QFileInfo(QDir(csvFolder).filePath(u"declaracion.xlsx"_s)).size()));
    std::printf("\n\n");

    printFormat("docx", docx, withOffice);
    std::printf("\n");
    // The Writer export goes through a running LibreOffice, started beforehand; it is compared
    // on the first rows only, as it grows faster than the rows.
    if (withOffice && fw::office::LibreOfficeConnection::Available()) {
        std::fflush(stdout);
        // The Writer comparison converts the cut CSV, cabeza.csv, so both sides work on the same
        // 500 rows.
        const QString head = csvHead(csv, kWriterRows, out);
        for (int round = 0; round < kWriterRounds; ++round) {
            odt.inProcess.push_back(writerExport(kWriterRows));
            odt.office.push_back(office.convert(head, u"odt"_s, csvFolder));
        }
        // Writer export over LibreOffice; below 2.00 meets the printed target.
        const double ours = median(odt.inProcess);
        const double theirs = median(odt.office);
        std::printf("odt   Writer export through UNO, %d rows  %8.3f s\n", kWriterRows, ours);
        std::printf("odt   LibreOffice --convert-to odt        %8.3f s\n", theirs);
        std::printf("odt   Writer export / LibreOffice:         %6.2f  (target 2.00 at most)\n\n",
                    ours / theirs);
    } else {
        std::printf("odt   Writer export: skipped, LibreOffice not available\n\n");
    }

    // The run without --informe is the base for the report runs' times.
    std::printf("whole headless run without --informe:  %8.3f s\n\n", median(withoutReport));

    std::vector<long> pdfPeakKiB;
    std::vector<long> xlsxPeakKiB;
    std::vector<long> withoutReportPeakKiB;
    // Memory is measured in its own rounds, after the timings, each run through a --peak-of copy.
    for (int round = 0; round < kMemoryRounds; ++round) {
        pdfPeakKiB.push_back(quorvialPeakKiB(folder, completeReportTo("--pdf", programPdf)));
        xlsxPeakKiB.push_back(quorvialPeakKiB(folder, completeReportTo("--xlsx", programXlsx)));
        withoutReportPeakKiB.push_back(quorvialPeakKiB(folder, {}));
    }
    const auto largest = [](const std::vector<long>& values) {
        // The largest peak of the rounds is reported, not the median.
        return double(*std::max_element(values.begin(), values.end()));
    };
    // kib / 1024 gives MiB, and kib * 1024 / 1e6 gives decimal MB: 150,000 KiB prints 146.5 MiB =
    // 153.6 MB.
    const auto print = [](const char* what, double kib, const char* target) {
        std::printf("  %-31s %7.1f MiB = %6.1f MB%s\n", what, kib / 1024, kib * 1024 / 1e6, target);
    };
    std::printf("peak memory of the whole headless run (largest of %d runs of each)\n",
                kMemoryRounds);
    print("with --informe completo --pdf:", largest(pdfPeakKiB), "  (target under 150 MB)");
    print("with --informe completo --xlsx:", largest(xlsxPeakKiB), "");
    print("without --informe:", largest(withoutReportPeakKiB), "");
    // /bin/true measured the same way shows how much of each figure the measurement itself adds.
    print("floor of the measurement:",
          double(peakKiBOf(QStandardPaths::findExecutable(u"true"_s), {})),
          "  (/bin/true measured the same way)");
    std::fflush(stdout);

    // Runs last, after the memory figures have been printed and flushed.
    syntheticFigures(out);
    return 0;
}
