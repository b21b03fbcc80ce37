#pragma once

#include <QString>
#include <optional>

namespace fw::util {

// Text lines for an external debug viewer, sent as one datagram each to the Unix socket
// "korvella-trace.sock" that the viewer binds in its folder: $XDG_RUNTIME_DIR, or without one
// "/tmp/korvella-trace-<uid>", which the viewer creates for the user alone. The traces carry
// statements with their values, so they go only to a socket of the user in a folder of the user
// that nobody else may write; anything else counts as no viewer. The viewer is looked up on the
// first trace; without one every trace is a no-op. Tracing never raises.
class TraceChannel {
public:
    explicit TraceChannel(QString folder);
    ~TraceChannel();
    TraceChannel(const TraceChannel&) = delete;
    TraceChannel& operator=(const TraceChannel&) = delete;

    static QString viewerFolder();
    static QString socketPath();
    // The channel of the process, to the viewer of viewerFolder() as it was on first use.
    static TraceChannel& process();

    // True when the text was handed to the viewer. A failed send forgets the viewer.
    bool send(const QString& text);

private:
    QString m_folder;
    // The connected socket once looked up; -1 when no viewer was found or sending failed.
    std::optional<int> m_socket;
};

inline bool TraceText(const QString& text) {
    return TraceChannel::process().send(text);
}

}  // namespace fw::util
