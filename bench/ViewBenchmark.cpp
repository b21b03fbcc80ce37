// Opening the declaration view beside a hand-written GROUP BY that gives the same rows, on one
// connection and in one run: lists of 1,000 to 100,000 lines over 2,000,000 sale lines, lists of
// 3,000 lines over 200,000, 2,000,000 and 10,000,000 sale lines, and the same over a copy of the
// 2,000,000-line demo whose line tables have only the single-column code indexes.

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

using namespace quorvial;

namespace {

const QString kDatabaseFile = QStringLiteral("Korvella.db");

QString groupByQuery(const QString& table, int year) {
    const QString start = QStringLiteral("'%1-01-01'").arg(year);
    const QString end = QStringLiteral("'%1-01-01'").arg(year + 1);
    return QStringLiteral(
               "select T.*, case when ifnull(A.IdArticu, '') <> '' then 'Sí' else 'No' end as "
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
               " order by T.Nombre, T.CodNal")
        .arg(table, start, end);
}

double bestOf(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i)
        best = std::min(best, bench::wallSeconds(work));
    return best;
}

bool sameRows(const fw::db::Dataset& a, const fw::db::Dataset& b) {
    if (a.recordCount() != b.recordCount() || a.fieldCount() != b.fieldCount())
        return false;
    for (qsizetype row = 0; row < a.recordCount(); ++row) {
        for (int field = 0; field < a.fieldCount(); ++field) {
            const QVariant x = a.valueAt(row, field);
            const QVariant y = b.valueAt(row, field);
            if (x.isNull() != y.isNull() || (!x.isNull() && x != y))
                return false;
        }
    }
    return true;
}

// The demo's list with its data lines repeated up to that many lines.
QString listOfLines(const QString& folder, int lines) {
    const QString path = QDir(folder).filePath(QStringLiteral("lista-%1.csv").arg(lines));
    if (QFile::exists(path))
        return path;
    QFile source(bench::listFileIn(folder));
    source.open(QIODevice::ReadOnly);
    QList<QByteArray> all = source.readAll().split('\n');
    QByteArray text = all.takeFirst() + '\n';
    text += all.takeFirst() + '\n';
    all.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    for (int i = 0; i < lines; ++i)
        text += all[i % all.size()] + '\n';
    QFile target(path);
    target.open(QIODevice::WriteOnly);
    target.write(text);
    return path;
}

struct Figures {
    qsizetype rows = 0;
    double view = 0;
    double groupBy = 0;
    double correlated = -1;  // the specified text's correlated sub-queries, when measured
    bool same = false;
};

// Closing a session closes its connection too, so each measure connects anew.
Figures measure(const QString& folder, qint64 handle, const QString& listFile,
                bool withCorrelated) {
    fw::db::CloseAllDatabases();
    bench::connectDemo(folder);
    Figures figures;
    DeclarationSession session(handle);
    session.importer().CreateWorkTable();
    session.importer().ImportListFile(listFile);
    figures.view = bestOf(3, [&] {
        session.CreateDeclarationView();
        session.OpenDeclarationQuery();
    });
    fw::db::Dataset handRows;
    figures.groupBy = bestOf(3, [&] {
        handRows =
            fw::db::OpenSQLText(groupByQuery(session.workTable(), session.year()))->dataset();
    });
    figures.rows = session.query().dataset().recordCount();
    figures.same = sameRows(session.query().dataset(), handRows);
    if (withCorrelated) {
        const DeclarationStatements sql(fw::db::MainDialect());
        fw::db::ExecSQLText(sql.dropView(session.workView()));
        fw::db::ExecSQLText(
            sql.correlatedDeclarationView(session.workView(), session.workTable(), session.year()));
        figures.correlated = bench::wallSeconds([&] { session.OpenDeclarationQuery(); });
        figures.same = figures.same && sameRows(session.query().dataset(), handRows);
    }
    session.close();
    return figures;
}

void printHeader(const char* first) {
    std::printf("%-22s %8s %9s %10s %7s %14s %5s\n", first, "rows", "view s", "GROUP BY s", "ratio",
                "correlated s", "same");
}

void printRow(const QString& label, const Figures& f) {
    const QString correlated =
        f.correlated < 0 ? QStringLiteral("-") : QString::number(f.correlated, 'f', 3);
    std::printf("%-22s %8lld %9.3f %10.3f %7.2f %14s %5s\n", qPrintable(label),
                static_cast<long long>(f.rows), f.view, f.groupBy, f.view / f.groupBy,
                qPrintable(correlated), f.same ? "yes" : "NO");
}

