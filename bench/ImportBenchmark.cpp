// Import of a 3,000-, 30,000- and 100,000-line ESVAC list into the demo database, beside a
// baseline that inserts the same rows through one prepared statement in one transaction, and
// the whole headless session for 3,000 lines, 30,000 lines over 2,000,000 sale lines and
// 100,000 lines, beside a direct computation of the same figures (the list loaded into a
// temporary table, one pre-aggregating query, its rows written as CSV), both timed from the
// start of their process to its end, and optionally beside another build's session
// ("--reference PROGRAM"). Each measurement runs in a process of its own, so that its peak
// memory is its own.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "declaration/DeclarationColumns.h"
#include "declaration/DeclarationStatements.h"
#include "declaration/ListFileReader.h"
#include "declaration/ListImporter.h"
#include "framework/db/SpanishCollation.h"
#include "framework/db/SqlHelpers.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

// The import's work table. Every child that fills it drops it before returning.
const QString kTable = u"Quorvial_TmpBench"_s;

// Runs in a child process: only ImportListFile is timed. The seconds are printed as the first
// line, where runChild reads them, followed by the row count.
int childImport(const QString& folder) {
    bench::connectDemo(folder);
    DeclarationColumns columns;
    ListImporter importer(columns, QString(), {});
    importer.setWorkTable(kTable);
    importer.CreateWorkTable();
    const double seconds =
        bench::wallSeconds([&] { importer.ImportListFile(bench::listFileIn(folder)); });
    const auto rows = fw::db::OpenSQLText(u"select count(*) from "_s + kTable);
    std::printf("%.6f\nrows %lld\n", seconds, rows->dataset().value(0).toLongLong());
    fw::db::ExecSQLText(u"drop table "_s + kTable);
    return 0;
}

// Runs in a child process. It inserts the same list through one prepared statement on a plain
// QSQLITE connection, without the importer.
int childBaseline(const QString& folder) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s);
    db.setDatabaseName(QDir(folder).filePath(u"Korvella.db"_s));
    if (!db.open())
        return 1;
    fw::db::SpanishCollation::install(db);
    fw::db::SqliteDialect dialect;
    QSqlQuery query(db);
    // Any table left by an earlier run is dropped first, so the creation statements do not run
    // against an existing table.
    query.exec(u"drop table if exists "_s + kTable);
    // The creation text holds several statements separated by "\rGO\r", and each is executed on
    // its own.
    for (const QString& statement :
         DeclarationStatements(dialect).createWorkTable(kTable).split(u"\rGO\r"_s))
        query.exec(statement);

    long long rows = 0;
    const double seconds = bench::wallSeconds([&] {
        ListFileReader reader(bench::listFileIn(folder));
        QStringList titles;
        QSqlQuery insert(db);
        insert.prepare(u"insert into "_s + kTable +
                       u" (Cod, Fec, Declar, NumDef, Nombre, Laboratorio, CodNal, ForFar, "
                       "AForFar, Dispositivo, Contenido, Material, Dosis, Unidad, ATC, "
                       "MatchKorvella) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
        // Every insert of the file runs inside one transaction, which is committed after the last
        // line.
        db.transaction();
        QString line;
        while (reader.readLine(line)) {
            // Year lines and empty lines carry no row.
            if (line.isEmpty() || line.contains(u"$ANYO="_s))
                continue;
            if (line.contains(u"$TITCOL="_s)) {
                // The text after "$TITCOL=", whose 8 characters are skipped, holds the column
                // titles. productColumnIndex maps each title to a slot of values.
                titles =
                    fw::util::SplitText(line.mid(line.indexOf(u"$TITCOL="_s) + 8), u";"_s, true);
                continue;
            }
            const QStringList pieces = fw::util::SplitText(line, u";"_s, true);
            std::array<QString, 15> values;
            // Pieces are placed by title, not by position. A title with a negative index, or a
            // piece beyond the titles, is dropped.
            for (qsizetype i = 0; i < titles.size() && i < pieces.size(); ++i) {
                const int column = productColumnIndex(titles[i]);
                if (column >= 0)
                    values[size_t(column)] = pieces[i];
            }
            for (int i = 0; i < 15; ++i)
                insert.bindValue(i, values[size_t(i)]);
            // The 16th parameter, MatchKorvella, is always bound to "No".
            insert.bindValue(15, u"No"_s);
            // A failed insert prints its error but is still counted in rows.
            if (!insert.exec())
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
            ++rows;
        }
        db.commit();
    });
    std::printf("%.6f\nrows %lld\n", seconds, rows);
    query.exec(u"drop table "_s + kTable);
    return 0;
}

