/*
 * Checks that DeclarationCsv::write replaces an existing file whole, keeps its permission bits and
 * leaves no other file behind. A full disk or a folder that cannot be written must leave the old
 * content in place and raise an fw::Error whose message starts with "No se puede". Character
 * devices and FIFOs are written into, not replaced. The full-disk and root cases run in a forked
 * child that mounts a private 64 KiB tmpfs over the test folder; the child reports numbered check
 * results as its exit status.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <thread>

#include "declaration/DeclarationColumns.h"
#include "declaration/DeclarationCsv.h"
#include "framework/db/Dataset.h"
#include "framework/util/Errors.h"
#include "tests/support/TestEnvironment.h"

using namespace quorvial;
using namespace Qt::StringLiterals;

namespace {

// Exit status of a child that cannot set up its mount. The bodies return only 0 to 3, 10 and 11,
// so they never collide with it.
constexpr int kCannotMount = 77;
// Each write test plants this content first; comparing the file with it afterwards proves that a
// failed write changed nothing.
const QByteArray kOldContent("contenido anterior\r\n");

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// A few hundred declaration rows: more than a page of a small file system.
fw::db::Dataset declarationRows() {
    QList<fw::db::Field> fields;
    for (const char* name : {"Nombre", "CodNal"}) {
        fw::db::Field field;
        field.name = QString::fromLatin1(name);
        field.type = QMetaType(QMetaType::QString);
        fields << field;
    }
    std::vector<fw::db::Dataset::Row> rows;
    // 400 rows make the text larger than the 64 KiB tmpfs can take once the filler has used up the
    // rest.
    for (int i = 0; i < 400; ++i)
        rows.push_back({u"AMOXICILINA %1 MG COMPRIMIDOS"_s.arg(i), u"%1"_s.arg(578000 + i)});
    return fw::db::Dataset(fields, rows);
}

// Keeps Nombre and CodNal, plus the columns that survive any title line.
DeclarationColumns twoColumns() {
    DeclarationColumns columns;
    columns.removeColumnsNotIn({u"NOMBRE"_s, u"CODNAL"_s});
    return columns;
}

// Rebuilt on every call from the same columns and rows, so it equals exactly what writeFailure
// hands to write.
QByteArray rowsText() {
    return DeclarationCsv::text(twoColumns(), declarationRows()).toUtf8();
}

// Answers an empty string when the write succeeds and the fw::Error message when it fails; any
// other exception propagates to the test.
QString writeFailure(const QString& path) {
    try {
        DeclarationCsv::write(path, QString::fromUtf8(rowsText()));
    } catch (const fw::Error& error) {
        return error.message();
    }
    return {};
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // The placeholder cannot equal kOldContent or rowsText, so an unreadable file always fails the
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ilegible>");
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Succeeds only if every byte was written and flushed, so the planted content is really on
    // disk before the write under test.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

// Runs body in a child process that alone sees a small tmpfs mounted on folder; answers body's
// result, or kCannotMount where this machine lets no test mount.
int inSmallFileSystem(const QString& folder, const std::function<int()>& body) {
    // In the child, unshare gives it its own mount namespace. Making "/" recursively private keeps
    // the tmpfs from propagating back to the parent. _exit ends the child without running the
    // parent's exit handlers or gtest teardown.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", encoded(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(kCannotMount);
        ::_exit(body());
    }
    int status = 0;
    // Answers -1 if fork or waitpid fails or the child did not exit normally, for example because
    // a signal killed it.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Checks of a failed write, as the child's result: 0 when all hold.
int failedAsItShould(const QString& folder, const QString& target, const QStringList& expected) {
    // Return codes 1 to 3 name the check that failed; the test prints the number.
    const QString message = writeFailure(target);
    if (!message.startsWith(u"No se puede"_s))
        return 1;
    if (contentOf(target) != kOldContent)
        return 2;
    // Hidden and System are listed too, so a leftover hidden temporary file or special file would
    // fail the comparison.
    if (QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System) != expected)
        return 3;
    return 0;
}

}  // namespace

TEST(DeclarationCsvWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"csv-bien"_s);
    const QString target = QDir(folder).filePath(u"salida.csv"_s);
    // The planted file gets mode 0640 first, so the check at the end shows the mode was carried
    // over to the replacement.
    ASSERT_TRUE(writeFile(target, kOldContent));
    ASSERT_EQ(::chmod(encoded(target).constData(), 0640), 0);
    EXPECT_TRUE(writeFailure(target).isEmpty());
    EXPECT_EQ(contentOf(target), rowsText());
    // Only the target remains, so no temporary or backup file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"salida.csv"_s});
    struct stat info {};
    ASSERT_EQ(::stat(encoded(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(DeclarationCsvWrite, AFullDiskLeavesTheOldFileAndNoPartOfTheNewOne) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"csv-lleno"_s);
    // Everything inside runs in the child, against the tmpfs.
    const int result = inSmallFileSystem(folder, [&] {
        const QString target = QDir(folder).filePath(u"salida.csv"_s);
        if (!writeFile(target, kOldContent))
            return 10;
        // Fill what is left, to the last byte.
        QFile filler(QDir(folder).filePath(u"relleno"_s));
        // Unbuffered makes each write reach the file system, so the loop stops at the first short
        // write instead of data waiting in a buffer.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 11;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        // The filler and the original file must be all that is left; a partly written new file
        // would show up here.
        return failedAsItShould(folder, target, {u"relleno"_s, u"salida.csv"_s});
    });
    if (result == kCannotMount)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(result, 0) << "failed check " << result;
}

TEST(DeclarationCsvWrite, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"csv-lectura"_s);
    const QString target = QDir(folder).filePath(u"salida.csv"_s);
    // Answers 0 when all checks hold, 10 or 11 when the setup fails, or failedAsItShould's code.
    auto readOnly = [&] {
        if (!writeFile(target, kOldContent))
            return 10;
        // Root ignores file modes; a read-only mount stops it too.
        const bool stopped = ::geteuid() == 0
                                 ? ::mount(nullptr, encoded(folder).constData(), nullptr,
                                           MS_REMOUNT | MS_RDONLY, nullptr) == 0
                                 : ::chmod(encoded(folder).constData(), 0555) == 0;
        if (!stopped)
            return 11;
        return failedAsItShould(folder, target, {u"salida.csv"_s});
    };
    // A remount needs a private mount, so as root the body runs in the forked child; otherwise
    // chmod 0555 in this process is enough.
    const int result = ::geteuid() == 0 ? inSmallFileSystem(folder, readOnly) : readOnly();
    ::chmod(encoded(folder).constData(), 0755);
    if (result == kCannotMount)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(result, 0) << "failed check " << result;
}

// A device or a pipe named as the output is written into; replacing it with a file would, as
// root, destroy the device.
TEST(DeclarationCsvWrite, DevicesAndPipesAreWrittenInPlace) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"csv-dispositivos"_s);
    // Own device nodes where this machine allows them, so a fault hurts no system device.
    auto device = [&](const char* name, unsigned minor, const char* system) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (::mknod(encoded(path).constData(), S_IFCHR | 0666, ::makedev(1, minor)) == 0)
            return path;
        return QString::fromLatin1(system);
    };
    const QString null = device("nulo", 3, "/dev/null");
    const QString full = device("lleno", 7, "/dev/full");
    const QString pipe = QDir(folder).filePath(u"tuberia"_s);
    // The FIFO lives in the test folder, so the final listing also shows it was not replaced.
    ASSERT_EQ(::mkfifo(encoded(pipe).constData(), 0600), 0);

    EXPECT_TRUE(writeFailure(null).isEmpty());

    QByteArray piped;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader runs on its own
    // thread and reads up to end of file.
    std::thread reader([&] { piped = contentOf(pipe); });
    EXPECT_TRUE(writeFailure(pipe).isEmpty());
    reader.join();
    EXPECT_EQ(piped, rowsText());

    // /dev/full fails every write, so the error must come with a message that names the path.
    const QString message = writeFailure(full);
    EXPECT_TRUE(message.startsWith(u"No se puede escribir el fichero \""_s + full))
        << message.toStdString();

    struct Kind {
        QString path;
        mode_t type;
    };
    // Each node keeps its type, so none was replaced by a regular file.
    for (const Kind& kind : {Kind{null, S_IFCHR}, Kind{full, S_IFCHR}, Kind{pipe, S_IFIFO}}) {
        struct stat info {};
        ASSERT_EQ(::stat(encoded(kind.path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, kind.type) << kind.path.toStdString();
    }
    // QDir::Files lists regular files only, so an empty list means the write created no file
    // beside the device and pipe nodes.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}