// Makes a demo unless it is there already, telling how long the making took.
QString openDemo(const char* name, const QStringList& arguments) {
    const QString folder = QDir(bench::cacheFolder()).filePath(QString::fromLatin1(name));
    const bool cached = QFile::exists(QDir(folder).filePath(kDatabaseFile));
    const double seconds =
        bench::wallSeconds([&] { bench::demoFolder(QString::fromLatin1(name), arguments); });
    if (!cached)
        std::printf("demo %s made in %.1f s\n", name, seconds);
    return folder;
}

QStringList demoArguments(int saleLinesPerYear, int receiptLinesPerYear) {
    return {QStringLiteral("--sale-lines-per-year"),
            QString::number(saleLinesPerYear),
            QStringLiteral("--receipt-lines-per-year"),
            QString::number(receiptLinesPerYear),
            QStringLiteral("--years"),
            QStringLiteral("3"),
            QStringLiteral("--list-lines"),
            QStringLiteral("3000")};
}

// A copy of the demo whose code indexes on the line tables hold the code alone, as in pharmacy
// databases made before the covering indexes.
QString narrowIndexCopy(const QString& folder) {
    const QString copy = QDir(bench::cacheFolder()).filePath(QStringLiteral("view-2m-narrow"));
    const QString database = QDir(copy).filePath(kDatabaseFile);
    if (QFile::exists(database))
        return copy;
    QDir().mkpath(copy);
    QFile::copy(QDir(folder).filePath(kDatabaseFile), database);
    QFile::copy(bench::listFileIn(folder), bench::listFileIn(copy));
    fw::db::AliasStore aliases;
    aliases.put({QStringLiteral("RERARAZ"),
                 {QStringLiteral("TYPE=SQLITE"), QStringLiteral("DATABASE NAME=") + database}});
    aliases.save(QDir(copy).filePath(QStringLiteral("aliases.conf")));
    fw::db::CloseAllDatabases();
    bench::connectDemo(copy);
    for (const char* statement : {
             "DROP INDEX IX_Lineaventa_codigo",
             "CREATE INDEX IX_Lineaventa_codigo ON Lineaventa (codigo)",
             "DROP INDEX IX_LineaRecep_XArt_IdArticu",
             "CREATE INDEX IX_LineaRecep_XArt_IdArticu ON LineaRecep (XArt_IdArticu)",
             "PRAGMA analysis_limit = 1000",
             "ANALYZE",
         })
        fw::db::ExecSQLText(QString::fromLatin1(statement));
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
    qint64 handle = 1;

    const QString twoMillion = openDemo("view-2m", demoArguments(666667, 166667));
    std::printf("\n2,000,000 sale lines, 500,000 receipt lines; lists of N lines\n");
    printHeader("list lines");
    QMap<int, Figures> byList;
    for (const int lines : {1000, 3000, 10000, 30000, 100000}) {
        const QString file =
            lines == 3000 ? bench::listFileIn(twoMillion) : listOfLines(twoMillion, lines);
        byList[lines] = measure(twoMillion, handle++, file, lines <= 10000);
        printRow(QString::number(lines), byList[lines]);
        std::fflush(stdout);
    }

    std::printf("\nlists of 3,000 lines; N sale lines (a quarter as many receipt lines)\n");
    printHeader("sale lines");
    const struct {
        const char* label;
        const char* folder;
        int salesPerYear;
    } demos[] = {{"200,000", "view-200k", 66667},
                 {"2,000,000", nullptr, 0},
                 {"10,000,000", "view-10m", 3333334}};
    for (const auto& demo : demos) {
        if (!demo.folder) {
            printRow(QString::fromLatin1(demo.label), byList[3000]);
            continue;
        }
        const QString folder =
            openDemo(demo.folder, demoArguments(demo.salesPerYear, demo.salesPerYear / 4));
        printRow(QString::fromLatin1(demo.label),
                 measure(folder, handle++, bench::listFileIn(folder), false));
        std::fflush(stdout);
    }

    const QString narrow = narrowIndexCopy(twoMillion);
    std::printf("\n2,000,000 sale lines without the covering indexes; lists of N lines\n");
    printHeader("list lines");
    QMap<int, Figures> narrowByList;
    for (const int lines : {3000, 30000}) {
        const QString file =
            lines == 3000 ? bench::listFileIn(narrow) : listOfLines(twoMillion, lines);
        narrowByList[lines] = measure(narrow, handle++, file, false);
        printRow(QString::number(lines), narrowByList[lines]);
    }

    const Figures& three = byList[3000];
    std::printf("\nview / GROUP BY on 3,000 lines: %.2f (target 1.00 at most)\n",
                three.view / three.groupBy);
    std::printf("view on 30,000 lines / on 3,000 lines: %.2f (target 1.50 at most)\n",
                byList[30000].view / three.view);
    std::printf("without covering indexes, view / GROUP BY on 3,000 lines: %.2f\n",
                narrowByList[3000].view / narrowByList[3000].groupBy);
    fw::db::CloseAllDatabases();
    return 0;
}