// The figures of the session computed straight on the engine: the list's lines into a
// temporary table, then the article, the year's sales and the year's receipts of each line in
// one statement, written out as CSV.
int childDirect(const QString& folder, const QString& list, const QString& csv) {
    // Runs in a child process. It does not time itself; runTimed measures it from the outside.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s);
    db.setDatabaseName(QDir(folder).filePath(u"Korvella.db"_s));
    if (!db.open())
        return 1;
    QSqlQuery query(db);
    query.exec(
        u"create temp table Lista (Cod, Fec, Declar, NumDef, Nombre, Laboratorio, CodNal, ForFar, "
        "AForFar, Dispositivo, Contenido, Material, Dosis, Unidad, ATC)"_s);
    QSqlQuery insert(db);
    insert.prepare(u"insert into Lista values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
    ListFileReader reader(list);
    int year = 0;
    QString line;
    db.transaction();
    while (reader.readLine(line)) {
        // "$ANYO=" is 6 characters long, so the number after it becomes the year. Without such a
        // line, year stays 0.
        if (line.startsWith(u"$ANYO="_s)) {
            year = line.mid(6).toInt();
            continue;
        }
        if (line.isEmpty() || line.startsWith(u"$TITCOL="_s))
            continue;
        const QStringList pieces = fw::util::SplitText(line, u";"_s, true);
        // Columns are bound by position, unlike in childBaseline. A line with fewer than 15 pieces
        // has its missing columns bound to an empty QString.
        for (int i = 0; i < 15; ++i)
            insert.bindValue(i, i < pieces.size() ? pieces[i] : QString());
        insert.exec();
    }
    db.commit();
    // The year bounds the sales and receipts. For year 2024, %1 and %2 become 2024 and 2025, which
    // selects dates from '2024-01-01' up to but not including '2025-01-01'. Each subquery sums per
    // article first, so each list row is joined to at most one row of each sum.
    query.exec(
        u"select T.*, case when ifnull(A.IdArticu, '') <> '' then 'Sí' else 'No' end,"
        " ifnull(A.Descripcion, ''), S.Salidas, E.Entradas from Lista T"
        " left join Articu A on A.IdArticu = T.CodNal"
        " left join (select LV.codigo, sum(LV.Cantidad) as Salidas from Lineaventa LV"
        "   inner join venta V on V.IdVenta = LV.IdVenta"
        "   where V.FechaHora >= '%1-01-01' and V.FechaHora < '%2-01-01'"
        "   group by LV.codigo) S on S.codigo = T.CodNal"
        " left join (select LR.XArt_IdArticu, sum(LR.Recibidas - LR.UDevolver) as "
        "Entradas from LineaRecep LR inner join Recep R on R.IdRecepcion = "
        "LR.IdRecepcion where R.Fecha >= '%1-01-01' and R.Fecha < '%2-01-01'"
        "   group by LR.XArt_IdArticu) E on E.XArt_IdArticu = T.CodNal"
        " order by T.Nombre, T.CodNal"_s.arg(year)
            .arg(year + 1));
    QString out;
    qsizetype rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i)
            cells << query.value(i).toString();
        // Cells are joined with ';' and each row ends in CRLF. The whole text is built in memory
        // and written once.
        out += cells.join(QLatin1Char(';')) + u"\r\n"_s;
        ++rows;
    }
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0)
        return 1;
    // 0 is printed as the seconds line, since the time is measured outside. The exit code is 1
    // when the query returned no rows.
    std::printf("0\nrows %lld\n", static_cast<long long>(rows));
    return rows > 0 ? 0 : 1;
}

struct SessionRun {
    // 1e9 starts the minimum, so the first run's time always replaces it.
    double seconds = 1e9;
    long peakKiB = 0;
};

// A process run from start to end, best time of three; its peak memory is the largest of the
// three.
SessionRun runTimed(const QString& program, const QStringList& arguments, const QString& folder) {
    SessionRun best;
    for (int i = 0; i < 3; ++i) {
        bench::ChildRun run;
        // The wall time covers the whole child process, from spawn to wait4, not the seconds the
        // child prints. The peak memory is the largest of the three runs.
        const double seconds = bench::wallSeconds([&] {
            run = bench::runChild(program, arguments, {u"KORVELLA_MACHINE_DIR="_s + folder});
        });
        best.seconds = std::min(best.seconds, seconds);
        best.peakKiB = std::max(best.peakKiB, run.peakKiB);
    }
    return best;
}

QString sessionCsv() {
    return QDir(bench::cacheFolder()).filePath(u"session.csv"_s);
}

