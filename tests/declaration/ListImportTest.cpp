/*
 * Tests list-file import through DeclarationSession, on a pharmacy fixture that holds one article
 * and records every message box. Each test writes a list, builds a session from it with
 * makeSession and calls start(). It then checks the year, caption, column titles, shown columns,
 * imported product names and the recorded messages. The cases cover a failing file whose settings
 * must not remain, marker lines, NUL cuts, the valid year range, the truncated structure message,
 * and a file name that is not UTF-8. One case limits the address space in a death-test child to
 * check that the import fails with a warning.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include "tests/declaration/AnsweredSession.h"

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "declaration/DeclarationSession.h"
#include "framework/db/Connections.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/FileNameCodec.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/RecordingResponder.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using namespace quorvial;
using fw::forms::MessageRequest;

namespace {

using fw::util::CR;

// The title line every good list uses. Its 15 titles are what columnTitles().size() counts after a
// good file.
const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;
// A session whose start found no valid year still shows the 2014 caption. The year caption appears
// only after a good file.
const QString kCaption2014 = u"Declaración 2014 de Antibióticos Veterinarios"_s;
const QString kCaption2025 = u"Declaración 2025 de Antibióticos Veterinarios"_s;
// The message raised when no valid year was read. CR separates its lines.
const QString kYearMessage =
    u"No se ha encontrado en el fichero, el parámetro que indica el Año del Informe,"_s + CR +
    u"o el Año indicado no es válido."_s + CR + CR + u"El programa se cerrará."_s;

// A product line with its fields in kTitles order: the name is the fifth field and the national
// code the seventh, 15 fields in all. The default code matches the article added in SetUp.
QString product(const QString& name, const QString& nationalCode = u"578001"_s) {
    return u"1;2025;S;1 ESP;%1;LAB;%2;Comprimido;COMP;Blíster;20;PVC;50;mg;QJ01"_s.arg(
        name, nationalCode);
}

// Detects AddressSanitizer through GCC's macro or Clang's __has_feature. The nested #if keeps
// __has_feature away from compilers that lack it.
bool addressSanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The process's mapped address space, as the kernel counts it against RLIMIT_AS.
rlim_t virtualMemoryBytes() {
    // Returns 0 when the file cannot be read or has no VmSize line. "VmSize:  300000 kB" gives
    // 300000 * 1024 bytes.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).replace("kB", "").trimmed().toLongLong()) * 1024;
    }
    return 0;
}

class ListImport : public test::AnsweredSession {
protected:
    void SetUp() override {
        AnsweredSession::SetUp();
        // Registered under 578001, the code product() uses by default.
        pharmacy.addArticle(u"578001"_s, u"CLAMOXYL 250"_s);
    }

    // Truncates, so a name used twice in one test holds only the newest bytes.
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(pharmacy.folder()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The texts of the recorded messages with this title, in the order they were raised.
    QStringList texts(const QString& title) const {
        QStringList all;
        for (const MessageRequest& request : messages->requests) {
            if (request.title == title)
                all << request.text;
        }
        return all;
    }

    static QStringList names(DeclarationSession& session) { return rows(session, "Nombre"); }

    // The session's column field names in order. Tests compare them with a fresh session's to see
    // that a failing file changed no columns.
    static QStringList shownFields(const DeclarationSession& session) {
        QStringList fields;
        for (const DeclarationColumn& column : session.columns().columns())
            fields << column.fieldName;
        return fields;
    }
};

}  // namespace

// The failing file sets a valid year and two titles, then fails on a line with no separators.
// Alone it must leave year 0, the 2014 caption, no titles, the unchanged columns and the year
// message. After a good file, the session must keep what the good file set, not the failing file's
// 2026 or its two titles.
TEST_F(ListImport, AFileThatIsRolledBackLeavesNoYearTitlesCaptionOrColumns) {
    const QStringList failing{u"$ANYO=2026"_s, u"$TITCOL=NOMBRE;CODNAL"_s, u"PRODUCTO;578001"_s,
                              u"sin campos"_s};
    const QString good = list(u"buena.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"UNO"_s)});
    // The columns of a session with no list form the baseline.
    const QStringList allFields = shownFields(*makeSession({}));

    // Alone, the failing file gives the year message and leaves nothing behind.
    auto alone = makeSession({list(u"mala.csv"_s, failing)});
    EXPECT_FALSE(alone->start());
    EXPECT_EQ(alone->year(), 0);
    EXPECT_EQ(alone->caption(), kCaption2014);
    EXPECT_TRUE(alone->columnTitles().isEmpty());
    EXPECT_EQ(shownFields(*alone), allFields);
    ASSERT_FALSE(messages->requests.empty());
    EXPECT_EQ(messages->requests.back().text, kYearMessage);
    EXPECT_TRUE(pharmacy.workObjectNames().isEmpty());

    // After a good file, the session is what the good file made it.
    messages->requests.clear();
    auto after = makeSession({good, list(u"mala.csv"_s, failing)});
    ASSERT_TRUE(after->start());
    EXPECT_EQ(after->year(), 2025);
    EXPECT_EQ(after->caption(), kCaption2025);
    EXPECT_EQ(after->columnTitles().size(), 15);
    EXPECT_EQ(shownFields(*after), allFields);
    EXPECT_EQ(names(*after), QStringList{u"UNO"_s});
    // The single warning is for the failing second file.
    EXPECT_EQ(texts(u"Atención"_s).size(), 1);
    after->close();
}

// Each case appends one line to a good list. A marker counts only at the start of a line, after
// blanks, a double quote or a byte-order mark (also when the mark shows as three Windows-1252
// characters). Inside a product name the marker is plain text, and the line is imported as a
// product.
TEST_F(ListImport, OnlyALineThatStartsWithAMarkerSetsTheYearOrTheTitles) {
    struct Case {
        const char* name;
        QString line;
        int year;                // the session's year after the line
        qsizetype titles;        // how many titles hold after it
        QStringList extraNames;  // the products the line adds
    };
    const Case cases[] = {
        {"year marker inside a name",
         product(u"PRODUCTO $ANYO=2030"_s),
         2025,
         15,
         {u"PRODUCTO $ANYO=2030"_s}},
        {"title marker inside a name",
         product(u"PRODUCTO $TITCOL=X"_s),
         2025,
         15,
         {u"PRODUCTO $TITCOL=X"_s}},
        {"year after blanks", u"  $ANYO=2024"_s, 2024, 15, {}},
        {"year after a double quote", u"\"$ANYO=2024"_s, 2024, 15, {}},
        {"titles after a byte-order mark", QChar(0xFEFF) + u"$TITCOL=NOMBRE;CODNAL"_s, 2025, 2, {}},
        {"titles after a mark read as Windows-1252",
         u"\u00EF\u00BB\u00BF$TITCOL=NOMBRE;CODNAL"_s,
         2025,
         2,
         {}},
    };
    for (const Case& c : cases) {
        messages->requests.clear();
        QByteArray bytes =
            "$ANYO=2025\r\n" + kTitles.toUtf8() + "\r\n" + product(u"UNO"_s).toUtf8() + "\r\n";
        // The mark alone decides nothing about the encoding: the file is UTF-8 throughout.
        bytes += c.line.toUtf8() + "\r\n";
        auto session = makeSession({writeBytes(u"marcas.csv"_s, bytes)});
        ASSERT_TRUE(session->start()) << c.name;
        // No message means none of the lines was refused.
        EXPECT_TRUE(messages->requests.empty()) << c.name;
        EXPECT_EQ(session->year(), c.year) << c.name;
        EXPECT_EQ(session->columnTitles().size(), c.titles) << c.name;
        QStringList expected = QStringList{u"UNO"_s} + c.extraNames;
        expected.sort();
        EXPECT_EQ(names(*session), expected) << c.name;
        session->close();
    }
}

TEST_F(ListImport, ANulEndsTheTextWithAWarningNamingTheFileAndTheLine) {
    QByteArray bytes = "$ANYO=2025\r\n" + kTitles.toLatin1() + "\r\n" +
                       product(u"UNO"_s).toLatin1() + "\r\n" + product(u"DOS"_s).toLatin1() +
                       "\r\n";
    bytes += "3;2025;S;3 ESP;TR";
    bytes += '\0';
    bytes += "ES;LAB;578001;C;C;B;2;P;5;mg;Q\r\n" + product(u"CUATRO"_s).toLatin1();
    auto session = makeSession({writeBytes(u"nulo.csv"_s, bytes)});
    // The cut line has too few fields and fails the file: the warning comes first.
    EXPECT_FALSE(session->start());
    const QStringList warnings = texts(u"Atención"_s);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0], u"El fichero"_s + CR + u"'nulo.csv'"_s + CR +
                               u"tiene un carácter nulo en la línea 5: el texto "
                               "termina ahí y el resto del fichero no se importa."_s);

    // A cut at a line's start leaves whole lines, which are imported.
    messages->requests.clear();
    bytes.truncate(bytes.indexOf("3;2025"));
    bytes += QByteArray(1, '\0') + product(u"CUATRO"_s).toLatin1();
    session = makeSession({writeBytes(u"nulo.csv"_s, bytes)});
    ASSERT_TRUE(session->start());
    EXPECT_EQ(names(*session), (QStringList{u"DOS"_s, u"UNO"_s}));
    ASSERT_EQ(texts(u"Atención"_s).size(), 1);
    EXPECT_TRUE(texts(u"Atención"_s)[0].contains(u"en la línea 5:"_s));
    session->close();
}

// Years 2014 to 9999 are accepted. 10000, a negative year, 2147483647 (the largest 32-bit int) and
// a value beyond it must all raise the year message.
TEST_F(ListImport, OnlyYearsFrom2014To9999AreValid) {
    struct Case {
        const char* year;
        bool ready;
    };
    const Case cases[] = {{"2013", false},       {"2014", true},   {"9999", true},
                          {"10000", false},      {"-2025", false}, {"2147483647", false},
                          {"99999999999", false}};
    for (const Case& c : cases) {
        messages->requests.clear();
        auto session = makeSession({list(
            u"anyo.csv"_s, {u"$ANYO="_s + QLatin1String(c.year), kTitles, product(u"UNO"_s)})});
        EXPECT_EQ(session->start(), c.ready) << c.year;
        if (c.ready) {
            EXPECT_EQ(names(*session), QStringList{u"UNO"_s}) << c.year;
            session->close();
        } else {
            ASSERT_FALSE(messages->requests.empty()) << c.year;
            EXPECT_EQ(messages->requests.back().text, kYearMessage) << c.year;
        }
        // Accepted and refused sessions alike must leave no work objects once done.
        EXPECT_TRUE(pharmacy.workObjectNames().isEmpty()) << c.year;
    }
}

// A 10000-character line with no separator has one field. The Error message quotes only its first
// 200 characters, and the warning must end with that same text.
TEST_F(ListImport, TheStructureMessageShowsAtMost200CharactersOfTheLine) {
    const QString longLine = QString(10000, QLatin1Char('x'));
    auto session = makeSession({list(u"estructura.csv"_s, {u"$ANYO=2025"_s, kTitles, longLine})});
    EXPECT_FALSE(session->start());
    const QString expected = u"El archivo importado no tiene la estructura correcta."_s + CR +
                             u"(Campos = 1: "_s + longLine.left(200) + u")"_s;
    EXPECT_EQ(texts(u"Error"_s), QStringList{expected});
    const QStringList warnings = texts(u"Atención"_s);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].endsWith(expected));
}

TEST_F(ListImport, AListWhoseNameIsNotUtf8IsImported) {
    // A name with a byte that is not valid UTF-8, built from the folder's native bytes.
    const QByteArray native = QFile::encodeName(pharmacy.folder()) + "/lista_\xE9.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    const QString written = list(u"temporal.csv"_s, {u"$ANYO=2025"_s, kTitles, product(u"UNO"_s)});
    // The list is written under a plain name and then renamed at the byte level to the native
    // name.
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), native.constData()), 0);
    const QString path = fw::util::FileNameCodec::decode(native);
    auto session = makeSession({path});
    ASSERT_TRUE(session->start()) << messages->requests.size();
    // listFiles must return the decoded path unchanged.
    EXPECT_EQ(session->listFiles(), QStringList{path});
    EXPECT_EQ(names(*session), QStringList{u"UNO"_s});
    session->close();
}

// A name field of 15 MiB stays under the reader's line limit. The address space is capped at its
// current size plus 48 MiB, and the import is then run. ImportListFile must return false and warn
// with the file name and the memory message instead of ending the process. Because the limit
// cannot be undone in the process, it is set in a death-test child.
TEST_F(ListImport, RunningOutOfMemoryFailsTheFileInsteadOfTheProgram) {
    if (addressSanitized())
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
    // The threadsafe style re-runs the test binary for the child, which is the style gtest needs
    // when the child starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A line within the reader's limit that takes several times its size once decoded and split.
    QByteArray bytes = "$ANYO=2025\r\n" + kTitles.toLatin1() + "\r\n";
    bytes += product(QString(15 * 1024 * 1024, QLatin1Char('N'))).toLatin1();
    const QString path = writeBytes(u"enorme.csv"_s, bytes);
    // The file holds the bytes now, so the in-memory copy is dropped before the import.
    bytes.clear();

    // Exits with status directly. The test folder is removed first because _Exit skips the cleanup
    // that would do it.
    const auto finish = [](int status) {
        // _Exit skips the removal of the test folder.
        QDir(test::TestEnvironment::instance().root()).removeRecursively();
        std::_Exit(status);
    };
    // Off the main thread no window opens: a painting window needs threads of its own, which
    // cannot start once the address space is limited.
    const auto importWithLittleMemory = [&] {
        std::thread worker([&] {
            auto session = makeSession({});
            // Exit status 2 marks a setup failure, kept apart from 1 for a wrong import result.
            if (!session->ConnectDatabase())
                finish(2);
            // The work table is created before the limit, so only the import runs short of memory.
            session->importer().CreateWorkTable();
            const rlim_t headroom = 48 * 1024 * 1024;
            // For example, 300 MiB mapped gives a 348 MiB soft and hard limit.
            const rlimit limit{virtualMemoryBytes() + headroom, virtualMemoryBytes() + headroom};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                finish(2);
            const bool imported = session->importer().ImportListFile(path);
            const bool warned = !messages->requests.empty() &&
                                messages->requests.back().title == u"Atención"_s &&
                                messages->requests.back().text.contains(u"'enorme.csv'"_s) &&
                                messages->requests.back().text.endsWith(
                                    u"No hay memoria suficiente para leer el fichero."_s);
            finish(!imported && warned ? 0 : 1);
        });
        worker.join();
    };
    // Passes only if the child exits 0, that is, the import failed and the memory warning was the
    // last message.
    EXPECT_EXIT(importWithLittleMemory(), ::testing::ExitedWithCode(0), "");
}
