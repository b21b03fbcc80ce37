/*
 * Tests the demo generator end to end by running it as a process. It checks that the same seed
 * gives identical output and that a rerun overwrites an earlier demo. It checks the alias file and
 * the one-line summary the tool writes. It checks the Spanish refusals, with usage text, for bad
 * options, and failure when the output folder cannot be made. Each test works in its own folder
 * from the shared test environment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/db/AliasStore.h"
#include "tests/demo/DemoRun.h"
#include "tests/demo/SmallDemo.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace test {
namespace {

QString folderNamed(const QString& name) {
    return TestEnvironment::instance().makeFolder(name);
}

// Seeds 7 and 8 first give different lists, which shows the seed is used. Seed 7 is then rerun
// into the second folder over the seed 8 demo, so matching bytes show both determinism and a full
// overwrite.
TEST(DemoTool, GivesByteIdenticalFilesForTheSameSeedAndOverwritesAnEarlierDemo) {
    const QString first = folderNamed(u"seed-a"_s);
    const QString second = folderNamed(u"seed-b"_s);
    ASSERT_EQ(DemoRun::small(first, {u"--seed"_s, u"7"_s}).exitCode, 0);
    ASSERT_EQ(DemoRun::small(second, {u"--seed"_s, u"8"_s}).exitCode, 0);
    EXPECT_NE(readFile(SmallDemo::listPath(first)), readFile(SmallDemo::listPath(second)));

    ASSERT_EQ(DemoRun::small(second, {u"--seed"_s, u"7"_s}).exitCode, 0);
    const QByteArray database = readFile(SmallDemo::databasePath(first));
    // Guards the comparison below, since two missing files would read as equal empty arrays.
    ASSERT_FALSE(database.isEmpty());
    EXPECT_TRUE(database == readFile(SmallDemo::databasePath(second)));
    EXPECT_EQ(readFile(SmallDemo::listPath(first)), readFile(SmallDemo::listPath(second)));
    // A rollback journal left beside the database would mean a write was not completed.
    EXPECT_FALSE(QFile::exists(SmallDemo::databasePath(second) + u"-journal"_s));
}

TEST(DemoTool, WritesTheAliasFileAndASummaryLine) {
    const QString folder = folderNamed(u"aliases"_s);
    const DemoRun run = DemoRun::small(folder);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty());
    // The summary is exactly one line: a single newline, at the very end.
    EXPECT_EQ(run.standardOutput.count('\n'), 1);
    EXPECT_TRUE(run.standardOutput.endsWith('\n'));
    EXPECT_TRUE(run.standardOutput.contains("300 artículos")) << run.standardOutput.toStdString();

    const QString aliasFile = QDir(folder).filePath(u"aliases.conf"_s);
    const QString databasePath = QDir(folder).absoluteFilePath(u"Korvella.db"_s);
    // The alias names the database by its absolute path, and the file must match this text
    // exactly, including the one trailing newline.
    EXPECT_EQ(QString::fromUtf8(readFile(aliasFile)),
              u"[RERARAZ]\nTYPE=SQLITE\nDATABASE NAME="_s + databasePath + QLatin1Char('\n'));
    // Reading the file back through the framework's alias store shows the application can parse
    // what the tool wrote.
    const auto alias = fw::db::AliasStore::load(aliasFile).find(u"RERARAZ"_s);
    ASSERT_TRUE(alias.has_value());
    EXPECT_EQ(alias->driver(), u"SQLITE"_s);
    EXPECT_EQ(alias->parameter(u"DATABASE NAME"_s), databasePath);
}

struct BadOptions {
    const char* name;
    std::vector<const char*> arguments;
    const char* message;
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const BadOptions& options, std::ostream* out) {
    *out << options.name;
}

class DemoToolOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(DemoToolOptions, AreRefusedWithASpanishMessage) {
    const QString folder = folderNamed(u"refused"_s);
    QStringList arguments{u"--out"_s, folder};
    for (const char* argument : GetParam().arguments)
        arguments << QString::fromUtf8(argument);
    // Uses start rather than small, so only the bad options follow the output folder.
    const DemoRun run = DemoRun::start(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.contains(GetParam().message)) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Uso: make_demo_db"));
    // A refused run must stop before it creates the database.
    EXPECT_FALSE(QFile::exists(SmallDemo::databasePath(folder)));
}

// In the EmptyFolder row, the empty --out comes after the test's own --out, and it is the value
// the tool reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoToolOptions,
    ::testing::Values(
        BadOptions{"UnknownOption", {"--bogus", "1"}, "Opción desconocida: --bogus"},
        BadOptions{"MissingValue", {"--articles"}, "Falta el valor de la opción --articles."},
        BadOptions{"NotANumber", {"--articles", "muchos"}, "Valor no válido para --articles"},
        BadOptions{"NoYears", {"--years", "0"}, "Valor no válido para --years: '0'"},
        BadOptions{
            "YearBeforeTheDeclaration", {"--year=2013"}, "Valor no válido para --year: '2013'"},
        BadOptions{"NegativeSeed", {"--seed", "-1"}, "Valor no válido para --seed"},
        BadOptions{"EmptyFolder", {"--out", ""}, "La carpeta de salida no puede estar vacía."}),
    [](const ::testing::TestParamInfo<BadOptions>& info) { return std::string(info.param.name); });

// A plain file sits where a parent folder of the output would have to go, so creating the output
// folder must fail.
TEST(DemoTool, FailsWhenTheFolderCannotBeMade) {
    const QString blocker = QDir(folderNamed(u"blocked"_s)).filePath(u"file"_s);
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const DemoRun run = DemoRun::small(QDir(blocker).filePath(u"demo"_s));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("No se ha podido crear la carpeta"))
        << run.standardError.toStdString();
}

}  // namespace
}  // namespace test
