#pragma once

#include <QByteArray>
#include <QString>

namespace fw::util {

// Writes a file so that it holds either its old content or the whole new one. A regular file
// (or a new one) is written to a temporary file in the same folder, flushed to the disk and only
// then renamed over the target, keeping the target's permissions; a device or a pipe is written
// in place and never replaced. A file the user may not write is not replaced, and a link that
// another user planted in a shared sticky folder is not followed. Failures raise fw::Error with
// a Spanish message naming the file; nothing of the new content is left behind. A termination
// signal ends the write, the wait for a pipe's reader included, with fw::InterruptedError and
// the old file as it was. While a DeferredWrites lives, the content is kept for it instead.
class WholeFileWriter {
public:
    static void write(const QString& path, const QByteArray& content);
};

}  // namespace fw::util
