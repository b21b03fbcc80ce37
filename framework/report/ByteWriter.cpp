/*
 * Appends values to one growing byte array in the encodings ByteReader expects. Each fixed-width
 * number goes through byte with its least significant byte first.
 */
#include "framework/report/ByteWriter.h"

#include <bit>

namespace fw::report {

void ByteWriter::u32(quint32 value) {
    for (int i = 0; i < 4; ++i)
        byte(quint8(value >> (8 * i)));
}

void ByteWriter::f64(double value) {
    const quint64 bits = std::bit_cast<quint64>(value);
    for (int i = 0; i < 8; ++i)
        byte(quint8(bits >> (8 * i)));
}

void ByteWriter::varint(quint32 value) {
    while (value >= 0x80) {
        // Emits the low seven bits with the continuation bit set while more bits remain, so 300
        // becomes 0xAC then 0x02.
        byte(quint8(value | 0x80));
        value >>= 7;
    }
    byte(quint8(value));
}

void ByteWriter::text(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // The length counts UTF-8 bytes, not characters, which matches the reader's count and take.
    varint(quint32(utf8.size()));
    m_bytes.append(utf8);
}

}  // namespace fw::report
