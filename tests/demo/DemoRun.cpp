/*
 * Runs the demo database generator as a child process and keeps its exit code and both output
 * streams. It also offers a small run with fixed sizes plus extra options, and reads whole files
 * for the tests, SQL schema scripts among them.
 */
#include "tests/demo/DemoRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace test {

// Waits up to 120 seconds. On a timeout the run comes back default-constructed, with no output
// read.
DemoRun DemoRun::start(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(MAKE_DEMO_DB_PATH), arguments);
    DemoRun run;
    if (!process.waitForFinished(120000))
        return run;
    // A crash reports -1 instead of the exit code QProcess holds.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

DemoRun DemoRun::small(const QString& folder, const QStringList& more) {
    // A leap year, so the last second of the year is the 366th day's.
    return start(QStringList{u"--out"_s, folder, u"--articles"_s, u"300"_s, u"--years"_s,
                             QString::number(kYears), u"--year"_s, QString::number(kYear),
                             u"--sale-lines-per-year"_s, u"2000"_s, u"--receipt-lines-per-year"_s,
                             u"600"_s, u"--list-lines"_s, QString::number(kListLines)} +
                 more);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString schemaScript(const QString& fileName) {
    return QString::fromUtf8(
        readFile(QDir(QString::fromUtf8(PHARMACY_SQL_DIR)).filePath(fileName)));
}

}  // namespace test
