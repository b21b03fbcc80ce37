/*
 * Tests the text helpers of ListFileReader, its streaming reader and FileNameCodec. The streaming
 * cases write raw bytes to a file and require lineCount, cutLine, readLine and readLines to agree
 * with splitLines(decode(bytes)) on the same bytes, so reading in pieces must give exactly what
 * decoding the whole text gives. Other cases check the error messages for a missing path, a folder
 * or device, and an over-long line. The last two tests check that a file name that is not valid
 * UTF-8 can be opened and that its bytes survive a decode/encode round trip.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "declaration/ListFileReader.h"
#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

using quorvial::ListFileReader;

// Each case pairs raw bytes with the text decode must return. Valid UTF-8 is read as UTF-8, and a
// leading byte-order mark is dropped. Anything else is read as Windows-1252. Nothing after the
// first NUL is kept.
TEST(ListFileReader, DecodesWindows1252AndUtf8) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // The explicit length on the last case keeps the bytes after the NUL in the array. Without it
    // the C string would stop at the NUL, and the case would not test the cut.
    const Case cases[] = {
        {"windows-1252 accents and euro", QByteArray("SOLUCI\xD3N \x80 \xF1", 12),
         u"SOLUCIÓN € ñ"_s},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBFSOLUCI\xC3\x93N"), u"SOLUCIÓN"_s},
        {"utf-8 without mark", QByteArray("PEQUE\xC3\x91OS"), u"PEQUEÑOS"_s},
        {"plain ascii", QByteArray("ABC;DEF"), u"ABC;DEF"_s},
        {"invalid utf-8 is windows-1252", QByteArray("A\xC3(B"), u"AÃ(B"_s},
        {"text ends at the first nul", QByteArray("ABC\0DEF", 7), u"ABC"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListFileReader::decode(c.bytes), c.text) << c.name;
}

// CR LF, a lone LF and a lone CR each count as one break, and a final break adds no empty line.
// "a\n\rb" is LF then CR, two breaks with an empty line between them. Empty text gives no lines at
// all.
TEST(ListFileReader, SplitsAtEveryKindOfLineEnd) {
    struct Case {
        const char* text;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},     {"a\nb", {"a", "b"}},       {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, {"a\n\rb", {"a", "", "b"}}, {"", {}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* line : c.lines)
            expected << QString::fromLatin1(line);
        // The streamed text is attached to the failure so the case that failed can be seen.
        EXPECT_EQ(ListFileReader::splitLines(QString::fromLatin1(c.text)), expected) << c.text;
    }
}

// readLines must throw fw::Error for a path it cannot open, and the message must contain the path.
// FAIL() is reached only if nothing was thrown.
TEST(ListFileReader, AMissingFileIsAnErrorWithItsName) {
    try {
        ListFileReader::readLines(u"/nonexistent/lista.csv"_s);
        FAIL();
    } catch (const fw::Error& error) {
        EXPECT_TRUE(error.message().contains(u"/nonexistent/lista.csv"_s));
    }
}

namespace {

// Each call truncates the file, so a case never sees an earlier case's bytes. QFile closes the
// file when it goes out of scope, so the data is written before any reader opens the path.
QString writeBytes(const QString& name, const QByteArray& bytes) {
    const QString path =
        QDir(test::TestEnvironment::instance().makeFolder(u"listas"_s)).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// Calls readLine until it returns false and keeps every line in order. This is how a caller
// streams the file.
QStringList streamed(ListFileReader& reader) {
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines << line;
    return lines;
}

// A text of many short lines whose CR LF breaks fall on every position of the read buffers.
QByteArray manyLines(const QByteArray& line, int count, const QByteArray& tail = {}) {
    // Line lengths grow as the index gains digits (e.g. "ABC;9\r\n" then "ABC;10\r\n"), which
    // shifts where each CR LF falls. The tail comes after the last break and has no break of its
    // own.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += line + QByteArray::number(i) + "\r\n";
    return bytes + tail;
}

}  // namespace

TEST(ListFileReader, ReadsLineByLineWhatTheWholeTextDecodesTo) {
    struct Case {
        const char* name;
        QByteArray bytes;
        qsizetype cutLine;
    };
    // The three large cases hold their deciding bytes after 20000 lines. In the first, a trailing
    // byte makes the whole text invalid UTF-8, so the streaming reader must switch to Windows-1252
    // even for lines it has already seen as valid UTF-8.
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"one line without break", QByteArray("$ANYO=2025"), 0},
        {"mixed breaks, empty lines", QByteArray("a\r\n\r\nb\nc\rd\r"), 0},
        {"byte-order mark alone", QByteArray("\xEF\xBB\xBF"), 0},
        {"two marks then a break", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\r\nx"), 0},
        {"mark later in the text is kept",
         QByteArray("\xEF\xBB\xBF"
                    "a\n\xEF\xBB\xBF"
                    "b"),
         0},
        {"nul inside the third line", QByteArray("a\r\nb\r\nc\0d\r\ne", 13), 3},
        {"nul right after a break", QByteArray("a\r\n\0b", 5), 2},
        {"nul between CR and LF", QByteArray("a\r\0\nb", 5), 2},
        {"windows-1252 after much UTF-8", manyLines("PEQUE\xC3\x91O;", 20000, "\xD3"), 0},
        {"UTF-8 first seen after the first buffer", manyLines("ABC;", 20000, "\xC3\x93"), 0},
        {"nul after the first buffer", manyLines("ABC;", 20000, QByteArray("x\0y\r\n", 5)), 20001},
    };
    for (const Case& c : cases) {
        const QString path = writeBytes(u"lista.csv"_s, c.bytes);
        ListFileReader reader(path);
        // The expected lines come from the whole-text path, and the three reading paths below are
        // compared against them.
        const QStringList whole = ListFileReader::splitLines(ListFileReader::decode(c.bytes));
        EXPECT_EQ(reader.lineCount(), whole.size()) << c.name;
        EXPECT_EQ(reader.cutLine(), c.cutLine) << c.name;
        EXPECT_EQ(streamed(reader), whole) << c.name;
        // readLines opens the path itself, separately from the reader above.
        EXPECT_EQ(ListFileReader::readLines(path), whole) << c.name;
    }
}

// The constructor must throw before reading: /dev/zero never ends. ADD_FAILURE is used instead of
// FAIL so that the remaining cases still run.
TEST(ListFileReader, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    struct Case {
        QString path;
        QString kind;
    };
    // The kind phrase is the one the message puts after the quoted path.
    const Case cases[] = {
        {test::TestEnvironment::instance().makeFolder(u"carpeta.csv"_s), u"es una carpeta"_s},
        {u"/dev/null"_s, u"es un dispositivo"_s},
        {u"/dev/zero"_s, u"es un dispositivo"_s},
    };
    for (const Case& c : cases) {
        try {
            ListFileReader reader(c.path);
            ADD_FAILURE() << c.path.toStdString() << " was read";
        } catch (const fw::Error& error) {
            EXPECT_EQ(
                error.message(),
                u"No se puede importar \"%1\": %2, no un fichero de texto."_s.arg(c.path, c.kind));
        }
    }
}

TEST(ListFileReader, ALineLongerThanAnyListsIsRefusedWithItsNumber) {
    QByteArray bytes("$ANYO=2025\r\n");
    bytes += QByteArray(ListFileReader::kMaxLineBytes + 1, 'N');
    const QString path = writeBytes(u"larga.csv"_s, bytes);
    try {
        ListFileReader reader(path);
        FAIL();
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message(),
                  u"La línea 2 del fichero \"%1\" tiene más de 16 MB: no es una "
                  "lista de productos."_s.arg(path));
    }
}

// The file is created through POSIX open, so its name on disk is exactly these raw bytes. The path
// from FileNameCodec::decode must encode back to the same bytes and must open for readLines.
// display replaces each byte that is not valid UTF-8 with U+FFFD.
TEST(ListFileReader, OpensAFileWhoseNameIsNotUtf8) {
    const QByteArray folder =
        QFile::encodeName(test::TestEnvironment::instance().makeFolder(u"nombres"_s));
    const QByteArray native = folder + "/lista_\xE9\xFF.csv";
    // The test folder's removal cannot name this file.
    const auto removeFile = qScopeGuard([&] { ::unlink(native.constData()); });
    {
        QFile file;
        // ASSERT_GE stops the test if the file could not be created.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // AutoCloseHandle gives the descriptor to QFile, which closes it when the block ends,
        // before the file is read.
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("$ANYO=2025\r\n");
    }
    const QString path = fw::util::FileNameCodec::decode(native);
    EXPECT_EQ(fw::util::FileNameCodec::encode(path), native);
    EXPECT_EQ(ListFileReader::readLines(path), QStringList{u"$ANYO=2025"_s});
    EXPECT_TRUE(fw::util::FileNameCodec::display(path).endsWith(u"/lista_\uFFFD\uFFFD.csv"_s));
}

// Every name must come back byte for byte after decode then encode. A valid UTF-8 name must decode
// exactly as QFile::decodeName does. Any other name must show at least one U+FFFD in its display
// form.
TEST(FileNameCodec, GivesEveryNameBackByteForByteAndUtf8AsQtDecodesIt) {
    const QByteArray names[] = {
        "lista.csv",
        "LISTA_ESPA\xC3\x91"
        "A.csv",
        "lista_\xE9.csv",
        "\xC3",
        "\xED\xA0\x80",
        "\xF0\x9F\x92\x8A.csv",
        "a\xC3\xC3\xB1",
        "\xFF\xFE",
    };
    for (const QByteArray& name : names) {
        const QString decoded = fw::util::FileNameCodec::decode(name);
        // The name is printed in hex because its raw bytes may not print.
        EXPECT_EQ(fw::util::FileNameCodec::encode(decoded), name) << name.toHex().constData();
        if (name.isValidUtf8())
            EXPECT_EQ(decoded, QFile::decodeName(name)) << name.toHex().constData();
        else
            EXPECT_TRUE(fw::util::FileNameCodec::display(decoded).contains(QChar(0xFFFD)));
    }
}
