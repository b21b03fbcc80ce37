// Opening the declaration view beside a hand-written GROUP BY that gives the same rows, on one
// connection and in one run: lists of 1,000 to 100,000 lines over 2,000,000 sale lines, lists of
// 3,000 and 30,000 lines side by side, lists of 3,000 lines over 200,000 and 10,000,000 sale
// lines, and the same over a copy of the 2,000,000-line demo whose line tables have only the
// single-column code indexes. The rounds of the things compared alternate, and each figure is
// the best round, in wall-clock and in processor time (the machine may be shared).

#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "declaration/DeclarationSession.h"
#include "declaration/DeclarationStatements.h"
#include "framework/db/AliasStore.h"
#include "framework/db/Connections.h"
#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageResponder.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

const QString kDatabaseFile = u"Korvella.db"_s;
constexpr int kRounds = 5;

// Builds the hand-written counterpart of the view. It returns every work-table column, whether the
// code is in Articu and its description, the year's sold quantity, and the year's received units
// net of returns. The year is a half-open range: 2023 gives FechaHora >= '2023-01-01' and <
// '2024-01-01'. Each sub-query is grouped by code before the join, so a list line meets at most
// one sales row and one receipts row. sameRows compares by position, so same reads yes only if
// this order matches the view's.
QString groupByQuery(const QString& table, int year) {
    const QString start = u"'%1-01-01'"_s.arg(year);
    const QString end = u"'%1-01-01'"_s.arg(year + 1);
    return u"select T.*, case when ifnull(A.IdArticu, '') <> '' then 'Sí' else 'No' end as "
           "EnAlmacen,"
           " ifnull(A.Descripcion, '') as DescKorvella, S.Salidas, E.Entradas from %1 T"
           " left join Articu A on A.IdArticu = T.CodNal"
           " left join (select LV.codigo, sum(LV.Cantidad) as Salidas from Lineaventa LV"
           "   inner join venta V on V.IdVenta = LV.IdVenta"
           "   where V.FechaHora >= %2 and V.FechaHora < %3 group by LV.codigo) S on S.codigo "
           "= T.CodNal"
           " left join (select LR.XArt_IdArticu, sum(LR.Recibidas - LR.UDevolver) as Entradas"
           "   from LineaRecep LR inner join Recep R on R.IdRecepcion = LR.IdRecepcion"
           "   where R.Fecha >= %2 and R.Fecha < %3 group by LR.XArt_IdArticu) E"
           "   on E.XArt_IdArticu = T.CodNal"
           " order by T.Nombre, T.CodNal"_s.arg(table, start, end);
}

// Processor time used by the whole process so far, in seconds. Timing takes the difference of two
// readings.
double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The best round of a piece of work, by the wall clock and by the processor.
struct Timing {
    // Starts far above any real round, so the first round's figures always replace these through
    // min.
    double wall = 1e9;
    double processor = 1e9;

    // Runs the work once. The processor readings surround the wall timing of that same run, so
    // both figures come from one run; the processor figure also includes the wall timer's own
    // work.
    void add(const std::function<void()>& work) {
        const double before = processorSeconds();
        wall = std::min(wall, bench::wallSeconds(work));
        processor = std::min(processor, processorSeconds() - before);
    }
};

// Returns false at once if the row or column counts differ; otherwise checks every cell in order.
bool sameRows(const fw::db::Dataset& a, const fw::db::Dataset& b) {
    if (a.recordCount() != b.recordCount() || a.fieldCount() != b.fieldCount())
        return false;
    for (qsizetype row = 0; row < a.recordCount(); ++row) {
        for (int field = 0; field < a.fieldCount(); ++field) {
            const QVariant x = a.valueAt(row, field);
            const QVariant y = b.valueAt(row, field);
            // Two nulls count as equal, and a null beside a value always differs. Other values
            // compare by QVariant equality.
            if (x.isNull() != y.isNull() || (!x.isNull() && x != y))
                return false;
        }
    }
    return true;
}

// A session with its list imported; closing a session closes its connection too, so each one
// connects anew.
std::unique_ptr<DeclarationSession> importedSession(const QString& folder, qint64 handle,
                                                    const QString& listFile) {
    bench::connectDemo(folder);
    auto session = std::make_unique<DeclarationSession>(handle);
    // The work table has to exist before the list file can be imported into it.
    session->importer().CreateWorkTable();
    session->importer().ImportListFile(listFile);
    return session;
}

// Reconnects first, so the close runs on this folder's database even if another session's close
// has already dropped the connection, as when small and large close one after the other.
void closeSession(const QString& folder, DeclarationSession& session) {
    bench::connectDemo(folder);
    session.close();
}

// Every timed view round recreates the view before opening it, so the figure covers both steps.
void openView(DeclarationSession& session) {
    session.CreateDeclarationView();
    session.OpenDeclarationQuery();
}

