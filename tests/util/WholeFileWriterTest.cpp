/*
 * Tests whole-file writing against planted links, read-only targets and termination signals, along
 * with deferred writes and leftover temporary files. writeFailure turns a thrown fw::Error into
 * its message, empty on success. otherUser and REQUIRE_OTHER_USER give another user's id or skip
 * the test, and fail it under CI. PlantedLinks runs one case per link setup and compares the
 * outcome with the rule the kernel applies to links in sticky shared folders. The other tests
 * check that a read-only file is never replaced, that a noted signal stops a pending write and
 * every later one until Clear, that DeferredWrites holds writes until WriteAll, and that
 * TemporaryFiles::RemoveStray removes what an ended process recorded.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>
#include <thread>

#include "framework/util/DeferredWrites.h"
#include "framework/util/Errors.h"
#include "framework/util/TemporaryFiles.h"
#include "framework/util/Termination.h"
#include "framework/util/WholeFileWriter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Unprivileged.h"

using fw::util::WholeFileWriter;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kOld("contenido de otro\n");
const QByteArray kNew("la declaración\n");

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields a marker, so comparing it with expected content fails
    // visibly instead of matching empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ilegible>");
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

QString writeFailure(const QString& path, const QByteArray& content = kNew) {
    try {
        WholeFileWriter::write(path, content);
    } catch (const fw::Error& error) {
        return error.message();
    }
    return {};
}

// Another user's id: "nobody", whom only root can give files to.
std::optional<uid_t> otherUser() {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr)
        return std::nullopt;
    return nobody->pw_uid;
}

// Without root no file can belong to another user; CI runs as root and must run these.
#define REQUIRE_OTHER_USER(uid)                                                    \
    const std::optional<uid_t> uid = otherUser();                                  \
    if (!uid) {                                                                    \
        if (qEnvironmentVariable("CI") == u"true"_s) {                             \
            FAIL() << "CI runs as root, so that files can belong to another user"; \
        }                                                                          \
        GTEST_SKIP() << "only root can make files of another user";                \
    }

// Who made a link, in which folder, and whether the program may follow it.
struct PlantedLink {
    const char* name;
    // true gives the folder mode 01777, otherwise 0755.
    bool sharedStickyFolder;
    bool linkOfOtherUser;
    bool folderOfOtherUser;
    // Whether the write should go through the link to the victim.
    bool followed;
};

class PlantedLinks : public ::testing::TestWithParam<PlantedLink> {};

// The victim sits in another folder with known content, so a followed link shows as kNew there and
// a refused one as kOld remaining.
TEST_P(PlantedLinks, AreFollowedByTheKernelsOwnRule) {
    const PlantedLink& planted = GetParam();
    REQUIRE_OTHER_USER(other);
    const QString folder = test::TestEnvironment::instance().makeFolder(
        u"enlace-"_s + QString::fromLatin1(planted.name));
    const QString victim = test::TestEnvironment::instance().makeFolder(
                               u"victima-"_s + QString::fromLatin1(planted.name)) +
                           u"/importante.txt"_s;
    writeFile(victim, kOld);
    ASSERT_EQ(::chmod(encoded(folder).constData(), planted.sharedStickyFolder ? 01777 : 0755), 0);
    if (planted.folderOfOtherUser) {
        ASSERT_EQ(::chown(encoded(folder).constData(), *other, gid_t(-1)), 0);
    }
    const QString link = folder + u"/declaracion.pdf"_s;
    ASSERT_EQ(::symlink(encoded(victim).constData(), encoded(link).constData()), 0);
    if (planted.linkOfOtherUser) {
        ASSERT_EQ(::lchown(encoded(link).constData(), *other, gid_t(-1)), 0);
    }

    const QString failure = writeFailure(link);
    if (planted.followed) {
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_EQ(contentOf(victim), kNew);
        // After a followed write, the link is still a link.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    } else {
        EXPECT_EQ(failure,
                  u"No se puede escribir el fichero \"%1\": es un enlace de otro usuario en una "
                  "carpeta compartida, y no se sigue."_s.arg(link));
        EXPECT_EQ(contentOf(victim), kOld);
    }
}

// Only a link owned by another user, in a sticky shared folder owned by someone else, is refused.
// A link owned by the folder's owner, or one in a normal folder, is followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinks,
    ::testing::Values(PlantedLink{"ajeno_en_carpeta_compartida", true, true, false, false},
                      PlantedLink{"propio_en_carpeta_compartida", true, false, false, true},
                      PlantedLink{"ajeno_en_carpeta_normal", false, true, false, true},
                      PlantedLink{"del_dueno_de_la_carpeta_compartida", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the user may not write stays as it is, though the folder would let it be replaced.
TEST(WholeFileWriter, DoesNotReplaceAFileTheUserCannotWrite) {
    // The folder is 0777, so the folder alone would allow a rename over the file, but the target
    // is 0444. As an unprivileged user the write must fail with the replace message, leaving the
    // content unchanged and no other file behind.
    const QString folder = test::TestEnvironment::instance().makeFolder(u"ajeno"_s);
    const QString target = folder + u"/solo-lectura.html"_s;
    writeFile(target, kOld);
    ASSERT_EQ(::chmod(encoded(target).constData(), 0444), 0);
    ASSERT_EQ(::chmod(encoded(folder).constData(), 0777), 0);
    const int result = test::RunUnprivileged([&] {
        const QString failure = writeFailure(target);
        if (!failure.startsWith(u"No se puede reemplazar el fichero \"%1\""_s.arg(target)))
            return 1;
        return contentOf(target) == kOld ? 0 : 2;
    });
    // Under CI a failed drop is not skipped, so EXPECT_EQ reports it.
    if (result == test::kCannotDrop && qEnvironmentVariable("CI") != u"true"_s)
        GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(result, 0);
    // Hidden is included so that a stray temporary file would show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"solo-lectura.html"_s});
}

// A signal ends the wait for a pipe's reader, and a write after one leaves the old file.
TEST(WholeFileWriter, ATerminationSignalEndsTheWaitAndWritesNothingMore) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"senal"_s);
    const QString fifo = folder + u"/tuberia"_s;
    // Writing to a fifo with no reader waits, and no reader ever comes, so only the SIGTERM noted
    // after 300 ms can end the wait.
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fw::util::Termination::Note(SIGTERM);
    });
    EXPECT_THROW(WholeFileWriter::write(fifo, kNew), fw::InterruptedError);
    signaller.join();

    const QString target = folder + u"/salida.rtf"_s;
    writeFile(target, kOld);
    // The noted signal stays in force until Clear, so even an ordinary file is refused and keeps
    // kOld.
    EXPECT_THROW(WholeFileWriter::write(target, kNew), fw::InterruptedError);
    fw::util::Termination::Clear();
    EXPECT_EQ(contentOf(target), kOld);
    // System is needed for the fifo to be listed; no temporary file may remain beside the two.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{u"salida.rtf"_s, u"tuberia"_s}));
}

TEST(DeferredWrites, OpensNothingUntilWriteAllThenWritesEachFile) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"diferido"_s);
    const QString first = folder + u"/a.csv"_s;
    const QString missingFolder = folder + u"/no-existe/b.pdf"_s;
    const QString last = folder + u"/c.html"_s;
    // Once outputs is created, the write calls are queued, and the folder is still empty after
    // three of them.
    fw::util::DeferredWrites outputs;
    WholeFileWriter::write(first, "uno");
    WholeFileWriter::write(missingFolder, "dos");
    WholeFileWriter::write(last, "tres");
    EXPECT_TRUE(QDir(folder).isEmpty());

    // WriteAll writes each queued file and returns one message per failure; the missing folder
    // fails on its own and the other files are still written.
    const QStringList failures = outputs.WriteAll();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(missingFolder)) << failures[0].toStdString();
    EXPECT_EQ(contentOf(first), "uno");
    EXPECT_EQ(contentOf(last), "tres");
    // Once written, the next file goes straight to the disk.
    WholeFileWriter::write(first, "otra vez");
    EXPECT_EQ(contentOf(first), "otra vez");
}

// A process ended outright leaves its record; the next start removes what it names, and
// leaves what a running process still uses.
TEST(TemporaryFiles, TheNextStartRemovesWhatAnEndedProcessLeft) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"restos"_s);
    // A hidden temporary file like those a write leaves, a work folder with a subfolder in it, and
    // a file this process is still using.
    const QString hidden = folder + u"/.salida.xlsx.0123abcd.tmp"_s;
    const QString work = folder + u"/quorvial-trabajo"_s;
    const QString running = folder + u"/.en-uso.tmp"_s;
    writeFile(hidden, "a medias");
    ASSERT_TRUE(QDir().mkpath(work + u"/dentro"_s));
    writeFile(running, "en uso");
    // Recorded before the fork, so the child starts with it on its list.
    fw::util::TemporaryFiles::Remember(running);

    const pid_t child = ::fork();
    if (child == 0) {
        // The child starts with its parent's list; what it names as its own is what it made.
        fw::util::TemporaryFiles::Forget(running);
        fw::util::TemporaryFiles::Remember(hidden);
        fw::util::TemporaryFiles::Remember(work);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // The hidden file and the whole work folder are gone, but running stays because this live
    // process still lists it.
    fw::util::TemporaryFiles::RemoveStray();
    EXPECT_FALSE(QFile::exists(hidden));
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_TRUE(QFile::exists(running));
    // Taken off the list so that later tests do not see it.
    fw::util::TemporaryFiles::Forget(running);
}

}  // namespace