// The whole headless session of a program on a list.
SessionRun runSession(const QString& program, const QString& folder, const QString& list) {
    return runTimed(program, {u"--headless"_s, u"--list"_s, list, u"--csv"_s, sessionCsv()},
                    folder);
}

QString listDemo(int lines) {
    return bench::demoFolder(u"import-%1"_s.arg(lines),
                             {u"--list-lines"_s, QString::number(lines)});
}

// Runs every measurement in a new process of this same program, started with one of the child
// options that main dispatches on.
int orchestrate(const QString& self, const QString& reference) {
    std::printf("%-8s %-10s %10s %12s %12s %8s\n", "lines", "run", "seconds", "lines/s", "peak MiB",
                "ratio");
    for (const int lines : {3000, 30000, 100000}) {
        const QString folder = listDemo(lines);
        // The baseline and the import each run once, and use the seconds the child printed about
        // itself.
        const bench::ChildRun baseline = bench::runChild(self, {u"--child-baseline"_s, folder});
        const bench::ChildRun import = bench::runChild(self, {u"--child-import"_s, folder});
        for (const auto& [name, run] :
             {std::pair{"baseline", baseline}, std::pair{"import", import}}) {
            // Lines per second divides lines + 2 by the seconds. The ratio compares each run with
            // the baseline, and a zero time prints 0.
            std::printf("%-8d %-10s %10.3f %12.0f %12.1f %8.2f\n", lines, name, run.seconds,
                        run.seconds > 0 ? (lines + 2) / run.seconds : 0.0, run.peakKiB / 1024.0,
                        baseline.seconds > 0 ? run.seconds / baseline.seconds : 0.0);
        }
    }

    std::printf(
        "\nwhole headless session with --csv beside the direct computation (process start to "
        "end, best of 3; peak memory of the process)\n");
    std::printf("%-8s %-12s %-10s %10s %12s %8s\n", "lines", "sale lines", "run", "seconds",
                "peak MiB", "ratio");
    struct SessionCase {
        int lines;
        const char* sales;
        QString folder;
        QString list;
    };
    const QString twoMillion = bench::largeDemoFolder();
    const QString small = listDemo(3000);
    const QString large = listDemo(100000);
    // The 30,000-line case grows the large demo's list with listOfLines. The other two cases use
    // the lists of demos built at that size.
    const SessionCase cases[] = {
        {3000, "120,000", small, bench::listFileIn(small)},
        {30000, "2,000,000", twoMillion, bench::listOfLines(twoMillion, 30000)},
        {100000, "120,000", large, bench::listFileIn(large)},
    };
    for (const SessionCase& c : cases) {
        const SessionRun direct =
            runTimed(self, {u"--child-direct"_s, c.folder, c.list, sessionCsv()}, c.folder);
        // The program under test runs its headless session with --csv into the same file that the
        // direct computation wrote.
        const SessionRun current = runSession(QString::fromUtf8(QUORVIAL_BINARY), c.folder, c.list);
        std::printf("%-8d %-12s %-10s %10.3f %12.1f %8.2f\n", c.lines, c.sales, "direct",
                    direct.seconds, direct.peakKiB / 1024.0, 1.0);
        std::printf("%-8d %-12s %-10s %10.3f %12.1f %8.2f\n", c.lines, c.sales, "quorvial",
                    current.seconds, current.peakKiB / 1024.0, current.seconds / direct.seconds);
        // Without --reference, only the direct and quorvial rows are printed.
        if (reference.isEmpty())
            continue;
        const SessionRun before = runSession(reference, c.folder, c.list);
        std::printf("%-8d %-12s %-10s %10.3f %12.1f %8.2f\n", c.lines, c.sales, "reference",
                    before.seconds, before.peakKiB / 1024.0, before.seconds / direct.seconds);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The child options are recognised only with exactly their own number of arguments. Anything
    // else falls through to the orchestrator.
    if (arguments.size() == 3 && arguments[1] == u"--child-import"_s)
        return childImport(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == u"--child-baseline"_s)
        return childBaseline(arguments[2]);
    if (arguments.size() == 5 && arguments[1] == u"--child-direct"_s)
        return childDirect(arguments[2], arguments[3], arguments[4]);
    // "--reference PROGRAM" runs the headless sessions of another build beside this one.
    const QString reference =
        arguments.size() == 3 && arguments[1] == u"--reference"_s ? arguments[2] : QString();
    // The orchestrator starts its children from this program's own path.
    return orchestrate(QCoreApplication::applicationFilePath(), reference);
}
