/*
 * Helpers shared by the fuzz targets: views and UTF-8 text over libFuzzer's input, an abort on a
 * broken property, SQL quoting and tab splitting.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace fuzz {

QByteArrayView bytesOf(const uint8_t* data, size_t size) {
    // A view over libFuzzer's buffer, not a copy; it is valid only as long as that buffer lives.
    return QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString textOf(const uint8_t* data, size_t size) {
    return QString::fromUtf8(bytesOf(data, size));
}

void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

QString quoted(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\''), u"''"_s);
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QStringList piecesOf(const QString& text) {
    return text.split(QLatin1Char('\t'));
}

}  // namespace fuzz
