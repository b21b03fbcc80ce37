// Reopening the declaration query with each filter combination over 2,000,000 sale lines, beside
// the same statement run directly through the database driver, and creating an article list of
// 3,000 rows. Then, on a declaration of 30,000 products, a criterion typed into a column (the
// grid's search and its reopen) beside a reopen for a ticked filter box.

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "declaration/ArticleLists.h"
#include "declaration/DeclarationSession.h"
#include "framework/db/Connections.h"
#include "framework/db/SpanishCollation.h"
#include "framework/db/UnicodeLike.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/grid/SearchFilter.h"
#include "framework/grid/SearchRanges.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

// Returns the fastest wall time of rounds runs. With zero rounds it returns the starting 1e9.
double bestOf(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i)
        best = std::min(best, bench::wallSeconds(work));
    return best;
}

// The search of a text column asks for no range.
class NoRanges final : public fw::grid::SearchRanges {
public:
    // Each question is answered with nullopt, so ApplySearch is given no range.
    std::optional<Numbers> askNumbers(const NumberQuestion&) override { return std::nullopt; }
    std::optional<Dates> askDates(const QString&) override { return std::nullopt; }
    std::optional<Times> askTimes(const QString&) override { return std::nullopt; }
};

// Uses the 30,000-line demo, a separate cache folder from the one main uses.
void criteriaBesideFilterBox() {
    const QString folder = bench::demoFolder(
        u"grid-30k"_s, {u"--articles"_s, u"20000"_s, u"--list-lines"_s, u"30000"_s});
    // main is still connected to the large demo, so every database is closed before connecting to
    // this folder.
    fw::db::CloseAllDatabases();
    bench::connectDemo(folder);
    DeclarationSession session(3);
    session.importer().CreateWorkTable();
    session.importer().ImportListFile(bench::listFileIn(folder));
    session.CreateDeclarationView();
    // Empty filters give the row count of the whole declaration, which the table heading prints.
    session.setFilters({});
    const qsizetype all = session.query().dataset().recordCount();

    // Each of the three rounds reopens the query with the first filter box ticked. boxRows is read
    // after the last round.
    const double box = bestOf(3, [&] { session.setFilters({true, false, false}); });
    const qsizetype boxRows = session.query().dataset().recordCount();
    // The filters are cleared again, so the typed criteria start from the unfiltered declaration.
    session.setFilters({});

    NoRanges ranges;
    fw::grid::SearchFilter filter;
    filter.setQuery(&session.query());
    fw::grid::SearchFilter::Column description;
    // Scans the session's columns for Nombre; if several match, the last one's index is kept.
    for (int i = 0; i < session.columns().count(); ++i) {
        if (session.columns().at(i).fieldName == u"Nombre"_s)
            description.index = i;
    }
    description.fieldName = u"Nombre"_s;
    std::printf("\n%lld products: %-28s %8s %10s %7s\n", static_cast<long long>(all), "reopen",
                "rows", "seconds", "ratio");
    std::printf("%-42s %8lld %10.3f %7s\n", "filter box \"con movimiento\"",
                static_cast<long long>(boxRows), box, "1.00");
    // Each typed text is timed separately and printed with its ratio to the filter-box reopen. For
    // example, 0.30 s against a box time of 0.15 s prints 2.00.
    for (const char* typed : {"a", "*cilina", "-*cilina"}) {
        const double criterion = bestOf(3, [&] {
            // restored() and ApplySearch are timed together in every round. The row count is read
            // after the last round.
            filter.restored();
            filter.ApplySearch(description, QString::fromUtf8(typed), ranges);
        });
        std::printf("%-42s %8lld %10.3f %7.2f\n",
                    qPrintable(u"typed into Descripción: "_s + QString::fromUtf8(typed)),
                    static_cast<long long>(session.query().dataset().recordCount()), criterion,
                    criterion / box);
    }
    session.close();
}

}  // namespace

// Measures six filter combinations on the large demo, then the article list, then the
// 30,000-product comparison.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = bench::largeDemoFolder();
    bench::connectDemo(folder);
    // The headless responder is installed before any session work.
    fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());

    DeclarationSession session(2);
    session.importer().CreateWorkTable();
    session.importer().ImportListFile(bench::listFileIn(folder));
    session.CreateDeclarationView();

    // A second, named QSQLITE connection on the same Korvella.db runs the session's SQL text
    // outside the framework.
    QSqlDatabase direct = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"direct"_s);
    direct.setDatabaseName(QDir(folder).filePath(u"Korvella.db"_s));
    direct.open();
    // SpanishCollation and UnicodeLike are installed on this connection before any statement is
    // executed on it.
    fw::db::SpanishCollation::install(direct);
    fw::db::UnicodeLike::install(direct);

    struct Combination {
        const char* name;
        bool movement, inStock, similar;
    };
    const Combination combinations[] = {
        {"none", false, false, false},    {"movement", true, false, false},
        {"in stock", false, true, false}, {"movement + in stock", true, true, false},
        {"similar", false, false, true},  {"movement + similar", true, false, true},
    };
    std::printf("%-22s %8s %10s %10s %7s\n", "filters", "rows", "reopen s", "direct s", "ratio");
    for (const Combination& c : combinations) {
        session.setFilters({c.movement, c.inStock, c.similar});
        // The reopen is timed first, and then the SQL text of the reopened query is copied for the
        // direct run.
        const double reopen = bestOf(3, [&] { session.OpenDeclarationQuery(); });
        const QString text = session.query().sqlText();
        long long rows = 0;
        // The direct run executes that text once per round and reads every value of every row.
        // rows is reset inside the lambda, so it holds the count of the last round.
        const double directRun = bestOf(3, [&] {
            QSqlQuery query(direct);
            // A forward-only query does not keep rows already read.
            query.setForwardOnly(true);
            query.exec(text);
            rows = 0;
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i)
                    query.value(i);
                ++rows;
            }
        });
        // The ratio is reopen time over direct time; above 1.00 means the session is slower.
        std::printf("%-22s %8lld %10.3f %10.3f %7.2f\n", c.name, rows, reopen, directRun,
                    reopen / directRun);
    }

    // All filters are cleared, so the article list is created from the whole declaration.
    session.setFilters({});
    const qsizetype rows = session.query().dataset().recordCount();
    const double seconds =
        bench::wallSeconds([&] { ArticleLists::CreateArticleList(u"Bench"_s, session.query()); });
    std::printf("article list of %lld rows: %.3f s, %.0f statements/s\n",
                static_cast<long long>(rows), seconds, (rows + 8) / seconds);
    // The list is deleted after timing, so the next run can create it again under the same name.
    ArticleLists::DeleteArticleList(u"Bench"_s);
    session.close();
    direct.close();
    // Called after the session and the direct connection are closed.
    criteriaBesideFilterBox();
    return 0;
}
