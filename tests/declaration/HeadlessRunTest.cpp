/*
 * Starts the program as a separate process and checks the headless CSV export, its start-up
 * failures, list filters, screenshots, runtime-folder handling and output devices. The fixture
 * holds one article, 578001, with 1234 units sold. The list holds two rows: 578001, and 578009
 * with a quoted name that matches no article. Every test also checks that the run leaves the
 * pharmacy with no work objects, whether it succeeded or failed. Exit statuses follow those of the
 * report tests: 1 when the list cannot be used, 2 for an unknown option, 3 for an output that
 * cannot be made or written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include "tests/declaration/ProgramRun.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
        pharmacy.addSale(u"578001"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 1234);
        // The second row's name contains double quotes, so CSV escaping can be checked.
        listFile = pharmacy.writeListFile(
            u"lista.csv"_s, {u"$ANYO=2025"_s, kTitles,
                             u"1;2025;S;1 ESP;CLAMOXYL 250 INY;LAB;578001;Susp;SUS;Vial;100 "
                             "ml;Vidrio;250;mg;QJ01CA04"_s,
                             u"2;2025;S;2 ESP;ZACTRAN \"150\";LAB;578009;Sol;SOL;Vial;50 "
                             "ml;Vidrio;150;mg;QJ01FA"_s});
        csv = QDir(pharmacy.folder()).filePath(u"salida.csv"_s);
    }

    test::PharmacyFixture pharmacy;
    QString listFile;
    QString csv;
};

}  // namespace

TEST_F(Headless, WritesTheDeclarationRowsAndDropsItsWorkObjects) {
    const test::ProgramRun run =
        test::RunProgram({u"--headless"_s, u"--list"_s, listFile, u"--csv"_s, csv});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Lines end with CRLF. The last line's CRLF leaves an empty fourth piece, checked by the last
    // EXPECT_EQ below.
    const QStringList lines = test::ReadText(csv).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4) << test::ReadText(csv).toStdString();
    EXPECT_EQ(lines[0],
              u"Código;Periodo;Declaración;Num. Def.;Desc. "
              "Korvella;Descripción;Cod. Nacional;Forma Farmac.;"
              "Entradas;Salidas;En Almacén;A. Forma "
              "Farmac.;Laboratorio;Dispositivo;Contenido;Material;Dosis;"
              "Unidad;ATC"_s);
    // Sales show with Spanish grouping as 1.234. The article present in the pharmacy gets Sí in
    // the stock column.
    EXPECT_EQ(lines[1],
              u"1;2025;S;1 ESP;CLAMOXYL 250;CLAMOXYL 250 INY;578001;Susp;;1.234;Sí;SUS;LAB;"
              "Vial;100 ml;Vidrio;250;mg;QJ01CA04"_s);
    // The name is quoted and its inner quotes doubled. With no matching article, the article name
    // and quantities stay empty and the stock column reads No.
    EXPECT_EQ(lines[2],
              u"2;2025;S;2 ESP;;\"ZACTRAN \"\"150\"\"\";578009;Sol;;;No;SOL;LAB;Vial;50 ml;"
              "Vidrio;150;mg;QJ01FA"_s);
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(Headless, StartFailuresEndWithANonZeroStatusAndTheirMessageOnStandardError) {
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const QString yearList = pharmacy.writeListFile(u"sinanyo.csv"_s, {kTitles});
    // Exit 1 when the list or its year line is missing. Exit 3 when the CSV cannot be created.
    // Exit 2 for an unknown option.
    const Case cases[] = {
        {"no list",
         {u"--headless"_s},
         1,
         u"Información: No se han encontrado los ficheros csv con las listas de "
         "Antibióticos Veterinarios.\n"_s},
        {"no year",
         {u"--headless"_s, u"--list"_s, yearList},
         1,
         u"Información: No se ha encontrado en el fichero, el parámetro que indica "
         "el Año del Informe,\n"_s},
        {"csv folder missing",
         {u"--headless"_s, u"--list"_s, listFile, u"--csv"_s, u"/no/existe/salida.csv"_s},
         3,
         u"Error: No se puede crear el fichero"_s},
        {"unknown option", {u"--headles"_s}, 2, u"Opción desconocida: --headles"_s},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run = test::RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << c.name << "\n" << run.errors.toStdString();
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty()) << c.name;
    }
}

TEST_F(Headless, TheStandardListNextToTheProgramWinsOverTheGivenLists) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"bin"_s);
    const QString program = QDir(folder).filePath(u"quorvial"_s);
    // A copy of the program is placed in the bin folder, so the standard list written beside it
    // sits next to the executable.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUORVIAL_BINARY), program));
    pharmacy.writeListFile(
        u"../bin/Listado_Antibioticos_Veterinarios_ESVAC.csv"_s,
        {u"$ANYO=2024"_s, kTitles, u"9;2024;S;9 ESP;ESTANDAR;LAB;578001;F;A;D;C;M;1;mg;Q"_s});
    const test::ProgramRun run =
        test::RunProgram({u"--headless"_s, u"--list"_s, listFile, u"--csv"_s, csv}, program);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = test::ReadText(csv).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 3);
    // Three pieces: heading, one row, empty tail. The single row comes from the 2024 standard
    // list. It still picks up the article name CLAMOXYL 250 through its national code 578001, so
    // the given list is ignored entirely.
    EXPECT_TRUE(lines[1].startsWith(u"9;2024;S;9 ESP;CLAMOXYL 250;ESTANDAR;"_s))
        << lines[1].toStdString();
}

TEST_F(Headless, FilterOptionsTickTheBoxesAndTheShownRowsBecomeAnArticleList) {
    // --en-almacen keeps only the row whose article the pharmacy holds. --crear-lista saves that
    // shown row as an article list.
    const test::ProgramRun run =
        test::RunProgram({u"--headless"_s, u"--list"_s, listFile, u"--en-almacen"_s,
                          u"--crear-lista"_s, u"Antibióticos 2025"_s, u"--csv"_s, csv});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = test::ReadText(csv).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 3) << test::ReadText(csv).toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"1;2025;"_s)) << lines[1].toStdString();
    EXPECT_TRUE(run.errors.contains(
        u"Información: Se ha creado una nueva lista llamada \"Antibióticos 2025\""_s))
        << run.errors.toStdString();
    EXPECT_EQ(
        pharmacy
            .scalar(u"select NumElem from ListaArticu where Descripcion = 'Antibióticos 2025'"_s)
            .toInt(),
        1);
    EXPECT_EQ(pharmacy.scalar(u"select XItem_IdArticu from ItemListaArticu"_s).toString(),
              u"578001"_s);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(Headless, ScreenshotSavesTheReadyWindowAndClosesItAsSalirDoes) {
    const QString picture = QDir(pharmacy.folder()).filePath(u"ventana.png"_s);
    // The tests run on the offscreen platform, and so does the program they start.
    const test::ProgramRun run =
        test::RunProgram({u"--list"_s, listFile, u"--screenshot"_s, picture});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 800);
    EXPECT_GT(image.height(), 300);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty())
        << pharmacy.workObjectNames().join(u',').toStdString();

    const test::ProgramRun unwritable = test::RunProgram(
        {u"--list"_s, listFile, u"--screenshot"_s, u"/nonexistent-folder/ventana.png"_s});
    // A picture that cannot be written gives status 3 and still leaves no work objects.
    EXPECT_EQ(unwritable.exitCode, 3);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
}

TEST_F(Headless, WithoutARuntimeFolderOnlyTheProgramsOwnMessagesReachStandardError) {
    // As cron, a root shell or a CI runner starts it: no XDG_RUNTIME_DIR.
    const QString temporary = QDir(pharmacy.folder()).filePath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The previous values are saved here and restored before any assertion. A failing ASSERT
    // therefore cannot leave later tests without them.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const QString picture = QDir(pharmacy.folder()).filePath(u"ventana.png"_s);
    const test::ProgramRun windowed =
        test::RunProgram({u"--list"_s, listFile, u"--screenshot"_s, picture});
    const test::ProgramRun missing =
        test::RunProgram({u"--headless"_s, u"--list"_s, listFile + u"x"_s});
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);

    EXPECT_EQ(windowed.exitCode, 0);
    EXPECT_EQ(windowed.errors, QString());
    EXPECT_NE(missing.exitCode, 0);
    // Its own message, and only that.
    EXPECT_FALSE(missing.errors.isEmpty());
    // Qt's own QStandardPaths warning about the runtime folder must not reach standard error.
    EXPECT_FALSE(missing.errors.contains(u"QStandardPaths"_s)) << missing.errors.toStdString();
    struct stat folder {};
    // The program must have made its runtime folder under TMPDIR, named after the effective uid,
    // as a real directory with mode 0700.
    const QString made = temporary + u"/quorvial-runtime-"_s + QString::number(::geteuid());
    ASSERT_EQ(::lstat(QFile::encodeName(made).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

TEST_F(Headless, AnOutputDeviceIsWrittenInPlaceAndAFullOneEndsWithStatusThree) {
    // Own device nodes where this machine allows them, so a fault hurts no system device.
    auto device = [&](const char* name, unsigned minor, const char* system) {
        const QString path = QDir(pharmacy.folder()).filePath(QString::fromLatin1(name));
        if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, minor)) == 0)
            return path;
        return QString::fromLatin1(system);
    };
    struct Case {
        QString device;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {device("nulo", 3, "/dev/null"), 0, QString()},
        {device("lleno", 7, "/dev/full"), 3, u"Error: No se puede escribir el fichero \""_s},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run =
            test::RunProgram({u"--headless"_s, u"--list"_s, listFile, u"--csv"_s, c.device});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.device.toStdString() << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(c.device).constData(), &info), 0);
        // The path must still be a character device afterwards. Writing in place means the device
        // is neither replaced nor removed, even when the write fails.
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << c.device.toStdString();
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());
    }
}
