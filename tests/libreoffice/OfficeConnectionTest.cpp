#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <csignal>
#include <cstring>

#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/OfficePipe.h"
#include "framework/util/Errors.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/TestEnvironment.h"

using fw::office::LibreOfficeConnection;
using fw::office::OfficePipe;
using namespace Qt::StringLiterals;

namespace {

bool inCi() {
    return qEnvironmentVariable("CI") == u"true"_s;
}

// A process listening on a pipe's socket that never answers, as another user (as root, the
// child becomes "nobody") or as this one. It reports on `report` whether anyone connected to
// it once `done` is closed.
class Squatter {
public:
    Squatter(const QString& pipeName, bool asOtherUser) {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        m_path = OfficePipe::SocketPath(pipeName);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            ::_exit(squat(asOtherUser, ready[1], done[0]));
        }
        ::close(ready[1]);
        ::close(done[0]);
        m_done = done[1];
        char answer = 0;
        m_listening = ::read(ready[0], &answer, 1) == 1 && answer == 'L';
        m_cannotDrop = answer == 'D';
        ::close(ready[0]);
    }
    ~Squatter() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        QFile::remove(m_path);
    }

    bool listening() const { return m_listening; }
    bool cannotDrop() const { return m_cannotDrop; }
    pid_t pid() const { return m_child; }

    // Whether anyone connected to the squatter's socket.
    bool heardFrom() {
        ::close(m_done);
        int status = 0;
        const bool ended = ::waitpid(m_child, &status, 0) == m_child;
        m_child = 0;
        return !ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }

private:
    int squat(bool asOtherUser, int ready, int done) {
        if (asOtherUser) {
            const passwd* nobody = ::getpwnam("nobody");
            if (::geteuid() != 0 || nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                [[maybe_unused]] const auto written = ::write(ready, "D", 1);
                return 0;
            }
        }
        const QByteArray path = QFile::encodeName(m_path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::unlink(path.constData());
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(path.constData(), 0777) != 0 || ::listen(socket, 8) != 0) {
            [[maybe_unused]] const auto written = ::write(ready, "F", 1);
            return 0;
        }
        [[maybe_unused]] const auto written = ::write(ready, "L", 1);
        char byte = 0;
        [[maybe_unused]] const auto waited = ::read(done, &byte, 1);
        ::fcntl(socket, F_SETFL, O_NONBLOCK);
        const int connection = ::accept(socket, nullptr, nullptr);
        return connection >= 0 ? 1 : 0;
    }

    QString m_path;
    pid_t m_child = 0;
    int m_done = -1;
    bool m_listening = false;
    bool m_cannotDrop = false;
};

QString uniquePipe(const QString& what) {
    return u"quorvial_tests_%1_%2"_s.arg(what).arg(QCoreApplication::applicationPid());
}

class OfficeConnection : public test::OfficeTest {
protected:
    void TearDown() override {
        // Lets go of the office reached on another pipe; the run's office stays.
        LibreOfficeConnection::EndStartedOffice();
        test::UseTestOffice();
        qunsetenv("QUORVIAL_LIBREOFFICE_TIMEOUT");
    }
};

}  // namespace

// Another user takes the well-known pipe first: the program never speaks to it and reaches an
// office of its own on a private pipe (here the run's office, which the started one hands the
// request to, as it shares its user installation).
TEST_F(OfficeConnection, ASocketOfAnotherUserIsNeverSpokenTo) {
    const QString pipe = uniquePipe(u"ajeno"_s);
    Squatter squatter(pipe, true);
    if (squatter.cannotDrop()) {
        if (inCi())
            FAIL() << "CI runs as root, so that the squatter can be another user";
        GTEST_SKIP() << "only root can listen as another user";
    }
    ASSERT_TRUE(squatter.listening());
    qputenv("QUORVIAL_LIBREOFFICE_PIPE", pipe.toUtf8());
    css::uno::Reference<css::uno::XComponentContext> context;
    try {
        context = LibreOfficeConnection::Context();
    } catch (const fw::Error& error) {
        FAIL() << error.message().toStdString();
    }
    EXPECT_TRUE(context.is() && context->getServiceManager().is());
    EXPECT_FALSE(squatter.heardFrom());
}

// A listener of the user's own that never answers: the wait for it ends, and says so.
TEST_F(OfficeConnection, AnOfficeThatNeverAnswersIsWaitedForALimitedTime) {
    const QString pipe = uniquePipe(u"mudo"_s);
    Squatter squatter(pipe, false);
    ASSERT_TRUE(squatter.listening());
    qputenv("QUORVIAL_LIBREOFFICE_PIPE", pipe.toUtf8());
    qputenv("QUORVIAL_LIBREOFFICE_TIMEOUT", "2");
    QString message;
    try {
        LibreOfficeConnection::Context();
    } catch (const fw::Error& error) {
        message = error.message();
    }
    EXPECT_EQ(message,
              u"No se pudo conectar con LibreOffice: LibreOffice no ha respondido en 2 "
              "segundos y se ha dejado de esperarlo."_s);
}

// Accounts without a passwd entry each get a pipe of their own, named by their id; their
// sockets carry no id of their own.
TEST_F(OfficeConnection, AnAccountWithoutAPasswdEntryHasAPipeOfItsOwn) {
    constexpr uid_t Unnamed = 54321;
    if (::geteuid() != 0 || ::getpwuid(Unnamed) != nullptr) {
        if (inCi())
            FAIL() << "CI runs as root, so that a test can become an account without a name";
        GTEST_SKIP() << "only root can become another account";
    }
    qunsetenv("QUORVIAL_LIBREOFFICE_PIPE");
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(Unnamed) != 0 || ::setuid(Unnamed) != 0)
            ::_exit(2);
        const bool named = LibreOfficeConnection::PipeName() == u"quorvial_uid54321"_s &&
                           OfficePipe::SocketPath(LibreOfficeConnection::PipeName()) ==
                               u"/tmp/OSL_PIPE_quorvial_uid54321"_s;
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A document the office cannot store says which file, why, and then the office's own words.
TEST_F(OfficeConnection, AStoreThatFailsNamesTheFileAndTheReason) {
    const QString path =
        test::TestEnvironment::instance().makeFolder(u"guardar"_s) + u"/hoja.ods"_s;
    fw::office::OfficeDocument document;
    document.Create(u"private:factory/scalc"_s, false, u"sin office"_s, u"sin documento"_s);
    QString message;
    try {
        document.StoreTo(path, u"filtro_que_no_existe"_s);
    } catch (const fw::Error& error) {
        message = error.message();
    }
    test::CloseDocument(document);
    const QString start = u"No se ha podido guardar el documento \"%1\": "_s.arg(path);
    EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
    const qsizetype officeText = message.indexOf(u"\r\r"_s);
    ASSERT_GT(officeText, 0) << message.toStdString();
    EXPECT_FALSE(message.mid(officeText + 2).trimmed().isEmpty()) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
