/*
 * Checks that building either export fails with a message saying OpenOffice may not be installed
 * when no office answers on the pipe and the program that would start one is absent.
 * pointAtMissingOffice redirects the connection through environment variables, creationError
 * builds one export and returns its error message (empty when construction succeeds), and the test
 * puts the shared test office back at the end.
 */
#include <QCoreApplication>

#include "framework/export/libreoffice/TOleOOCalc.h"
#include "framework/export/libreoffice/TOleOOWriter.h"
#include "framework/util/Errors.h"
#include "tests/libreoffice/TestOffice.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// No office listens on this pipe and the program to start it is not there.
void pointAtMissingOffice() {
    const QString missing =
        test::TestEnvironment::instance().makeFolder(u"sin-office"_s) + u"/soffice"_s;
    // The program path names a file called soffice inside a test folder, so there is nothing to
    // start.
    qputenv("QUORVIAL_LIBREOFFICE_SOFFICE", missing.toLocal8Bit());
    // The pipe name carries this process's id, so it differs from the run's well-known pipe.
    qputenv("QUORVIAL_LIBREOFFICE_PIPE",
            "quorvial_missing_" + QByteArray::number(QCoreApplication::applicationPid()));
}

template <typename Export>
QString creationError() {
    try {
        Export created(false);
    } catch (const fw::Error& error) {
        return error.message();
    }
    return {};
}

TEST(OfficeMissingTest, CreatingAnExportTellsThatOpenOfficeMayBeMissing) {
    pointAtMissingOffice();
    EXPECT_EQ(
        creationError<fw::office::TOleOOWriter>(),
        u"Ocurrió un error al tratar de crear una instancia TOleOOWriter. Puede que OpenOffice no esté instalado en la máquina local."_s);
    EXPECT_EQ(
        creationError<fw::office::TOleOOCalc>(),
        u"Ocurrió un error al tratar de crear la instancia de TOleOOCalc. Puede que OpenOffice no esté instalado en la máquina local."_s);
    // Undoes pointAtMissingOffice for the tests that follow in this process.
    test::UseTestOffice();
    qunsetenv("QUORVIAL_LIBREOFFICE_SOFFICE");
}

}  // namespace
