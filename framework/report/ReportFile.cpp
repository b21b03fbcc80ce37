/*
 * Saves a report's pages to a file and loads one back as SavedReportPages. Saving records each
 * page as items through PageRecorder and encodes them with PageCodec. It puts the string list,
 * fonts and styles, and the table in front, and wraps everything in a checksummed envelope.
 * Loading checks the envelope in a fixed order, so each kind of failure raises its own Spanish
 * message. ContentReader then reads the parts back in the order content() wrote them, checks every
 * value against the limits below, and turns any ByteReader fault into a "damaged" error. Every
 * page is decoded once during the load, and its starting position is kept.
 */
#include "framework/report/ReportFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <cmath>

#include "framework/report/ByteReader.h"
#include "framework/report/ByteWriter.h"
#include "framework/report/PageCodec.h"
#include "framework/report/PageRecorder.h"
#include "framework/report/SavedReportPages.h"
#include "framework/util/Errors.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// The envelope every version keeps: the magic, the version, the content's size and checksum,
// and a checksum of those three, so that a later version's file is told from a damaged one.
constexpr char Magic[] = "QUORVIAL-INFORME";
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
// The header is 36 bytes: the 16-byte magic, a 4-byte version, an 8-byte content size, a 4-byte
// content checksum, and a 4-byte checksum of the 16 bytes before it.
constexpr qsizetype HeaderSize = MagicSize + 4 + 8 + 4 + 4;
// Version 1 stored each page as a picture to play, which a file from anyone could abuse.
constexpr quint32 PictureVersion = 1;
constexpr quint32 FormatVersion = 2;

// Far beyond the file of any report; a larger one is refused before it is read.
constexpr qint64 MaxFileSize = qint64(256) << 20;
// Paper of a centimetre to a metre a side, and a coordinate that far off it at most. A sliver
// of a page would print its text a thousand times enlarged.
constexpr double SmallestPageSide = 40;
constexpr double LargestPageSide = 4000;
// Reports print at 6 points at the least; a face much smaller cannot be drawn.
constexpr double MinPixelSize = 1;
constexpr double MaxPixelSize = 200;
constexpr double MaxPenWidth = 50;
constexpr int MaxWeight = 1000;
constexpr qsizetype MaxStrings = qsizetype(1) << 22;
constexpr qsizetype MaxStringBytes = qsizetype(1) << 22;
constexpr qsizetype MaxFamilyBytes = 256;
constexpr qsizetype MaxResources = 1 << 16;
constexpr qsizetype MaxColumns = 1024;
// Cells of the table over all its lines: a hundred times the lines of a year's declaration.
constexpr qsizetype MaxCells = qsizetype(1) << 23;
constexpr qsizetype MaxPages = 1 << 20;

enum FontFlag : quint8 { Italic = 1, Underline = 2, StrikeOut = 4 };
constexpr quint8 AllFontFlags = Italic | Underline | StrikeOut;

