// Builds the demo pharmacy: the database file, a synthetic official list and the alias file
// that points the program at the database.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "framework/db/AliasStore.h"
#include "framework/util/Errors.h"
#include "tools/DemoCatalog.h"
#include "tools/DemoDatabase.h"
#include "tools/DemoOptions.h"
#include "tools/EsvacListWriter.h"
#include "tools/MovementGenerator.h"

using namespace Qt::StringLiterals;

namespace {

// The SQLite side files are removed too, so nothing from a previous database remains beside the
// new one.
void removeDatabaseFiles(const QString& filePath) {
    for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(filePath + suffix);
}

demo::MovementCounts writeDatabase(const QString& filePath, const demo::DemoOptions& options,
                                   const demo::DemoCatalog& catalog, demo::DemoRandom& random) {
    removeDatabaseFiles(filePath);
    // QFile::remove failures are not reported, so checking the main file turns a failed removal
    // into an error before anything is written.
    if (QFile::exists(filePath))
        throw fw::Error(u"No se ha podido sustituir el fichero %1."_s.arg(filePath));
    // Any fw::Error while filling the database deletes the partial files and is rethrown with the
    // path.
    try {
        demo::DemoDatabase database(filePath);
        for (const demo::DemoArticle& article : catalog.articles())
            database.insertArticle(article);
        // Movements are generated only after every article is inserted, using the same random
        // object; finish() runs before the counts are returned.
        const demo::MovementCounts counts =
            demo::MovementGenerator(options, catalog, random).writeTo(database);
        database.finish();
        return counts;
    } catch (const fw::Error& error) {
        removeDatabaseFiles(filePath);
        throw fw::Error(
            u"No se ha podido crear la base de datos %1: %2"_s.arg(filePath, error.message()));
    }
}

void writeAliases(const QString& filePath, const QString& databasePath) {
    fw::db::AliasStore aliases;
    // The alias RERARAZ points at SQLite with the absolute database path.
    aliases.put({u"RERARAZ"_s, {u"TYPE=SQLITE"_s, u"DATABASE NAME="_s + databasePath}});
    if (!aliases.save(filePath))
        throw fw::Error(u"No se ha podido escribir el fichero %1."_s.arg(filePath));
}

// Writes UTF-8 and adds one newline.
void print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        const demo::DemoOptions options =
            demo::DemoOptions::parse(QCoreApplication::arguments().mid(1));
        QElapsedTimer timer;
        timer.start();

        // A relative output folder is resolved against the working directory, and mkpath(".") also
        // creates any missing parents.
        const QDir folder(QDir(options.outputFolder).absolutePath());
        if (!folder.mkpath(u"."_s))
            throw fw::Error(u"No se ha podido crear la carpeta %1."_s.arg(folder.path()));

        // One random object feeds the catalog, the database and the list in that order, so
        // reordering these calls changes which draws each step receives.
        demo::DemoRandom random(options.seed);
        const demo::DemoCatalog catalog(options, random);
        const QString databasePath = folder.absoluteFilePath(u"Korvella.db"_s);
        const demo::MovementCounts counts = writeDatabase(databasePath, options, catalog, random);
        // The list and aliases are written only after the database succeeds, because a database
        // failure throws first.
        demo::EsvacListWriter::write(folder.absoluteFilePath(demo::EsvacListWriter::fileName()),
                                     demo::EsvacListWriter::text(catalog.products(), options.year,
                                                                 options.listLines, random));
        writeAliases(folder.absoluteFilePath(u"aliases.conf"_s), databasePath);

        // Reports zero list lines when there are no products, matching text() writing only the
        // header. The elapsed time is shown in seconds to one decimal with a decimal comma, so
        // 2300 ms prints 2,3.
        print(stdout,
              u"Demo creada en %1: %2 artículos, %3 ventas con %4 líneas, %5 "
              "recepciones con %6 líneas, lista de %7 productos (%8 distintos); "
              "%9 s"_s.arg(folder.path())
                  .arg(catalog.articles().size())
                  .arg(counts.sales)
                  .arg(counts.saleLines)
                  .arg(counts.receipts)
                  .arg(counts.receiptLines)
                  .arg(catalog.products().empty() ? 0 : options.listLines)
                  .arg(catalog.products().size())
                  .arg(QString::number(double(timer.elapsed()) / 1000, 'f', 1)
                           .replace(QLatin1Char('.'), QLatin1Char(','))));
        return 0;
    } catch (const fw::Error& error) {
        // Every fw::Error ends the run with its message on stderr and exit code 1.
        print(stderr, error.message());
        return 1;
    }
}
