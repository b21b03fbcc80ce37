/*
 * Encodes a page as a table of distinct coordinates, followed by an item count and a stream of
 * tagged items. The items refer by varint index to those coordinates and to styles, fonts and
 * strings. write() fills a ValueTable while writing items to a side buffer, then emits the table
 * before the items. read() loads the table through PageItemReader, checking each value and index
 * against Bounds, and rebuilds the items in the field order write() used.
 */
#include "framework/report/PageCodec.h"

#include <QHash>
#include <bit>
#include <cmath>
#include <vector>

#include "framework/report/ByteReader.h"
#include "framework/report/ByteWriter.h"

namespace fw::report {

namespace {

// The tag is the first byte of every item; read() accepts only values up to LastTag.
enum class Tag : quint8 { Rect, Line, Text, ClippedText };
constexpr quint8 LastTag = quint8(Tag::ClippedText);

// The fewest bytes a coordinate and an item take.
constexpr qsizetype BytesPerValue = 8;
// A shape takes a tag byte, a style varint and four coordinate varints, so at least 6 bytes; a
// text takes at least 7.
constexpr qsizetype BytesPerItem = 6;
// Far more than a page of any report holds.
constexpr qsizetype MaxValuesPerPage = 1 << 20;
constexpr qsizetype MaxItemsPerPage = 1 << 22;

// The page's coordinates, each written once: a report repeats its columns' edges and its
// lines' tops on every line.
class ValueTable {
public:
    quint32 add(double value) {
        // Values are keyed by their bit pattern, so equal doubles share one entry while 0.0 and
        // -0.0 get separate ones.
        const quint64 bits = std::bit_cast<quint64>(value);
        const auto found = m_indexes.constFind(bits);
        if (found != m_indexes.constEnd())
            return *found;
        const quint32 index = quint32(m_values.size());
        m_indexes.insert(bits, index);
        m_values.push_back(value);
        return index;
    }
    const std::vector<double>& values() const { return m_values; }

private:
    QHash<quint64, quint32> m_indexes;
    std::vector<double> m_values;
};

class PageItemReader {
public:
    PageItemReader(ByteReader& in, const PageCodec::Bounds& bounds) : m_in(in), m_bounds(bounds) {
        const qsizetype count = m_in.count(BytesPerValue, MaxValuesPerPage);
        m_values.reserve(size_t(count));
        for (qsizetype i = 0; i < count; ++i) {
            const double value = m_in.f64();
            // Every stored value, whether coordinate or length, must lie within extent of zero on
            // either side.
            if (std::abs(value) > m_bounds.extent)
                ByteReader::fail();
            m_values.push_back(value);
        }
    }

    // The index is bounded by the table's size, just as style, font and string indexes are bounded
    // by Bounds.
    double coordinate() { return m_values[m_in.index(quint32(m_values.size()))]; }
    double length() {
        const double value = coordinate();
        // Widths, heights and clips may not be negative; coordinates may.
        if (value < 0)
            ByteReader::fail();
        return value;
    }
    QPointF point() {
        const double x = coordinate();
        // x is read in its own statement before y, because two coordinate() calls inside one
        // constructor call would run in an unspecified order.
        return QPointF(x, coordinate());
    }
    int style() { return int(m_in.index(m_bounds.styles)); }
    int font() { return int(m_in.index(m_bounds.fonts)); }
    quint32 string() { return m_in.index(m_bounds.strings); }

private:
    ByteReader& m_in;
    const PageCodec::Bounds& m_bounds;
    std::vector<double> m_values;
};

}  // namespace

void PageCodec::write(ByteWriter& out, const PageDescription& page,
                      const std::function<quint32(const QString&)>& stringIndex) {
    ValueTable values;
    ByteWriter items;
    const auto point = [&](const QPointF& p) {
        items.varint(values.add(p.x()));
        items.varint(values.add(p.y()));
    };
    for (const PageItem& item : page) {
        if (const auto* shape = std::get_if<PageShape>(&item)) {
            items.byte(quint8(shape->kind == PageShape::Kind::Rect ? Tag::Rect : Tag::Line));
            items.varint(quint32(shape->style));
            point(shape->first);
            point(shape->second);
            continue;
        }
        const PageText& text = std::get<PageText>(item);
        items.byte(quint8(text.clip ? Tag::ClippedText : Tag::Text));
        items.varint(quint32(text.style));
        items.varint(quint32(text.font));
        items.varint(stringIndex(text.text));
        point(text.topLeft);
        items.varint(values.add(text.width));
        if (text.clip)
            items.varint(values.add(*text.clip));
    }
    // The table must come before the items, since read() loads all coordinates before the first
    // item.
    out.varint(quint32(values.values().size()));
    for (double value : values.values())
        out.f64(value);
    out.varint(quint32(page.size()));
    out.bytes(items.data());
}

void PageCodec::read(ByteReader& in, const Bounds& bounds,
                     const std::function<const QString&(quint32)>& string,
                     const std::function<void(const PageItem&)>& item) {
    PageItemReader reader(in, bounds);
    const qsizetype count = in.count(BytesPerItem, MaxItemsPerPage);
    for (qsizetype i = 0; i < count; ++i) {
        const Tag tag = Tag(in.choice(LastTag));
        if (tag == Tag::Rect || tag == Tag::Line) {
            PageShape shape;
            shape.kind = tag == Tag::Rect ? PageShape::Kind::Rect : PageShape::Kind::Line;
            shape.style = reader.style();
            shape.first = reader.point();
            // A box's second is its size, read as two non-negative lengths; a line's second is its
            // other end, a free point.
            if (tag == Tag::Rect) {
                const double width = reader.length();
                shape.second = QPointF(width, reader.length());
            } else {
                shape.second = reader.point();
            }
            item(shape);
            continue;
        }
        PageText text;
        text.style = reader.style();
        text.font = reader.font();
        text.text = string(reader.string());
        text.topLeft = reader.point();
        text.width = reader.length();
        if (tag == Tag::ClippedText)
            text.clip = reader.length();
        item(text);
    }
}

}  // namespace fw::report
