/*
 * Decodes a byte view in order from a single cursor. Every read goes through byte or take, which
 * check the bytes left and raise Fault through fail, so a caller catches one exception type for
 * any malformed content. Fixed-width numbers are little-endian, varints carry seven bits per byte,
 * and texts are a count followed by UTF-8. seek can move the cursor anywhere within the view,
 * including its end.
 */
#include "framework/report/ByteReader.h"

#include <QStringDecoder>
#include <bit>
#include <cmath>
#include <cstring>

namespace fw::report {

quint8 ByteReader::byte() {
    if (atEnd())
        fail();
    return quint8(m_bytes[m_position++]);
}

quint8 ByteReader::choice(quint8 last) {
    const quint8 value = byte();
    if (value > last)
        fail();
    return value;
}

quint32 ByteReader::u32() {
    const QByteArrayView bytes = take(4);
    quint32 value = 0;
    // Builds the value from the last byte down, so the bytes 01 00 00 00 give 1.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

double ByteReader::f64() {
    const QByteArrayView bytes = take(8);
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(bytes[i]);
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value))
        fail();
    return value;
}

quint32 ByteReader::varint() {
    quint64 value = 0;
    // Five groups of seven bits cover 35 bits. A sixth continuation byte leaves the loop and
    // fails.
    for (int shift = 0; shift < 35; shift += 7) {
        const quint8 next = byte();
        value |= quint64(next & 0x7f) << shift;
        // For example, 0xAC 0x02 gives 44 + 2·128 = 300, while 0x80 0x00 spells 0 in two bytes and
        // is refused.
        if ((next & 0x80) == 0) {
            // The shortest form only, and nothing beyond 32 bits.
            if ((shift > 0 && next == 0) || value > 0xffffffffu)
                fail();
            return quint32(value);
        }
    }
    fail();
}

quint32 ByteReader::index(quint32 limit) {
    const quint32 value = varint();
    if (value >= limit)
        fail();
    return value;
}

qsizetype ByteReader::count(qsizetype minimumBytes, qsizetype limit) {
    const qsizetype value = qsizetype(varint());
    // A count that the bytes left could not hold is refused before any caller sizes storage by it.
    // For instance, 1000 items of 4 bytes with 100 bytes left fails here.
    if (value > limit || value * minimumBytes > left())
        fail();
    return value;
}

QByteArrayView ByteReader::take(qsizetype size) {
    if (size < 0 || size > left())
        fail();
    const QByteArrayView bytes = m_bytes.sliced(m_position, size);
    m_position += size;
    return bytes;
}

QString ByteReader::text(qsizetype maximumBytes) {
    const qsizetype size = count(1, maximumBytes);
    // A stateless decoder checked with hasError turns invalid UTF-8 into a Fault instead of
    // accepting replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(take(size));
    if (utf8.hasError())
        fail();
    return decoded;
}

void ByteReader::seek(qsizetype position) {
    if (position < 0 || position > m_bytes.size())
        fail();
    m_position = position;
}

}  // namespace fw::report
