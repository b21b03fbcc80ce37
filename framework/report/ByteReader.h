#pragma once

#include <QByteArrayView>
#include <QString>

namespace fw::report {

// Reads the values of a report file's content one by one. Anything that runs past the end or
// cannot be the value asked for raises Fault; nothing is allocated for a count the bytes left
// cannot hold.
class ByteReader {
public:
    struct Fault {};

    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    quint8 byte();
    // A byte that must be at most `last`.
    quint8 choice(quint8 last);
    quint32 u32();
    // A finite number.
    double f64();
    quint32 varint();
    // A varint below `limit`.
    quint32 index(quint32 limit);
    // A count of items of at least `minimumBytes` each, and at most `limit`.
    qsizetype count(qsizetype minimumBytes, qsizetype limit);
    QByteArrayView take(qsizetype size);
    // UTF-8 text of at most `maximumBytes`.
    QString text(qsizetype maximumBytes);

    qsizetype position() const { return m_position; }
    qsizetype left() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return left() == 0; }
    void seek(qsizetype position);

    [[noreturn]] static void fail() { throw Fault{}; }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

}  // namespace fw::report
