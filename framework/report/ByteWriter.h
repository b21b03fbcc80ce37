#pragma once

#include <QByteArray>
#include <QString>

namespace fw::report {

// Writes the values of a report file's content as ByteReader reads them: fixed numbers
// little-endian, counts and indexes as base-128 varints, texts as UTF-8 after their length.
class ByteWriter {
public:
    void byte(quint8 value) { m_bytes.append(char(value)); }
    void u32(quint32 value);
    void f64(double value);
    void varint(quint32 value);
    void text(const QString& value);
    void bytes(const QByteArray& value) { m_bytes.append(value); }

    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace fw::report
