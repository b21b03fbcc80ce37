#pragma once

#include <QByteArray>
#include <QString>

namespace fw::util {

// Writes a file so that it holds either its old content or the whole new one. A regular file
// (or a new one) is written to a temporary file in the same folder, flushed to the disk and only
// then renamed over the target, keeping the target's permissions; a device or a pipe is written
// in place and never replaced. Failures raise fw::Error with a Spanish message naming the file;
// nothing of the new content is left behind.
class WholeFileWriter {
public:
    static void write(const QString& path, const QByteArray& content);
};

}  // namespace fw::util
