/*
 * Runs the program through /bin/sh in headless mode to check how it treats list and CSV paths:
 * files that are not regular files, a failing list that would replace an article list, paths whose
 * bytes are not UTF-8, and a list holding a NUL byte. runShell passes the binary path as $0, so
 * each script starts it with exec "$0", and runProgram builds such a script from single-quoted
 * arguments. The fixture seeds article 578001, which kProduct's national code matches, and readCsv
 * returns an empty string when no CSV was written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include "tests/support/PharmacyFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;
const QString kProduct =
    u"1;2025;S;1 ESP;CLAMOXYL 250 INY;LAB;578001;Susp;SUS;Vial;100 ml;V;250;mg;QJ"_s;

// finished is false when the program outlasted the 30-second wait and was killed; exitCode then
// carries no meaningful status.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// The program, started through the shell so that an argument can hold any bytes.
ProgramRun runShell(const QString& script, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(u"/bin/sh"_s, {u"-c"_s, script, QString::fromUtf8(QUORVIAL_BINARY)});
    ProgramRun run;
    run.finished = process.waitForFinished(30000);
    if (!run.finished)
        process.kill();
    // After a kill this second wait lets the process end before its exit code and standard error
    // are read; after a normal finish it returns at once.
    process.waitForFinished();
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun runProgram(const QStringList& arguments, const QString& folder) {
    // Each argument is wrapped in single quotes so the shell passes it without expanding variables
    // or globs or splitting it at spaces.
    QString script = u"exec \"$0\""_s;
    for (const QString& argument : arguments)
        script += u" '"_s + argument + QLatin1Char('\'');
    return runShell(script, folder);
}

class HeadlessLists : public ::testing::Test {
protected:
    void SetUp() override {
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        csv = QDir(pharmacy.folder()).filePath(u"salida.csv"_s);
    }
    QString readCsv() const {
        QFile file(csv);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    test::PharmacyFixture pharmacy;
    QString csv;
};

}  // namespace

TEST_F(HeadlessLists, WhatIsNotARegularFileIsRefusedAtOnceAndNothingIsLeft) {
    const QString fifo = QDir(pharmacy.folder()).filePath(u"tuberia.csv"_s);
    // A FIFO can block an open or read and /dev/zero never ends, so a run that hangs on them shows
    // up as finished being false after 30 seconds.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        QString refusal;
    };
    const Case cases[] = {
        {fifo, u"es una tubería (FIFO), no un fichero de texto."_s},
        {u"/dev/zero"_s, u"es un dispositivo, no un fichero de texto."_s},
        {pharmacy.folder(), u"es una carpeta, no un fichero de texto."_s},
    };
    for (const Case& c : cases) {
        const ProgramRun run =
            runProgram({u"--headless"_s, u"--list"_s, c.path, u"--csv"_s, csv}, pharmacy.folder());
        ASSERT_TRUE(run.finished) << c.path.toStdString();
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.refusal)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(u"el parámetro que indica el Año"_s))
            << run.errors.toStdString();
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty()) << c.path.toStdString();
    }
}

TEST_F(HeadlessLists, AListThatFailsCannotReplaceAnArticleListWithAnEmptyOne) {
    const QString good =
        pharmacy.writeListFile(u"buena.csv"_s, {u"$ANYO=2025"_s, kTitles, kProduct});
    // Its last line has no separator for the two titled columns; with exit 1, ItemListaArticu must
    // still hold only 578001 from the first run, so the failing load did not empty Antibióticos.
    const QString failing = pharmacy.writeListFile(
        u"mala.csv"_s,
        {u"$ANYO=2025"_s, u"$TITCOL=NOMBRE;CODNAL"_s, u"UNO;578002"_s, u"sin campos"_s});
    const ProgramRun created =
        runProgram({u"--headless"_s, u"--list"_s, good, u"--crear-lista"_s, u"Antibióticos"_s},
                   pharmacy.folder());
    ASSERT_EQ(created.exitCode, 0) << created.errors.toStdString();

    const ProgramRun replaced =
        runProgram({u"--headless"_s, u"--list"_s, failing, u"--crear-lista"_s, u"Antibióticos"_s},
                   pharmacy.folder());
    EXPECT_EQ(replaced.exitCode, 1) << replaced.errors.toStdString();
    EXPECT_EQ(
        pharmacy.scalar(u"select group_concat(XItem_IdArticu) from ItemListaArticu"_s).toString(),
        u"578001"_s);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(HeadlessLists, AListPathThatIsNotUtf8IsRead) {
    const QString written =
        pharmacy.writeListFile(u"temporal.csv"_s, {u"$ANYO=2025"_s, kTitles, kProduct});
    // QFile::encodeName gives the folder's bytes, and the appended byte 0xE9 makes a name that is
    // not valid UTF-8.
    const QByteArray native = QFile::encodeName(pharmacy.folder()) + "/lista_\xE9.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    // The written list is moved under the raw byte name so that only that name reaches the
    // program.
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), native.constData()), 0);
    // The shell makes the byte 0xE9, which is no UTF-8, part of the argument.
    const ProgramRun run = runShell(
        u"exec \"$0\" --headless --list \"$(printf 'lista_\\351.csv')\" --csv '%1'"_s.arg(csv),
        pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Three pieces: the header, the one product row and the empty tail after the final CRLF.
    EXPECT_EQ(readCsv().split(u"\r\n"_s).size(), 3) << readCsv().toStdString();
}

TEST_F(HeadlessLists, ACsvPathThatIsNotUtf8IsWrittenUnderThatName) {
    const QString list =
        pharmacy.writeListFile(u"lista.csv"_s, {u"$ANYO=2025"_s, kTitles, kProduct});
    const QByteArray native = QFile::encodeName(pharmacy.folder()) + "/salida_\xE9.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    const ProgramRun run = runShell(
        u"exec \"$0\" --headless --list '%1' --csv \"$(printf 'salida_\\351.csv')\""_s.arg(list),
        pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // access on the raw bytes shows the file exists under exactly that name, not a UTF-8
    // re-encoding of it.
    EXPECT_EQ(::access(native.constData(), F_OK), 0);
}

TEST_F(HeadlessLists, ANulIsReportedOnStandardErrorAndTheLinesBeforeItLoad) {
    const QString path = QDir(pharmacy.folder()).filePath(u"nulo.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$ANYO=2025\r\n" + kTitles.toLatin1() + "\r\n" + kProduct.toLatin1() + "\r\n");
    file.write(QByteArray("\0", 1) + kProduct.toLatin1() + "\r\n");
    file.close();
    const ProgramRun run =
        runProgram({u"--headless"_s, u"--list"_s, path, u"--csv"_s, csv}, pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(
        u"Atención: El fichero\n'nulo.csv'\ntiene un carácter nulo en la línea 4:"_s))
        << run.errors.toStdString();
    EXPECT_EQ(readCsv().split(u"\r\n"_s).size(), 3) << readCsv().toStdString();
}
