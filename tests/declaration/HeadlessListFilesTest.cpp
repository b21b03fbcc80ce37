#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include "tests/support/PharmacyFixture.h"

namespace {

const QString kTitles = QStringLiteral(
    "$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC");
const QString kProduct =
    QStringLiteral("1;2025;S;1 ESP;CLAMOXYL 250 INY;LAB;578001;Susp;SUS;Vial;100 ml;V;250;mg;QJ");

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// The program, started through the shell so that an argument can hold any bytes.
ProgramRun runShell(const QString& script, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(QUORVIAL_BINARY)});
    ProgramRun run;
    run.finished = process.waitForFinished(30000);
    if (!run.finished)
        process.kill();
    process.waitForFinished();
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun runProgram(const QStringList& arguments, const QString& folder) {
    QString script = QStringLiteral("exec \"$0\"");
    for (const QString& argument : arguments)
        script += QStringLiteral(" '") + argument + QLatin1Char('\'');
    return runShell(script, folder);
}

class HeadlessLists : public ::testing::Test {
protected:
    void SetUp() override {
        pharmacy.addArticle(QStringLiteral("578001"), QStringLiteral("CLAMOXYL 250"));
        csv = QDir(pharmacy.folder()).filePath(QStringLiteral("salida.csv"));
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
    const QString fifo = QDir(pharmacy.folder()).filePath(QStringLiteral("tuberia.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        QString refusal;
    };
    const Case cases[] = {
        {fifo, QStringLiteral("es una tubería (FIFO), no un fichero de texto.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("es un dispositivo, no un fichero de texto.")},
        {pharmacy.folder(), QStringLiteral("es una carpeta, no un fichero de texto.")},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram({QStringLiteral("--headless"), QStringLiteral("--list"),
                                           c.path, QStringLiteral("--csv"), csv},
                                          pharmacy.folder());
        ASSERT_TRUE(run.finished) << c.path.toStdString();
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.refusal)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("el parámetro que indica el Año")))
            << run.errors.toStdString();
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty()) << c.path.toStdString();
    }
}

TEST_F(HeadlessLists, AListThatFailsCannotReplaceAnArticleListWithAnEmptyOne) {
    const QString good = pharmacy.writeListFile(QStringLiteral("buena.csv"),
                                                {QStringLiteral("$ANYO=2025"), kTitles, kProduct});
    const QString failing = pharmacy.writeListFile(
        QStringLiteral("mala.csv"),
        {QStringLiteral("$ANYO=2025"), QStringLiteral("$TITCOL=NOMBRE;CODNAL"),
         QStringLiteral("UNO;578002"), QStringLiteral("sin campos")});
    const ProgramRun created =
        runProgram({QStringLiteral("--headless"), QStringLiteral("--list"), good,
                    QStringLiteral("--crear-lista"), QStringLiteral("Antibióticos")},
                   pharmacy.folder());
    ASSERT_EQ(created.exitCode, 0) << created.errors.toStdString();

    const ProgramRun replaced =
        runProgram({QStringLiteral("--headless"), QStringLiteral("--list"), failing,
                    QStringLiteral("--crear-lista"), QStringLiteral("Antibióticos")},
                   pharmacy.folder());
    EXPECT_EQ(replaced.exitCode, 1) << replaced.errors.toStdString();
    EXPECT_EQ(
        pharmacy.scalar(QStringLiteral("select group_concat(XItem_IdArticu) from ItemListaArticu"))
            .toString(),
        QStringLiteral("578001"));
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(HeadlessLists, AListPathThatIsNotUtf8IsRead) {
    const QString written = pharmacy.writeListFile(
        QStringLiteral("temporal.csv"), {QStringLiteral("$ANYO=2025"), kTitles, kProduct});
    const QByteArray native = QFile::encodeName(pharmacy.folder()) + "/lista_\xE9.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), native.constData()), 0);
    // The shell makes the byte 0xE9, which is no UTF-8, part of the argument.
    const ProgramRun run = runShell(
        QStringLiteral("exec \"$0\" --headless --list \"$(printf 'lista_\\351.csv')\" --csv '%1'")
            .arg(csv),
        pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(readCsv().split(QStringLiteral("\r\n")).size(), 3) << readCsv().toStdString();
}

TEST_F(HeadlessLists, ACsvPathThatIsNotUtf8IsWrittenUnderThatName) {
    const QString list = pharmacy.writeListFile(QStringLiteral("lista.csv"),
                                                {QStringLiteral("$ANYO=2025"), kTitles, kProduct});
    const QByteArray native = QFile::encodeName(pharmacy.folder()) + "/salida_\xE9.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    const ProgramRun run = runShell(
        QStringLiteral("exec \"$0\" --headless --list '%1' --csv \"$(printf 'salida_\\351.csv')\"")
            .arg(list),
        pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(::access(native.constData(), F_OK), 0);
}

TEST_F(HeadlessLists, ANulIsReportedOnStandardErrorAndTheLinesBeforeItLoad) {
    const QString path = QDir(pharmacy.folder()).filePath(QStringLiteral("nulo.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$ANYO=2025\r\n" + kTitles.toLatin1() + "\r\n" + kProduct.toLatin1() + "\r\n");
    file.write(QByteArray("\0", 1) + kProduct.toLatin1() + "\r\n");
    file.close();
    const ProgramRun run = runProgram({QStringLiteral("--headless"), QStringLiteral("--list"), path,
                                       QStringLiteral("--csv"), csv},
                                      pharmacy.folder());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("Atención: El fichero\n'nulo.csv'\ntiene un carácter nulo en la línea 4:")))
        << run.errors.toStdString();
    EXPECT_EQ(readCsv().split(QStringLiteral("\r\n")).size(), 3) << readCsv().toStdString();
}
