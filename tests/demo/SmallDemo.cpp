/*
 * A fixture that makes one small demo per test suite in a shared folder. It gives the paths of the
 * demo's database and product list, plus a reader that turns the list into one field list per
 * product line.
 */
#include "tests/demo/SmallDemo.h"

#include <QDir>

#include "framework/util/Windows1252.h"
#include "tests/demo/DemoRun.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace test {

// Runs once before the suite's tests. A failed run aborts setup and shows the tool's error output.
void SmallDemo::SetUpTestSuite() {
    const DemoRun run = DemoRun::small(folder());
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
}

QString SmallDemo::folder() {
    return QDir(TestEnvironment::instance().root()).filePath(u"small-demo"_s);
}

QString SmallDemo::databasePath(const QString& folder) {
    return QDir(folder).filePath(u"Korvella.db"_s);
}

QString SmallDemo::listPath(const QString& folder) {
    return QDir(folder).filePath(u"Listado_Antibioticos_Veterinarios_ESVAC.csv"_s);
}

QList<QStringList> SmallDemo::listProducts(const QString& path) {
    const QString text = fw::util::Windows1252::decode(readFile(path));
    QList<QStringList> products;
    // The text is decoded from Windows-1252 and split on CRLF. Header lines starting with '$' are
    // skipped, and fields are cut at ';' with no quoting.
    for (const QString& line : text.split(u"\r\n"_s, Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'$'))
            products << line.split(u';');
    }
    return products;
}

}  // namespace test
