/*
 * Maps file-name bytes to a QString and back without loss. decode copies each valid UTF-8 sequence
 * as text and turns every other byte b into the lone surrogate U+DC00+b. encode finds those
 * surrogates, writes each back as its byte, and encodes the runs between them with
 * QFile::encodeName. display swaps the surrogates for U+FFFD.
 */
#include "framework/util/FileNameCodec.h"

#include <QFile>

namespace fw::util {

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;

// A byte kept by decode: a low surrogate that no high surrogate precedes, in U+DC80..U+DCFF.
bool isKeptByte(QStringView name, qsizetype i) {
    const char16_t c = name[i].unicode();
    // A low surrogate right after a high one is half of a real character, not a kept byte.
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when there is none.
qsizetype validSequenceLength(QByteArrayView bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    qsizetype length = 0;
    if (lead < 0x80)
        return 1;
    // Leads C0, C1 and F5..FF, and lone continuation bytes, start no valid sequence. A byte below
    // 0x80 is never kept, so only U+DC80..U+DCFF occur.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (bytes.size() < length)
        return 0;
    return bytes.first(length).isValidUtf8() ? length : 0;
}

}  // namespace

QString FileNameCodec::decode(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return QFile::decodeName(bytes.toByteArray());
    QString name;
    // Each byte yields at most one UTF-16 unit, so this reserve is never too small.
    name.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype length = validSequenceLength(bytes);
        if (length == 0) {
            // Example: in "a\xE9b" the lead \xE9 needs three bytes but only two remain, so it
            // becomes U+DCE9.
            name += QChar(char16_t(kKeptByteBase + static_cast<unsigned char>(bytes[0])));
            bytes = bytes.sliced(1);
        } else {
            name += QString::fromUtf8(bytes.first(length));
            bytes = bytes.sliced(length);
        }
    }
    return name;
}

QByteArray FileNameCodec::encode(QStringView name) {
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isKeptByte(name, i))
            continue;
        bytes += QFile::encodeName(name.sliced(start, i - start).toString());
        bytes += char(name[i].unicode() - kKeptByteBase);
        start = i + 1;
    }
    if (start == 0)
        return QFile::encodeName(name.toString());
    return bytes + QFile::encodeName(name.sliced(start).toString());
}

QString FileNameCodec::display(QStringView name) {
    QString shown = name.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isKeptByte(shown, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

}  // namespace fw::util
