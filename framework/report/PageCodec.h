#pragma once

#include <QString>
#include <functional>

#include "framework/report/PageDescription.h"

namespace fw::report {

class ByteReader;
class ByteWriter;

// One page of a report file: the page's coordinates once each, then its items, which refer to
// them, and to the report's strings, fonts and styles, by index.
class PageCodec {
public:
    // What a page's items may refer to, and how far from the paper a coordinate may lie.
    struct Bounds {
        quint32 strings = 0;
        quint32 fonts = 0;
        quint32 styles = 0;
        double extent = 0;
    };

    // `stringIndex` gives the index of a text in the report's strings, adding it when needed.
    static void write(ByteWriter& out, const PageDescription& page,
                      const std::function<quint32(const QString&)>& stringIndex);
    // Reads one page, checking every value against `bounds`, and hands each item to `item`;
    // `string` gives the text of a string index. Raises ByteReader::Fault.
    static void read(ByteReader& in, const Bounds& bounds,
                     const std::function<const QString&(quint32)>& string,
                     const std::function<void(const PageItem&)>& item);
};

}  // namespace fw::report
