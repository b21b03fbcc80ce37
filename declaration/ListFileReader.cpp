/*
 * Reads a list file in two passes over one open descriptor. The constructor checks the path's
 * type, opens it non-blocking and checks the opened descriptor again; scan() then reads every line
 * to count them, choose the encoding and record where the text ends, and rewind() returns to the
 * start. readLine makes the second pass, decoding each line with the chosen encoding. nextBytes
 * splits raw bytes at CR, LF or CR LF over the chunks that fill() reads, and fill() stops at the
 * first NUL; decode and splitLines apply the same rules to a text already in memory.
 */
#include "declaration/ListFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>

#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/TextHelpers.h"
#include "framework/util/Windows1252.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

// Memory use is this chunk buffer plus the longest line.
constexpr qint64 kChunkBytes = 64 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// An empty view counts as ASCII.
bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString shownPath(const QString& path) {
    return fw::util::FileNameCodec::display(path);
}

[[noreturn]] void raiseOpenError(const QString& path, int error) {
    throw fw::Error(
        u"No se puede abrir el fichero \"%1\": %2"_s.arg(shownPath(path), qt_error_string(error)));
}

// A list is read from a regular file only: a FIFO would block the start for ever, a device
// such as /dev/zero never ends, and a folder has no text.
void refuseUnlessRegular(const QString& path, mode_t mode) {
    // Called twice, on the path before opening and on the open descriptor after, because the file
    // can be replaced between the two.
    if (S_ISREG(mode))
        return;
    QString kind = u"un objeto especial del sistema"_s;
    if (S_ISDIR(mode))
        kind = u"una carpeta"_s;
    else if (S_ISFIFO(mode))
        kind = u"una tubería (FIFO)"_s;
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        kind = u"un dispositivo"_s;
    else if (S_ISSOCK(mode))
        kind = u"un socket"_s;
    throw fw::Error(u"No se puede importar \"%1\": es %2, no un fichero de texto."_s.arg(
        shownPath(path), kind));
}

}  // namespace

ListFileReader::ListFileReader(const QString& path) : m_path(path) {
    const QByteArray native = fw::util::FileNameCodec::encode(path);
    // stat follows symbolic links, so a link to a regular file is accepted.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        raiseOpenError(path, errno);
    refuseUnlessRegular(path, info.st_mode);
    // Without O_NONBLOCK, a FIFO put in the file's place after the check would block the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        raiseOpenError(path, errno);
    // When the QFile cannot take the descriptor, it is closed here; once taken, AutoCloseHandle
    // leaves its closing to m_file.
    if (!m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw fw::Error(u"No se puede abrir el fichero \"%1\": %2"_s.arg(shownPath(path),
                                                                         m_file.errorString()));
    }
    // fstat describes what was actually opened, whatever now sits at the path.
    if (::fstat(fd, &info) != 0)
        raiseOpenError(path, errno);
    refuseUnlessRegular(path, info.st_mode);
    scan();
}

bool ListFileReader::readLine(QString& line) {
    if (!nextBytes(m_lineBytes))
        return false;
    // m_linesRead is 1 right after the first line, the only one whose byte-order mark is dropped.
    line = decodeLine(m_lineBytes, m_encoding, m_linesRead == 1);
    return true;
}

// The reserve uses the count the constructor's scan found.
QStringList ListFileReader::readLines(const QString& path) {
    ListFileReader reader(path);
    QStringList lines;
    lines.reserve(reader.lineCount());
    QString line;
    while (reader.readLine(line))
        lines << line;
    return lines;
}

// Cut at the first NUL, then one encoding is chosen from the whole text, with the mark dropped
// from its start.
QString ListFileReader::decode(QByteArray bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const Encoding encoding =
        encodingOf(bytes.startsWith(kByteOrderMark), isAscii(bytes), bytes.isValidUtf8());
    return decodeLine(bytes, encoding, true);
}

