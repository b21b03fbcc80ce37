/*
 * Picks the Qt platform to start on by actually trying each candidate. Candidates come from
 * QT_QPA_PLATFORM, or from WAYLAND_DISPLAY and DISPLAY when it is unset. Usable sends each one by
 * name to an xcb connection test, or to a Wayland plugin and socket test. Probe answers the first
 * candidate that passes; otherwise it answers the list of what was asked, or nothing when only
 * invisible platforms were asked for.
 */
#include "installer/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

bool WaylandSupportInstalled() {
    // The plugin folder comes from QT_QPA_PLATFORM_PLUGIN_PATH when set, else Qt's own plugin path
    // plus "/platforms". Any file matching libqwayland* counts as support.
    QString folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (folder.isEmpty())
        folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms"_s;
    return !QDir(folder).entryList({u"libqwayland*"_s}, QDir::Files).isEmpty();
}

bool WaylandReachable() {
    QString socketPath = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (socketPath.isEmpty())
        return false;
    if (!socketPath.startsWith(u'/'))
        socketPath = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + socketPath;
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // The path must leave room for the NUL that the zeroed address supplies; a longer one counts
    // as unreachable.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // The connect succeeds only when something is listening on the socket.
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

bool InvisiblePlatform(const QString& platform) {
    // Only the part before the first colon names the platform: "xcb:foo" is "xcb".
    const QString name = platform.section(u':', 0, 0);
    return name == u"offscreen"_s || name == u"minimal"_s;
}

bool Usable(const QString& platform) {
    const QString name = platform.section(u':', 0, 0);
    if (name == u"xcb"_s)
        return DisplayProbe::XDisplayReachable(qEnvironmentVariable("DISPLAY"));
    // Any name starting with "wayland" takes this test.
    if (name.startsWith(u"wayland"_s))
        return WaylandSupportInstalled() && WaylandReachable();
    // vnc and the like need no display server of their own; offscreen and minimal show
    // nothing to anybody, which counts as no display, and are never reported.
    return !name.isEmpty() && !InvisiblePlatform(platform);
}

}  // namespace

bool DisplayProbe::XDisplayReachable(const QString& display) {
    if (display.isEmpty())
        return false;
    // The connection object is checked for an error and then freed, whether or not it connected.
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

DisplayProbe::Result DisplayProbe::Probe() {
    QStringList candidates;
    QStringList asked;
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!requested.isEmpty()) {
        // A list such as "wayland;xcb" is tried in order, wayland first.
        candidates = requested.split(u';', Qt::SkipEmptyParts);
        asked << u"QT_QPA_PLATFORM="_s + requested;
    } else {
        // When both are set, Wayland is tried before X.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            candidates << u"wayland"_s;
            asked << u"WAYLAND_DISPLAY="_s + qEnvironmentVariable("WAYLAND_DISPLAY");
        }
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            candidates << u"xcb"_s;
            asked << u"DISPLAY="_s + qEnvironmentVariable("DISPLAY");
        }
    }
    for (const QString& candidate : candidates) {
        if (Usable(candidate))
            return {candidate, {}};
    }
    // all_of is true for an empty list, so when nothing was asked for the notice stays empty.
    // QT_QPA_PLATFORM=offscreen likewise gives an empty platform and an empty notice.
    if (std::all_of(candidates.cbegin(), candidates.cend(), InvisiblePlatform))
        asked.clear();
    return {{}, asked.join(u", "_s)};
}

}  // namespace pendrako
