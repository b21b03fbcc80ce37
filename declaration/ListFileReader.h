#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace quorvial {

// Reads an ESVAC list file line by line. The official downloads are Windows-1252; newer ones
// may come as UTF-8, which is recognised by its byte-order mark or by being valid UTF-8 with
// non-ASCII characters. Lines end with CR LF, LF or CR; the text ends at its first NUL.
//
// Opening reads the whole file once: it refuses what is not a regular file, recognises the
// encoding, counts the lines and finds a NUL before the caller starts on the lines, so that
// an import knows its length and does not begin on a file it cannot read to its end. Memory
// stays within a few buffers and the longest line, whatever the file's size.
class ListFileReader {
public:
    // Lines longer than this are no list's; refusing them keeps memory bounded.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

    // Raises fw::Error with a Spanish text when the file cannot be opened or read, is not a
    // regular file or holds a line over kMaxLineBytes. The path may carry bytes that are not
    // UTF-8 as fw::util::FileNameCodec keeps them.
    explicit ListFileReader(const QString& path);

    // The lines of the text, as readLine gives them.
    qsizetype lineCount() const { return m_lineCount; }
    // The number of the line where a NUL ends the text, 0 when the file holds none.
    qsizetype cutLine() const { return m_cutLine; }

    // The next line; false after the last one. Raises fw::Error when the file can no longer be
    // read.
    bool readLine(QString& line);

    // All lines of a file at once.
    static QStringList readLines(const QString& path);
    // A whole file's text: decoding and line splitting by the rules above.
    static QString decode(QByteArray bytes);
    static QStringList splitLines(const QString& text);

private:
    enum class Encoding { Windows1252, Utf8, Utf8WithMark };

    static Encoding encodingOf(bool marked, bool ascii, bool validUtf8);
    static QString decodeLine(QByteArrayView bytes, Encoding encoding, bool first);

    void scan();
    void rewind();
    bool nextBytes(QByteArray& line);
    bool fill();

    QString m_path;
    QFile m_file;
    Encoding m_encoding = Encoding::Windows1252;
    qsizetype m_lineCount = 0;
    qsizetype m_cutLine = 0;
    qint64 m_textBytes = -1;  // where the text ends, once the scan found it
    // Reading state.
    QByteArray m_buffer;
    QByteArray m_lineBytes;
    qsizetype m_position = 0;
    qint64 m_consumed = 0;
    qsizetype m_linesRead = 0;
    bool m_ended = false;
    bool m_endedAtNul = false;
    bool m_skipLineFeed = false;
};

}  // namespace quorvial