QStringList ListFileReader::splitLines(const QString& text) {
    QStringList lines = fw::util::SplitLineBreaks(text);
    // A break at the very end does not start another line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A mark decides first. Pure ASCII and invalid UTF-8 both fall to Windows-1252, which reads ASCII
// bytes the same way.
ListFileReader::Encoding ListFileReader::encodingOf(bool marked, bool ascii, bool validUtf8) {
    if (marked)
        return Encoding::Utf8WithMark;
    if (!ascii && validUtf8)
        return Encoding::Utf8;
    return Encoding::Windows1252;
}

// Decoding line by line gives the text that decoding the whole would: a UTF-8 sequence never
// holds a line break, and a mark is dropped only at the very start of the text.
QString ListFileReader::decodeLine(QByteArrayView bytes, Encoding encoding, bool first) {
    // Only the first line of a marked text loses its three mark bytes; any later line falls
    // through to the plain UTF-8 decoding.
    switch (encoding) {
        case Encoding::Utf8WithMark:
            if (first)
                return QString::fromUtf8(bytes.sliced(3));
            [[fallthrough]];
        case Encoding::Utf8: {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            return utf8.decode(bytes);
        }
        case Encoding::Windows1252:
            break;
    }
    return fw::util::Windows1252::decode(bytes);
}

// The mark is looked for only on the first line; once it is found, no later line is checked, since
// the encoding is decided. A single non-ASCII line that is invalid UTF-8 turns the whole file into
// Windows-1252.
void ListFileReader::scan() {
    bool marked = false;
    bool ascii = true;
    bool validUtf8 = true;
    while (nextBytes(m_lineBytes)) {
        if (m_linesRead == 1)
            marked = m_lineBytes.startsWith(kByteOrderMark);
        if (marked || isAscii(m_lineBytes))
            continue;
        ascii = false;
        validUtf8 = validUtf8 && m_lineBytes.isValidUtf8();
    }
    // m_consumed now counts the bytes before the NUL or the end of the file, and the second pass
    // stops there even if the file has grown.
    m_lineCount = m_linesRead;
    m_textBytes = m_consumed;
    m_encoding = encodingOf(marked, ascii, validUtf8);
    rewind();
}

// The scan's results, m_lineCount, m_cutLine, m_textBytes and m_encoding, survive the rewind.
void ListFileReader::rewind() {
    if (!m_file.seek(0))
        throw fw::Error(u"No se puede leer el fichero \"%1\": %2"_s.arg(shownPath(m_path),
                                                                        m_file.errorString()));
    m_buffer.clear();
    m_lineBytes.clear();
    m_position = 0;
    m_consumed = 0;
    m_linesRead = 0;
    m_ended = false;
    m_endedAtNul = false;
    m_skipLineFeed = false;
}

// Gives the next line without its break. m_skipLineFeed carries a CR seen at a chunk's end over to
// the next chunk, so a CR LF split between two chunks still counts as one break.
bool ListFileReader::nextBytes(QByteArray& line) {
    line.truncate(0);
    for (;;) {
        if (m_position == m_buffer.size() && !fill()) {
            // For "a\nb\0", the end comes with "b" pending and m_linesRead at 1, so the cut line
            // is 2; the zero test keeps the scan's value during the second pass.
            if (m_endedAtNul && m_cutLine == 0)
                m_cutLine = m_linesRead + 1;
            // The text after its last break counts when it holds a character; a text of
            // byte-order marks alone has none.
            if (line.isEmpty() ||
                (m_linesRead == 0 &&
                 (line == kByteOrderMark || line == QByteArray(kByteOrderMark).repeated(2))))
                return false;
            ++m_linesRead;
            return true;
        }
        const char* data = m_buffer.constData();
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (data[m_position] == '\n') {
                ++m_position;
                continue;
            }
        }
        qsizetype end = m_position;
        while (end < m_buffer.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        // Checked before appending, so a line never grows past kMaxLineBytes; the message numbers
        // lines from 1.
        if (line.size() + (end - m_position) > kMaxLineBytes)
            throw fw::Error(
                u"La línea %1 del fichero \"%2\" tiene más de %3 MB: no es una lista de "
                "productos."_s.arg(m_linesRead + 1)
                    .arg(shownPath(m_path))
                    .arg(kMaxLineBytes / (1024 * 1024)));
        line.append(data + m_position, end - m_position);
        m_position = end;
        // No break in the rest of this chunk: the line continues in the next one.
        if (end == m_buffer.size())
            continue;
        m_skipLineFeed = data[end] == '\r';
        ++m_position;
        ++m_linesRead;
        return true;
    }
}

// The first pass reads whole 64 KiB chunks. The second pass is limited to the text the scan found:
// for 100 KiB of text it reads 64 KiB, then 36 KiB, and then wanted is 0.
bool ListFileReader::fill() {
    m_position = 0;
    m_buffer.truncate(0);
    if (m_ended)
        return false;
    // The second pass reads no further than the text the first one found.
    const qint64 wanted =
        m_textBytes < 0 ? kChunkBytes : std::min(kChunkBytes, m_textBytes - m_consumed);
    if (wanted <= 0) {
        m_ended = true;
        return false;
    }
    m_buffer.resize(wanted);
    const qint64 got = m_file.read(m_buffer.data(), wanted);
    if (got < 0)
        throw fw::Error(u"No se puede leer el fichero \"%1\": %2"_s.arg(shownPath(m_path),
                                                                        m_file.errorString()));
    m_buffer.truncate(got);
    // Bytes after a NUL are dropped and never counted in m_consumed.
    const qsizetype nul = m_buffer.indexOf('\0');
    if (nul >= 0) {
        m_buffer.truncate(nul);
        m_endedAtNul = true;
    }
    // A short read that is not zero does not end the reading; the next call reads again.
    m_ended = got == 0 || nul >= 0;
    m_consumed += m_buffer.size();
    // A chunk whose first byte is a NUL gives false, which is the end of the text.
    return !m_buffer.isEmpty();
}

}  // namespace quorvial
