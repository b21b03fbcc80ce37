/*
 * Tests that trace text reaches a datagram socket viewer only when no one but the current user
 * could have placed or reached that socket. Viewer binds a Unix datagram socket at a path and
 * reads from it without blocking. privateFolder makes a 0700 folder like a runtime folder, and
 * giveToNobody hands a path to the user nobody, which needs root. TraceChannel is built on a
 * folder, and send answers whether the text went out. The cases loosen the folder or the socket
 * one way at a time and expect nothing to be sent.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <functional>

#include "framework/util/TraceChannel.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using fw::util::TraceChannel;

namespace {

const QString kSocketName = u"korvella-trace.sock"_s;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// A viewer listening on a datagram socket at path.
class Viewer {
public:
    // The bind result is kept in m_bound, so tests assert it before relying on the viewer.
    explicit Viewer(const QString& path) : m_socket(::socket(AF_UNIX, SOCK_DGRAM, 0)) {
        const QByteArray name = encoded(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_bound =
            ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Viewer() { ::close(m_socket); }
    bool bound() const { return m_bound; }
    // What arrived, without waiting; empty when nothing did.
    QByteArray received() const {
        char buffer[256] = {};
        // With MSG_DONTWAIT, recv returns at once with -1 when nothing is queued, which maps to an
        // empty array.
        const ssize_t size = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        return size > 0 ? QByteArray(buffer, int(size)) : QByteArray();
    }

private:
    int m_socket;
    bool m_bound = false;
};

// A fresh folder readable and writable by the user alone, as a runtime folder is.
QString privateFolder(const QString& name) {
    const QString folder = test::TestEnvironment::instance().makeFolder(name);
    ::chmod(encoded(folder).constData(), 0700);
    return folder;
}

bool giveToNobody(const QString& path) {
    const passwd* nobody = ::getpwnam("nobody");
    // Needs both root and a nobody entry; lchown changes a link itself rather than its target.
    return ::geteuid() == 0 && nobody &&
           ::lchown(encoded(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

}  // namespace

TEST(TraceChannel, AViewerInAPrivateFolderGetsTheTrace) {
    const QString folder = privateFolder(u"privada"_s);
    Viewer viewer(QDir(folder).filePath(kSocketName));
    ASSERT_TRUE(viewer.bound());
    TraceChannel channel(folder);
    EXPECT_TRUE(channel.send(u"select 1"_s));
    // The datagram carries the text followed by one zero byte: 8 characters plus the terminator
    // gives 9.
    EXPECT_EQ(viewer.received(), QByteArray("select 1\0", 9));
}

// Another user who can put a socket where the trace goes would read every statement sent.
TEST(TraceChannel, ASocketOthersCouldHaveMadeGetsNoTrace) {
    struct Case {
        const char* name;
        // Changes the folder and its viewer's socket; false when this machine cannot.
        std::function<bool(const QString& folder, const QString& socket)> prepare;
        // The folder the channel is given, when not the prepared one.
        std::function<QString(const QString& folder)> channelFolder;
    };
    // mode builds a prepare step that only chmods the folder to value.
    auto mode = [](mode_t value) {
        return [value](const QString& folder, const QString&) {
            return ::chmod(encoded(folder).constData(), value) == 0;
        };
    };
    // Each case changes one thing: the folder is open to everyone or to its group, is shared with
    // the sticky bit, or belongs to nobody; the socket belongs to nobody or is replaced by a link;
    // or the folder is reached through a link.
    const Case cases[] = {
        {"folder writable by everyone", mode(0777), {}},
        {"folder writable by its group", mode(0770), {}},
        {"shared folder with the sticky bit", mode(01777), {}},
        {"folder of another user",
         [](const QString& folder, const QString&) { return giveToNobody(folder); },
         {}},
        {"socket of another user",
         [](const QString&, const QString& socket) { return giveToNobody(socket); },
         {}},
        {"socket reached through a link",
         [](const QString& folder, const QString& socket) {
             const QString moved = QDir(folder).filePath(u"real.sock"_s);
             // The viewer's socket is moved to real.sock and a relative link takes its place, so
             // the still-bound viewer would receive anything sent through the link.
             return ::rename(encoded(socket).constData(), encoded(moved).constData()) == 0 &&
                    ::symlink("real.sock", encoded(socket).constData()) == 0;
         },
         {}},
        {"folder reached through a link",
         {},
         [](const QString& folder) {
             // The link is made beside the folder; the channel is given the link while the viewer
             // sits in the real folder.
             const QString link = folder + u"-enlace"_s;
             ::symlink(encoded(folder).constData(), encoded(link).constData());
             return link;
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        const QString folder = privateFolder(u"caso%1"_s.arg(++index));
        const QString socket = QDir(folder).filePath(kSocketName);
        Viewer viewer(socket);
        ASSERT_TRUE(viewer.bound()) << c.name;
        // A prepare step that fails, mostly for want of root, skips that case instead of failing
        // it.
        if (c.prepare && !c.prepare(folder, socket)) {
            std::printf("skipped, needs root: %s\n", c.name);
            continue;
        }
        TraceChannel channel(c.channelFolder ? c.channelFolder(folder) : folder);
        EXPECT_FALSE(channel.send(u"select secreto"_s)) << c.name;
        // Beyond send answering false, nothing may have reached the viewer.
        EXPECT_TRUE(viewer.received().isEmpty()) << c.name;
    }
}

// With XDG_RUNTIME_DIR pointing to a 0777 folder, socketPath lands inside it, and TraceText must
// not send to a socket someone else bound there.
TEST(TraceChannel, ARuntimeFolderOthersMayWriteGetsNoTrace) {
    const QString runtime = privateFolder(u"compartida"_s);
    ASSERT_EQ(::chmod(encoded(runtime).constData(), 0777), 0);
    qputenv("XDG_RUNTIME_DIR", encoded(runtime));
    Viewer squatter(TraceChannel::socketPath());
    ASSERT_TRUE(squatter.bound());
    EXPECT_FALSE(fw::util::TraceText(u"select secreto"_s));
    EXPECT_TRUE(squatter.received().isEmpty());
}

TEST(TraceChannel, WithoutARuntimeFolderTheViewerIsInAFolderOfTheUser) {
    qunsetenv("XDG_RUNTIME_DIR");
    // Without a runtime folder, the socket goes in a per-user folder under /tmp named by the
    // effective user id.
    EXPECT_EQ(TraceChannel::socketPath(),
              u"/tmp/korvella-trace-%1/korvella-trace.sock"_s.arg(::geteuid()));
}