// same is true only when the view's rows match the hand-written rows, and also the correlated rows
// when those are measured.
struct Figures {
    qsizetype rows = 0;
    Timing view;
    Timing groupBy;
    double correlated = -1;  // the specified text's correlated sub-queries, when measured
    bool same = false;
};

// Measures one demo and list on a single fresh session. Each round times the view, then the GROUP
// BY, so both see the same machine state.
Figures measure(const QString& folder, qint64 handle, const QString& listFile,
                bool withCorrelated) {
    Figures figures;
    // Starts from no open databases, so the session's connection is a new one.
    fw::db::CloseAllDatabases();
    const auto session = importedSession(folder, handle, listFile);
    fw::db::Dataset handRows;
    for (int round = 0; round < kRounds; ++round) {
        figures.view.add([&] { openView(*session); });
        figures.groupBy.add([&] {
            handRows =
                fw::db::OpenSQLText(groupByQuery(session->workTable(), session->year()))->dataset();
        });
    }
    // Rows and the comparison use the view as the last round opened it. handRows holds only the
    // last round's result.
    figures.rows = session->query().dataset().recordCount();
    figures.same = sameRows(session->query().dataset(), handRows);
    if (withCorrelated) {
        const DeclarationStatements sql(fw::db::MainDialect());
        // The view from openView still exists under workView's name, so it is dropped before the
        // correlated text is created under that name.
        fw::db::ExecSQLText(sql.dropView(session->workView()));
        fw::db::ExecSQLText(sql.correlatedDeclarationView(session->workView(), session->workTable(),
                                                          session->year()));
        // One round only, by the wall clock, not the best of kRounds.
        figures.correlated = bench::wallSeconds([&] { session->OpenDeclarationQuery(); });
        figures.same = figures.same && sameRows(session->query().dataset(), handRows);
    }
    closeSession(folder, *session);
    return figures;
}

// The column widths match printRow's format, so the values line up under the headings.
void printHeader(const char* first) {
    std::printf("%-12s %7s %8s %10s %6s %9s %10s %6s %13s %5s\n", first, "rows", "view s",
                "GROUP BY s", "ratio", "view cpu", "GROUP cpu", "ratio", "correlated s", "same");
}

void printRow(const QString& label, const Figures& f) {
    // The sentinel -1 from Figures prints as a dash.
    const QString correlated = f.correlated < 0 ? u"-"_s : QString::number(f.correlated, 'f', 3);
    // A ratio above 1 means the view is slower: a view at 0.120 s against a GROUP BY at 0.100 s
    // prints 1.20.
    std::printf("%-12s %7lld %8.3f %10.3f %6.2f %9.3f %10.3f %6.2f %13s %5s\n", qPrintable(label),
                static_cast<long long>(f.rows), f.view.wall, f.groupBy.wall,
                f.view.wall / f.groupBy.wall, f.view.processor, f.groupBy.processor,
                f.view.processor / f.groupBy.processor, qPrintable(correlated),
                f.same ? "yes" : "NO");
    // Each row appears before the next, possibly long, measurement starts.
    std::fflush(stdout);
}

// Makes a demo unless it is there already, telling how long the making took.
QString demo(const char* name, int saleLinesPerYear) {
    const QString folder = QDir(bench::cacheFolder()).filePath(QString::fromLatin1(name));
    // Checked before demoFolder runs, so it records whether the database was already there, not
    // whether it is there now.
    const bool cached = QFile::exists(QDir(folder).filePath(kDatabaseFile));
    std::fflush(stdout);
    const double seconds = bench::wallSeconds([&] {
        // Three years with receipts a quarter of sales. For 666667 a year, integer division gives
        // 166666 receipt lines a year: about 2,000,000 sale lines and 499,998 receipt lines.
        bench::demoFolder(QString::fromLatin1(name),
                          {u"--sale-lines-per-year"_s, QString::number(saleLinesPerYear),
                           u"--receipt-lines-per-year"_s, QString::number(saleLinesPerYear / 4),
                           u"--years"_s, u"3"_s, u"--list-lines"_s, u"3000"_s});
    });
    // Only a newly made demo reports its time; a cached one still calls demoFolder but prints
    // nothing.
    if (!cached)
        std::printf("demo %s made in %.1f s\n", name, seconds);
    return folder;
}

