#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstring>

#include "framework/util/Windows1252.h"
#include "tests/fuzz/FuzzSupport.h"

using fw::util::Windows1252;

namespace {

// The characters of the code page, found by decoding each of its 256 bytes once.
const QSet<char16_t>& codePage() {
    static const QSet<char16_t> characters = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QSet<char16_t> set;
        for (const QChar c : Windows1252::decode(all))
            set.insert(c.unicode());
        return set;
    }();
    return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As bytes: every byte decodes to one character, and the five bytes the code page leaves
    // undefined are kept as controls, so every byte string comes back unchanged.
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString decoded = Windows1252::decode(bytes);
    fuzz::require(decoded.size() == bytes.size(), "one character per byte");
    fuzz::require(Windows1252::encode(decoded) == bytes, "encode(decode(bytes)) == bytes");

    // As UTF-16 units (surrogates included): a character of the code page is written as its
    // byte, any other one as "?", one byte per unit.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(text.size()) * sizeof(char16_t));
    const QByteArray encoded = Windows1252::encode(text);
    fuzz::require(encoded.size() == text.size(), "one byte per character");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codePage().contains(text[i].unicode()))
            fuzz::require(Windows1252::decode(encoded.mid(i, 1)) == text[i],
                          "a character of the code page comes back");
        else
            fuzz::require(encoded[i] == '?', "a character outside the code page becomes ?");
    }
    return 0;
}
