#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>

#include "declaration/ListFileReader.h"
#include "framework/util/Windows1252.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;

using quorvial::ListFileReader;

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isValidUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder reports errors only once the text is made.
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

// Line breaks (CR LF, LF, CR) all written as LF.
QString withLfBreaks(QString text) {
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The file the reader reads back, rewritten for every input. It lives in memory: on a disk
// file system each rewrite would wait for the disk.
QString scratchFile(const QByteArray& bytes) {
    static const int fd = memfd_create("lista.csv", 0);
    fuzz::require(fd >= 0 && ftruncate(fd, 0) == 0 &&
                      pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size(),
                  "the scratch file is written");
    return u"/proc/self/fd/%1"_s.arg(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size).toByteArray();
    const QString text = ListFileReader::decode(bytes);

    // The text ends at the first NUL, and nothing before it is lost: it reads back as the bytes
    // in the encoding that was recognised.
    fuzz::require(!text.contains(QChar(0)), "no NUL in the text");
    const QByteArray kept =
        bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    fuzz::require(ListFileReader::decode(kept) == text, "the bytes after a NUL do not count");
    if (kept.startsWith(kByteOrderMark)) {
        // A second mark right after the first is no text either.
        QByteArray utf8 = kept.mid(3);
        if (utf8.startsWith(kByteOrderMark))
            utf8.remove(0, 3);
        if (isValidUtf8(utf8))
            fuzz::require(text.toUtf8() == utf8, "UTF-8 after a byte-order mark comes back");
    } else {
        fuzz::require(text.toUtf8() == kept || fw::util::Windows1252::encode(text) == kept,
                      "the text comes back as UTF-8 or as Windows-1252");
        if (std::all_of(kept.begin(), kept.end(), [](char c) { return uchar(c) < 0x80; }))
            fuzz::require(text == QString::fromLatin1(kept), "ASCII is read as it is");
    }

    // Lines hold no break; joined with LF they give the text back, less its final break.
    const QStringList lines = ListFileReader::splitLines(text);
    for (const QString& line : lines)
        fuzz::require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                      "no line break inside a line");
    const QString breaks = withLfBreaks(text);
    const QString finalBreak = breaks.endsWith(QLatin1Char('\n')) ? u"\n"_s : QString();
    fuzz::require(lines.join(QLatin1Char('\n')) + finalBreak == breaks,
                  "the lines joined give the text back");

    // Read from a file, the same bytes give the same lines.
    fuzz::require(ListFileReader::readLines(scratchFile(bytes)) == lines,
                  "a file reads as its bytes decode");
    return 0;
}
