/*
 * Converts between QString and a caller's Windows-1252 buffer, never touching more than Bound
 * bytes.
 */
#include "installer/ExportBuffer.h"

#include <cstring>

#include "framework/util/Windows1252.h"

namespace pendrako {

QString ExportBuffer::Read(const char* buffer) {
    if (buffer == nullptr)
        return {};
    // With no NUL among the first Bound bytes, all 4096 are read.
    const void* end = std::memchr(buffer, '\0', Bound);
    const qsizetype length = end == nullptr ? Bound : static_cast<const char*>(end) - buffer;
    return fw::util::Windows1252::decode(QByteArrayView(buffer, length));
}

void ExportBuffer::Write(char* buffer, const QString& text) {
    if (buffer == nullptr)
        return;
    const QByteArray bytes = fw::util::Windows1252::encode(text);
    // A 5000-byte text writes 4095 bytes, then the NUL at index 4095.
    const qsizetype length = std::min<qsizetype>(bytes.size(), Bound - 1);
    std::memcpy(buffer, bytes.constData(), size_t(length));
    buffer[length] = '\0';
}

}  // namespace pendrako