// Computed byte by byte with a 256-entry table that is built on the first call. The register
// starts as all ones and is inverted at the end.
quint32 crc32(QByteArrayView bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// Reads up to 8 bytes, most significant first: the bytes 00 00 01 02 give 258.
quint64 bigEndian(QByteArrayView bytes) {
    quint64 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    return value;
}

// The inverse of bigEndian: 258 with size 4 appends 00 00 01 02.
void appendBigEndian(QByteArray& out, quint64 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(char(quint8(value >> (8 * i))));
}

// Each method throws fw::Error with a Spanish message that names the file and never returns, so
// callers need no code after it.
class Failures {
public:
    explicit Failures(const QString& path) : m_path(path) {}

    [[noreturn]] void notAReport() const {
        throw Error(u"El fichero \"%1\" no es un informe guardado."_s.arg(m_path));
    }
    [[noreturn]] void earlierVersion() const {
        throw Error(
            u"El fichero \"%1\" es un informe guardado por una versión anterior del programa, "
            "que ya no se puede abrir."_s.arg(m_path));
    }
    [[noreturn]] void laterVersion() const {
        throw Error(
            u"El fichero \"%1\" es un informe guardado por una versión posterior del programa."_s
                .arg(m_path));
    }
    [[noreturn]] void incomplete() const {
        throw Error(u"El fichero \"%1\" está incompleto."_s.arg(m_path));
    }
    [[noreturn]] void damaged() const {
        throw Error(u"El fichero \"%1\" está dañado."_s.arg(m_path));
    }

private:
    const QString& m_path;
};

// Texts of the report, each stored once however often it prints.
class StringList {
public:
    // Indexes are given in the order texts are first seen, so a repeated text reuses the index of
    // its first appearance.
    quint32 index(const QString& text) {
        const auto found = m_indexes.constFind(text);
        if (found != m_indexes.constEnd())
            return *found;
        const quint32 index = quint32(m_texts.size());
        m_indexes.insert(text, index);
        m_texts.push_back(text);
        return index;
    }
    const std::vector<QString>& texts() const { return m_texts; }

private:
    QHash<QString, quint32> m_indexes;
    std::vector<QString> m_texts;
};

// Every text is written as an index into the string list, so the list must be written to the file
// only after all of this has run.
void writeTable(ByteWriter& out, const ReportTable& table, StringList& strings) {
    out.varint(strings.index(table.title));
    out.varint(strings.index(table.date));
    out.varint(quint32(table.columns.size()));
    for (const ReportTableColumn& column : table.columns) {
        out.varint(strings.index(column.heading));
        out.byte(quint8(column.alignment));
        out.byte(column.numeric ? 1 : 0);
    }
    out.varint(quint32(table.lines.size()));
    for (const ReportLine& line : table.lines) {
        out.byte(quint8(line.kind));
        out.varint(quint32(line.cells.size()));
        for (const QString& cell : line.cells)
            out.varint(strings.index(cell));
        out.varint(quint32(line.emphasised.size()));
        for (bool emphasised : line.emphasised)
            out.byte(emphasised ? 1 : 0);
    }
}

void writeResources(ByteWriter& out, const PageResources& resources, StringList& strings) {
    out.varint(quint32(resources.fonts.size()));
    for (const PageFont& font : resources.fonts) {
        out.varint(strings.index(font.family));
        out.f64(font.pixelSize);
        out.varint(quint32(font.weight));
        out.byte(quint8((font.italic ? Italic : 0) | (font.underline ? Underline : 0) |
                        (font.strikeOut ? StrikeOut : 0)));
        out.byte(quint8(font.hinting));
        out.f64(font.ascent);
    }
    out.varint(quint32(resources.styles.size()));
    for (const PageStyle& style : resources.styles) {
        out.u32(style.penColor);
        out.f64(style.penWidth);
        out.byte(style.cosmetic ? 1 : 0);
        out.byte(quint8(style.penStyle));
        // Qt's cap styles are 0x00, 0x10 and 0x20, and its miter, bevel and round joins are 0x00,
        // 0x40 and 0x80. The shifts store each as 0 to 2, and the reader shifts them back.
        out.byte(quint8(style.cap >> 4));
        out.byte(quint8(style.join >> 6));
        out.byte(style.filled ? 1 : 0);
        out.u32(style.fillColor);
    }
}

QByteArray content(const ReportPages& pages) {
    StringList strings;
    PageResources resources;
    ByteWriter pageBytes;
    const auto stringIndex = [&strings](const QString& text) { return strings.index(text); };
    // Pages are recorded first because recording fills `resources` and the string list. The table
    // and resources go into their own writers, so the full string list is known before it is
    // written.
    for (int index = 0; index < pages.pageCount(); ++index)
        PageCodec::write(pageBytes, PageRecorder::record(pages, index, resources), stringIndex);
    ByteWriter table;
    writeTable(table, pages.table(), strings);
    ByteWriter fontsAndStyles;
    writeResources(fontsAndStyles, resources, strings);

    // The order here is the order ContentReader reads. The strings come before anything that
    // refers to them by index.
    ByteWriter out;
    out.f64(pages.pageSize().width());
    out.f64(pages.pageSize().height());
    out.varint(quint32(strings.texts().size()));
    for (const QString& text : strings.texts())
        out.text(text);
    out.bytes(fontsAndStyles.data());
    out.bytes(table.data());
    out.varint(quint32(pages.pageCount()));
    out.bytes(pageBytes.data());
    return out.data();
}

class ContentReader {
public:
    // m_content keeps the whole byte array, together with the page start positions found by
    // readPages.
    explicit ContentReader(QByteArray bytes) : m_in(bytes) { m_content.bytes = std::move(bytes); }

    SavedReportPages::Content read() {
        const double width = m_in.f64();
        const double height = m_in.f64();
        // Written as in-range tests, so a NaN or infinite side fails too.
        if (!isPageSide(width) || !isPageSide(height))
            ByteReader::fail();
        m_content.pageSize = QSizeF(width, height);
        readStrings();
        readResources();
        readTable();
        readPages(std::max(width, height));
        // Bytes left over after the last page make the content damaged, not merely ignored.
        if (!m_in.atEnd())
            ByteReader::fail();
        return std::move(m_content);
    }

private:
    static bool isPageSide(double side) {
        return side >= SmallestPageSide && side <= LargestPageSide;
    }

    // Reads a string index, given the number of strings read so far, and returns that string.
    const QString& string() {
        return m_content.strings[m_in.index(quint32(m_content.strings.size()))];
    }

    void readStrings() {
        const qsizetype count = m_in.count(1, MaxStrings);
        m_content.strings.reserve(size_t(count));
        for (qsizetype i = 0; i < count; ++i)
            m_content.strings.push_back(m_in.text(MaxStringBytes));
    }

    void readResources() {
        // The first argument equals the fewest bytes one font can take as writeResources writes
        // it: a one-byte index and weight, two 8-byte doubles, and the flag and hinting bytes.
        const qsizetype fonts = m_in.count(1 + 8 + 1 + 1 + 1 + 8, MaxResources);
        for (qsizetype i = 0; i < fonts; ++i) {
            PageFont font;
            font.family = string();
            if (font.family.isEmpty() || font.family.size() > MaxFamilyBytes)
                ByteReader::fail();
            font.pixelSize = m_in.f64();
            const quint32 weight = m_in.varint();
            const quint8 flags = m_in.choice(AllFontFlags);
            font.hinting = QFont::HintingPreference(m_in.choice(QFont::PreferFullHinting));
            font.ascent = m_in.f64();
            // The negated in-range test also rejects NaN sizes. The ascent may be at most four
            // times the pixel size.
            if (!(font.pixelSize >= MinPixelSize && font.pixelSize <= MaxPixelSize) || weight < 1 ||
                weight > quint32(MaxWeight) || font.ascent < 0 || font.ascent > 4 * font.pixelSize)
                ByteReader::fail();
            font.weight = int(weight);
            font.italic = flags & Italic;
            font.underline = flags & Underline;
            font.strikeOut = flags & StrikeOut;
            m_content.resources.fonts.push_back(font);
        }
        // Four colour bytes, an 8-byte width, five one-byte choices and four fill-colour bytes:
        // the smallest style.
        const qsizetype styles = m_in.count(4 + 8 + 5 + 4, MaxResources);
        for (qsizetype i = 0; i < styles; ++i) {
            PageStyle style;
            style.penColor = m_in.u32();
            style.penWidth = m_in.f64();
            if (style.penWidth < 0 || style.penWidth > MaxPenWidth)
                ByteReader::fail();
            style.cosmetic = m_in.choice(1);
            style.penStyle = Qt::PenStyle(m_in.choice(quint8(Qt::DashDotDotLine)));
            // Cap and join come back from their 0 to 2 codes to Qt's values.
            style.cap = Qt::PenCapStyle(m_in.choice(2) << 4);
            style.join = Qt::PenJoinStyle(m_in.choice(2) << 6);
            style.filled = m_in.choice(1);
            style.fillColor = m_in.u32();
            m_content.resources.styles.push_back(style);
        }
    }

    void readTable() {
        ReportTable& table = m_content.table;
        table.title = string();
        table.date = string();
        const qsizetype columns = m_in.count(3, MaxColumns);
        for (qsizetype c = 0; c < columns; ++c) {
            ReportTableColumn column;
            column.heading = string();
            column.alignment = CellAlignment(m_in.choice(quint8(CellAlignment::Center)));
            column.numeric = m_in.choice(1);
            table.columns.push_back(std::move(column));
        }
        // Every line counts as a cell, so that lines without cells are bounded too.
        qsizetype cellsLeft = MaxCells;
        const qsizetype lines = m_in.count(3, cellsLeft);
        table.lines.reserve(size_t(lines));
        for (qsizetype l = 0; l < lines; ++l) {
            ReportLine line;
            line.kind = ReportLine::Kind(m_in.choice(quint8(ReportLine::Kind::Total)));
            const qsizetype cells = m_in.count(1, std::min(MaxColumns, cellsLeft));
            for (qsizetype c = 0; c < cells; ++c)
                line.cells << string();
            const qsizetype flags = m_in.count(1, MaxColumns);
            for (qsizetype f = 0; f < flags; ++f)
                line.emphasised.push_back(m_in.choice(1) == 1);
            cellsLeft -= cells + 1;
            if (cellsLeft < 0)
                ByteReader::fail();
            table.lines.push_back(std::move(line));
        }
    }

    void readPages(double largestSide) {
        m_content.bounds.strings = quint32(m_content.strings.size());
        m_content.bounds.fonts = quint32(m_content.resources.fonts.size());
        m_content.bounds.styles = quint32(m_content.resources.styles.size());
        // The bounds handed to PageCodec::read: the counts of strings, fonts and styles, and twice
        // the larger page side.
        m_content.bounds.extent = 2 * largestSide;
        const qsizetype pages = m_in.count(2, MaxPages);
        const auto string = [this](quint32 index) -> const QString& {
            return m_content.strings[index];
        };
        for (qsizetype p = 0; p < pages; ++p) {
            m_content.pageStarts.push_back(m_in.position());
            // Decoding each page now, with a visitor that discards its items, means a malformed
            // page fails the load. Only the page's starting position is kept.
            PageCodec::read(m_in, m_content.bounds, string, [](const PageItem&) {});
        }
    }

    ByteReader m_in;
    SavedReportPages::Content m_content;
};

std::unique_ptr<ReportPages> readReport(QFile& file, const QString& path) {
    const Failures failures(path);
    const qint64 size = file.size();
    // A file over 256 MiB is reported as damaged without reading any of it.
    if (size > MaxFileSize)
        failures.damaged();
    const QByteArray header = file.read(HeaderSize);
    // A file too short for the magic, or with different first bytes, is not a report at all. A
    // file that has the magic but not the full header is incomplete.
    if (header.size() < MagicSize || QByteArrayView(header).first(MagicSize) != Magic)
        failures.notAReport();
    if (header.size() < HeaderSize)
        failures.incomplete();
    const QByteArrayView fields = QByteArrayView(header).sliced(MagicSize, 16);
    const quint32 version = quint32(bigEndian(fields.first(4)));
    // The old version is named before any checksum is tested, so such a file gets its own message.
    if (version == PictureVersion)
        failures.earlierVersion();
    if (crc32(fields) != bigEndian(QByteArrayView(header).last(4)))
        failures.damaged();
    const quint64 contentSize = bigEndian(fields.sliced(4, 8));
    // The content must fill the rest of the file exactly. For a 1036-byte file, a stated size of
    // 1200 is incomplete, 900 is damaged, and only 1000 is read.
    if (contentSize > quint64(size - HeaderSize))
        failures.incomplete();
    if (contentSize < quint64(size - HeaderSize))
        failures.damaged();
    QByteArray bytes = file.read(qint64(contentSize));
    if (bytes.size() != qsizetype(contentSize))
        failures.incomplete();
    if (crc32(bytes) != bigEndian(fields.sliced(12, 4)))
        failures.damaged();
    // The version is judged only after both checksums pass, so a damaged file is not mistaken for
    // a later version. Version 0 counts as damaged.
    if (version > FormatVersion)
        failures.laterVersion();
    if (version != FormatVersion)
        failures.damaged();
    try {
        return std::make_unique<SavedReportPages>(ContentReader(std::move(bytes)).read());
    } catch (const ByteReader::Fault&) {
        failures.damaged();
    }
}

}  // namespace

QByteArray ReportFile::bytes(const ReportPages& pages) {
    const QByteArray body = content(pages);
    QByteArray fields;
    // The three header fields that readReport checks, protected by their own checksum that is
    // appended after them.
    appendBigEndian(fields, FormatVersion, 4);
    appendBigEndian(fields, quint64(body.size()), 8);
    appendBigEndian(fields, crc32(body), 4);
    QByteArray file(Magic, MagicSize);
    file += fields;
    appendBigEndian(file, crc32(fields), 4);
    file += body;
    return file;
}

void ReportFile::save(const ReportPages& pages, const QString& path) {
    util::WholeFileWriter::write(path, bytes(pages));
}

// A missing file and a folder each get their own message before any open is tried.
std::unique_ptr<ReportPages> ReportFile::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(u"No se puede abrir el fichero \"%1\": no existe."_s.arg(path));
    if (info.isDir())
        throw Error(u"No se puede abrir el fichero \"%1\": es una carpeta."_s.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            u"No se puede abrir el fichero \"%1\": no hay permiso para leerlo."_s.arg(path));
    }
    return readReport(file, path);
}

}  // namespace fw::report
