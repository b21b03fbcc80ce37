#pragma once

#include <QByteArray>
#include <QString>

namespace fw::util {

// File names as the file system holds them: bytes, UTF-8 as a rule but not always. Qt turns
// every byte that is not UTF-8 into U+FFFD, after which the file cannot be found again. This
// codec keeps such a byte as a lone surrogate (U+DC80..U+DCFF), which no UTF-8 text decodes
// to, so the name comes back byte for byte.
class FileNameCodec {
public:
    // Valid UTF-8 decodes exactly as QFile::decodeName does.
    static QString decode(QByteArrayView bytes);
    static QByteArray encode(QStringView name);
    // The name for a message: a kept byte shows as U+FFFD.
    static QString display(QStringView name);
};

}  // namespace fw::util