// A copy of the demo whose code indexes on the line tables hold the code alone, as in pharmacy
// databases made before the covering indexes.
QString uncoveredCopy(const QString& folder) {
    // A fixed folder; if its database exists it is reused as is, without comparing it to the
    // source.
    const QString copy = QDir(bench::cacheFolder()).filePath(u"view-2m-uncovered"_s);
    const QString database = QDir(copy).filePath(kDatabaseFile);
    if (QFile::exists(database))
        return copy;
    QDir().mkpath(copy);
    QFile::copy(QDir(folder).filePath(kDatabaseFile), database);
    QFile::copy(bench::listFileIn(folder), bench::listFileIn(copy));
    fw::db::AliasStore aliases;
    // The copy gets its own alias file naming the copied database, so connecting to the copy's
    // folder reaches the copy.
    aliases.put({u"RERARAZ"_s, {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + database}});
    aliases.save(QDir(copy).filePath(u"aliases.conf"_s));
    bench::connectDemo(copy);
    // Both code indexes are dropped and rebuilt on the code column alone. ANALYZE then refreshes
    // the planner statistics for the new indexes; analysis_limit caps the rows SQLite samples per
    // index, so this stays short on millions of lines.
    for (const char* statement : {
             "DROP INDEX IX_Lineaventa_codigo",
             "CREATE INDEX IX_Lineaventa_codigo ON Lineaventa (codigo)",
             "DROP INDEX IX_LineaRecep_XArt_IdArticu",
             "CREATE INDEX IX_LineaRecep_XArt_IdArticu ON LineaRecep (XArt_IdArticu)",
             "PRAGMA analysis_limit = 1000",
             "ANALYZE",
         })
        fw::db::ExecSQLText(QString::fromLatin1(statement));
    // The copy is left with no connection open; each later measure connects on its own.
    fw::db::CloseAllDatabases();
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
    // Incremented for every session, so no two sessions share a handle.
    qint64 handle = 1;

    const QString twoMillion = demo("view-2m", 666667);
    std::printf("\n2,000,000 sale lines, 500,000 receipt lines; lists of N lines\n");
    printHeader("list lines");
    QMap<int, Figures> byList;
    for (const int lines : {1000, 3000, 10000, 30000, 100000}) {
        // Correlated sub-queries are measured only for lists up to 10,000 lines.
        byList[lines] =
            measure(twoMillion, handle++, bench::listOfLines(twoMillion, lines), lines <= 10000);
        printRow(QString::number(lines), byList[lines]);
    }

    // The two list sizes open in turns, so that both see the same machine.
    fw::db::CloseAllDatabases();
    // Both sessions are imported before any timing, so the rounds below time only the view.
    const auto small = importedSession(twoMillion, handle++, bench::listOfLines(twoMillion, 3000));
    const auto large = importedSession(twoMillion, handle++, bench::listOfLines(twoMillion, 30000));
    Timing smallView;
    Timing largeView;
    for (int round = 0; round < kRounds; ++round) {
        smallView.add([&] { openView(*small); });
        largeView.add([&] { openView(*large); });
    }
    closeSession(twoMillion, *small);
    closeSession(twoMillion, *large);
    std::printf(
        "\nside by side: view on 3,000 lines %.3f s (cpu %.3f), on 30,000 lines %.3f s "
        "(cpu %.3f)\n",
        smallView.wall, smallView.processor, largeView.wall, largeView.processor);

    std::printf("\nlists of 3,000 lines; N sale lines (a quarter as many receipt lines)\n");
    printHeader("sale lines");
    const QString twoHundredThousand = demo("view-200k", 66667);
    printRow(u"200,000"_s,
             measure(twoHundredThousand, handle++, bench::listFileIn(twoHundredThousand), false));
    // Reuses the 2,000,000-line figures measured above rather than measuring again.
    printRow(u"2,000,000"_s, byList[3000]);
    const QString tenMillion = demo("view-10m", 3333334);
    printRow(u"10,000,000"_s, measure(tenMillion, handle++, bench::listFileIn(tenMillion), false));

    const QString uncovered = uncoveredCopy(twoMillion);
    std::printf("\n2,000,000 sale lines without the covering indexes; lists of N lines\n");
    printHeader("list lines");
    QMap<int, Figures> uncoveredByList;
    for (const int lines : {3000, 30000}) {
        uncoveredByList[lines] =
            measure(uncovered, handle++, bench::listOfLines(twoMillion, lines), false);
        printRow(QString::number(lines), uncoveredByList[lines]);
    }

    // Always present, because 3000 is one of the list sizes in the first loop.
    const Figures& three = byList[3000];
    std::printf("\nview / GROUP BY on 3,000 lines: %.2f (cpu %.2f; target 1.00 at most)\n",
                three.view.wall / three.groupBy.wall,
                three.view.processor / three.groupBy.processor);
    // The targets are only printed; nothing checks them, and the program returns 0 either way.
    std::printf("view on 30,000 lines / on 3,000 lines: %.2f (cpu %.2f; target 1.50 at most)\n",
                largeView.wall / smallView.wall, largeView.processor / smallView.processor);
    std::printf("without covering indexes, view / GROUP BY on 3,000 lines: %.2f (cpu %.2f)\n",
                uncoveredByList[3000].view.wall / uncoveredByList[3000].groupBy.wall,
                uncoveredByList[3000].view.processor / uncoveredByList[3000].groupBy.processor);
    fw::db::CloseAllDatabases();
    return 0;
}
