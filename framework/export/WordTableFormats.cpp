/*
 * Defines the forty Word table formats offered for export and writes them as WordprocessingML.
 * Each format is a WordTableFormat built by chaining Look setters on a plain default, with lines
 * from the border helpers. Formats follows the order of OfficeApplications::TableFormatNames, so
 * one index picks both the look and the style's name. WriteStyle turns a format into a w:style
 * holding the table borders, the body shading and up to four conditional parts for the header row,
 * the first column and the row and column bands. WriteLook writes the w:tblLook flags that say
 * which of those parts a table applies.
 */
#include "framework/export/WordTableFormats.h"

#include <QString>
#include <QXmlStreamWriter>
#include <array>

#include "framework/report/OfficeApplications.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// A line is kind, size and colour, as w:val, w:sz and w:color take them. The size counts eighths
// of a point, so the default 4 is half a point and 12 is a point and a half. The colour is six hex
// digits of RGB, with black as the default.
constexpr BorderLine Single(int size = 4, const char* color = "000000") {
    return {"single", size, color};
}
constexpr BorderLine Double(int size = 4, const char* color = "000000") {
    return {"double", size, color};
}
// The default size of 18 makes Thick two and a quarter points wide, the heaviest default here.
constexpr BorderLine Thick(int size = 18, const char* color = "000000") {
    return {"thick", size, color};
}
constexpr BorderLine Dotted(int size = 4, const char* color = "000000") {
    return {"dotted", size, color};
}
// The 3D formats pair Outset on the outer edge with Inset between cells; both default to grey.
constexpr BorderLine Inset(int size = 6, const char* color = "808080") {
    return {"inset", size, color};
}
constexpr BorderLine Outset(int size = 12, const char* color = "808080") {
    return {"outset", size, color};
}

// White is used as header text on the dark header fills.
constexpr const char* White = "FFFFFF";

// Builds a format from the parts that differ from a plain table.
class Look {
public:
    // The implicit conversion lets a chain such as Look().outer(Single()).headerBold() stand as an
    // element of Formats; a bare Look() is the default WordTableFormat, which is Ninguno.
    constexpr operator WordTableFormat() const { return m_format; }
    // Each setter overwrites one part and returns the builder so calls chain; calling one twice
    // keeps the later value. outer is a single line that WriteStyle writes to all four outside
    // edges.
    constexpr Look& outer(BorderLine line) { return set(m_format.outer, line); }
    constexpr Look& insideH(BorderLine line) { return set(m_format.insideH, line); }
    constexpr Look& insideV(BorderLine line) { return set(m_format.insideV, line); }
    constexpr Look& headerFill(const char* color) { return set(m_format.headerFill, color); }
    constexpr Look& headerText(const char* color) { return set(m_format.headerText, color); }
    // The flag setters only turn a flag on; no setter turns one off again.
    constexpr Look& headerBold() { return set(m_format.headerBold, true); }
    constexpr Look& headerItalic() { return set(m_format.headerItalic, true); }
    // The line under the header row, written as the bottom cell border of the style's firstRow
    // part.
    constexpr Look& headerRule(BorderLine line) { return set(m_format.headerRule, line); }
    // The body fill shades every cell through the style's own cell properties; the conditional
    // parts written after it override it for the header, the first column and the bands.
    constexpr Look& bodyFill(const char* color) { return set(m_format.bodyFill, color); }
    // The band fills apply to band1Horz rows and band1Vert columns, which with a band size of 1 is
    // every other body row or column.
    constexpr Look& bandRowFill(const char* color) { return set(m_format.bandRowFill, color); }
    constexpr Look& bandColumnFill(const char* color) {
        return set(m_format.bandColumnFill, color);
    }
    constexpr Look& firstColumnBold() { return set(m_format.firstColumnBold, true); }
    // The first-column fill also turns on the first-column flag in WriteLook, even without bold.
    constexpr Look& firstColumnFill(const char* color) {
        return set(m_format.firstColumnFill, color);
    }

private:
    template <typename T>
    constexpr Look& set(T& part, T value) {
        part = value;
        return *this;
    }

    // This starts as the default WordTableFormat, so any part never set keeps its default.
    WordTableFormat m_format;
};

// In the order of the formats' names; each differs from the others in borders, shading, title
// row or banding.
const std::array<WordTableFormat, 40> Formats = {
    // Ninguno
    Look(),
    // Básico 1
    Look().outer(Single(12)).headerBold().headerRule(Single()),
    // Básico 2
    Look().insideV(Single()).headerBold().headerRule(Single(8)).firstColumnBold(),
    // Básico 3
    Look()
        .outer(Single(4, "808080"))
        .insideH(Single(4, "808080"))
        .headerFill("1F4E79")
        .headerText(White)
        .headerBold(),
    // Clásico 1
    Look().outer(Double()).insideV(Single()).headerItalic().headerRule(Single()),
    // Clásico 2
    Look()
        .outer(Single())
        .insideH(Single())
        .insideV(Single())
        .headerFill("800080")
        .headerText(White)
        .headerBold(),
    // Clásico 3
    Look()
        .outer(Thick(18, "000080"))
        .insideH(Single(4, "000080"))
        .insideV(Single(4, "000080"))
        .headerFill("000080")
        .headerText(White)
        .headerBold()
        .headerItalic()
        .bodyFill("D9D9D9"),
    // Clásico 4
    Look()
        .outer(Single())
        .insideV(Single())
        .headerFill("C0C0C0")
        .headerBold()
        .headerRule(Double())
        .firstColumnBold(),
    // Vistoso 1
    Look()
        .outer(Single(8, "008080"))
        .insideH(Single(4, "008080"))
        .insideV(Single(4, "008080"))
        .headerFill("000000")
        .headerText(White)
        .headerBold()
        .headerItalic()
        .bodyFill("CCFFFF"),
    // Vistoso 2
    Look().headerFill("FFCC00").headerText("800000").headerBold().bodyFill("FFFFCC").bandRowFill(
        "FFEB99"),
    // Vistoso 3
    Look()
        .outer(Thick(18, "008000"))
        .headerFill("008000")
        .headerText(White)
        .headerBold()
        .bodyFill("E2EFDA"),
    // Columnas 1
    Look().headerBold().headerRule(Single(8)).bandColumnFill("E7E6E6"),
    // Columnas 2
    Look().outer(Single()).insideV(Single()).headerFill("D9D9D9").headerBold().bandColumnFill(
        "F2F2F2"),
    // Columnas 3
    Look()
        .outer(Single(12, "1F4E79"))
        .headerFill("1F4E79")
        .headerText(White)
        .headerBold()
        .bandColumnFill("DDEBF7")
        .firstColumnBold(),
    // Columnas 4
    Look()
        .insideV(Single(4, "7030A0"))
        .headerFill("7030A0")
        .headerText(White)
        .headerBold()
        .bandColumnFill("E4DFEC"),
    // Columnas 5
    Look()
        .headerBold()
        .headerItalic()
        .headerRule(Double())
        .bandColumnFill("FCE4D6")
        .firstColumnBold()
        .firstColumnFill("F8CBAD"),
    // Cuadrícula 1
    Look().outer(Single()).insideH(Single()).insideV(Single()).headerBold(),
    // Cuadrícula 2
    Look().insideH(Single()).insideV(Single()).headerBold().headerRule(Single(8)),
    // Cuadrícula 3
    Look()
        .outer(Single(12))
        .insideH(Single())
        .insideV(Single())
        .headerBold()
        .headerRule(Single(12))
        .firstColumnBold(),
    // Cuadrícula 4
    Look()
        .outer(Single(12))
        .insideH(Single())
        .insideV(Single())
        .headerFill("D9D9D9")
        .headerBold()
        .firstColumnFill("F2F2F2"),
    // Cuadrícula 5
    Look()
        .outer(Thick())
        .insideH(Single())
        .insideV(Single())
        .headerBold()
        .headerItalic()
        .headerRule(Thick())
        .firstColumnBold(),
    // Cuadrícula 6
    Look().outer(Double()).insideH(Single()).insideV(Single()).headerBold().headerRule(Double()),
    // Cuadrícula 7
    Look()
        .outer(Single(8, "595959"))
        .insideH(Single(4, "A6A6A6"))
        .insideV(Single(4, "A6A6A6"))
        .headerFill("595959")
        .headerText(White)
        .headerBold()
        .bandRowFill("F2F2F2"),
    // Cuadrícula 8
    Look()
        .outer(Single(8, "000080"))
        .insideH(Single(4, "000080"))
        .insideV(Single(4, "000080"))
        .headerFill("000080")
        .headerText(White)
        .headerBold()
        .firstColumnBold()
        .firstColumnFill("DDEBF7"),
    // Lista 1
    Look().insideH(Single(4, "A6A6A6")).headerBold().headerRule(Single(8)).bandRowFill("F2F2F2"),
    // Lista 2
    Look()
        .outer(Single(8, "548235"))
        .headerFill("548235")
        .headerText(White)
        .headerBold()
        .bandRowFill("E2EFDA"),
    // Lista 3
    Look().outer(Single(8)).insideH(Single()).headerFill("000000").headerText(White).headerBold(),
    // Lista 4
    Look()
        .insideH(Dotted(4, "808080"))
        .headerBold()
        .headerItalic()
        .headerRule(Single(12, "808080")),
    // Lista 5
    Look()
        .outer(Single(12, "C00000"))
        .headerText("C00000")
        .headerBold()
        .headerRule(Single(8, "C00000"))
        .firstColumnBold(),
    // Lista 6
    Look().headerFill("BDD7EE").headerBold().bandRowFill("DDEBF7"),
    // Lista 7
    Look()
        .outer(Double(4, "7030A0"))
        .insideH(Single(4, "D9D9D9"))
        .headerText("7030A0")
        .headerBold()
        .bandRowFill("E4DFEC"),
    // Lista 8
    Look()
        .outer(Single())
        .insideH(Single())
        .headerFill("FFC000")
        .headerBold()
        .bandRowFill("FFF2CC")
        .firstColumnBold(),
    // Efectos 3D 1
    Look()
        .outer(Outset())
        .insideH(Inset())
        .insideV(Inset())
        .headerFill("C0C0C0")
        .headerBold()
        .bodyFill("D9D9D9"),
    // Efectos 3D 2
    Look()
        .outer(Outset(18))
        .insideH(Inset(6, "A6A6A6"))
        .insideV(Inset(6, "A6A6A6"))
        .headerFill("808080")
        .headerText(White)
        .headerBold()
        .bodyFill("E7E6E6")
        .firstColumnBold(),
    // Efectos 3D 3
    Look()
        .outer(Outset())
        .insideH(Inset())
        .insideV(Inset())
        .headerFill("000080")
        .headerText(White)
        .headerBold()
        .headerItalic()
        .bodyFill("D9D9D9")
        .firstColumnFill("BFBFBF"),
    // Moderno
    Look().insideH(Single(4, "BFBFBF")).headerFill("404040").headerText(White).headerBold(),
    // Elegante
    Look().outer(Double()).insideH(Single()).headerBold().headerItalic().headerRule(Double()),
    // Profesional
    Look()
        .outer(Single(8))
        .insideH(Single())
        .insideV(Single())
        .headerFill("000000")
        .headerText(White)
        .headerBold(),
    // Sutil 1
    Look().headerBold().headerRule(Single(4, "808080")).bandRowFill("F2F2F2"),
    // Sutil 2
    Look()
        .outer(Single(4, "A6A6A6"))
        .insideV(Single(4, "A6A6A6"))
        .headerItalic()
        .firstColumnFill("F2F2F2"),
};

// Writes an empty element with a single w:val, the shape most WordprocessingML properties take.
void writeValue(QXmlStreamWriter& xml, const QString& element, const QString& value) {
    xml.writeEmptyElement(element);
    xml.writeAttribute(u"w:val"_s, value);
}

// w:space 0 leaves no gap between the line and the text. For example, Single(8, "595959") becomes
// w:val="single" w:sz="8" w:space="0" w:color="595959".
void writeBorder(QXmlStreamWriter& xml, const QString& side, const BorderLine& line) {
    xml.writeEmptyElement(side);
    xml.writeAttribute(u"w:val"_s, QLatin1StringView(line.kind));
    xml.writeAttribute(u"w:sz"_s, QString::number(line.size));
    xml.writeAttribute(u"w:space"_s, u"0"_s);
    xml.writeAttribute(u"w:color"_s, QLatin1StringView(line.color));
}

// A clear pattern with an automatic colour leaves only the fill, with no pattern over it.
void writeShading(QXmlStreamWriter& xml, const char* fill) {
    xml.writeEmptyElement(u"w:shd"_s);
    xml.writeAttribute(u"w:val"_s, u"clear"_s);
    xml.writeAttribute(u"w:color"_s, u"auto"_s);
    xml.writeAttribute(u"w:fill"_s, QLatin1StringView(fill));
}

void writeRunLook(QXmlStreamWriter& xml, bool bold, bool italic, const char* color) {
    // Nothing is written when the part changes neither bold, italic nor colour, so no empty w:rPr
    // appears.
    if (!bold && !italic && *color == '\0')
        return;
    xml.writeStartElement(u"w:rPr"_s);
    if (bold)
        xml.writeEmptyElement(u"w:b"_s);
    if (italic)
        xml.writeEmptyElement(u"w:i"_s);
    if (*color != '\0')
        writeValue(xml, u"w:color"_s, QLatin1StringView(color));
    xml.writeEndElement();
}

// A conditional part of the style: its text look, the line under it and its shading.
void writeConditional(QXmlStreamWriter& xml, const QString& type, bool bold, bool italic,
                      const char* textColor, const BorderLine* bottom, const char* fill) {
    // A bottom line whose kind is "nil" counts as no line, and so does a null bottom, which the
    // first-column and band parts pass.
    const bool hasBottom = bottom != nullptr && QLatin1StringView(bottom->kind) != u"nil"_s;
    // A part that would change nothing is left out entirely. For example, Básico 3 gets a firstRow
    // part but no firstCol or band parts.
    if (!bold && !italic && *textColor == '\0' && !hasBottom && *fill == '\0')
        return;
    xml.writeStartElement(u"w:tblStylePr"_s);
    xml.writeAttribute(u"w:type"_s, type);
    // The run properties come before the cell properties, the order the schema gives a table
    // style's conditional part.
    writeRunLook(xml, bold, italic, textColor);
    if (hasBottom || *fill != '\0') {
        xml.writeStartElement(u"w:tcPr"_s);
        // The border comes before the shading, the order the schema gives cell properties.
        if (hasBottom) {
            xml.writeStartElement(u"w:tcBorders"_s);
            writeBorder(xml, u"w:bottom"_s, *bottom);
            xml.writeEndElement();
        }
        if (*fill != '\0')
            writeShading(xml, fill);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

}  // namespace

// There are 40 formats, so valid indexes run from 0 to 39.
int WordTableFormats::Count() {
    return int(Formats.size());
}

bool WordTableFormats::IsValid(int index) {
    // Produce checks this before any Format call, which keeps an unknown number out of Formats.at.
    return index >= 0 && index < Count();
}

const WordTableFormat& WordTableFormats::Format(int index) {
    // std::array::at throws std::out_of_range for an index outside 0..39.
    return Formats.at(size_t(index));
}

QString WordTableFormats::StyleId(int index) {
    // The index is padded to two digits: 7 gives "FormatoTabla07" and 16 gives "FormatoTabla16".
    return u"FormatoTabla%1"_s.arg(index, 2, 10, QLatin1Char('0'));
}

void WordTableFormats::WriteStyle(QXmlStreamWriter& xml, int index) {
    const WordTableFormat& format = Format(index);
    xml.writeStartElement(u"w:style"_s);
    xml.writeAttribute(u"w:type"_s, u"table"_s);
    xml.writeAttribute(u"w:customStyle"_s, u"1"_s);
    xml.writeAttribute(u"w:styleId"_s, StyleId(index));
    // The style's name is taken from TableFormatNames at the same index, which is why Formats
    // follows that list's order.
    writeValue(xml, u"w:name"_s, fw::report::OfficeApplications::TableFormatNames().at(index));
    // The style inherits from the one whose id is TablaNormal, so anything it leaves out comes
    // from there.
    writeValue(xml, u"w:basedOn"_s, u"TablaNormal"_s);

    xml.writeStartElement(u"w:tblPr"_s);
    // A band size of 1 makes each band a single row or column, so the band fills alternate row by
    // row and column by column.
    writeValue(xml, u"w:tblStyleRowBandSize"_s, u"1"_s);
    writeValue(xml, u"w:tblStyleColBandSize"_s, u"1"_s);
    xml.writeStartElement(u"w:tblBorders"_s);
    // One outer line goes to all four edges; the inside lines follow it.
    for (const QString& side : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s})
        writeBorder(xml, side, format.outer);
    writeBorder(xml, u"w:insideH"_s, format.insideH);
    writeBorder(xml, u"w:insideV"_s, format.insideV);
    xml.writeEndElement();
    xml.writeEndElement();
    // The body fill goes in the style-level cell properties; for example, Clásico 3 shades the
    // body D9D9D9 and the header row 000080 over it.
    if (*format.bodyFill != '\0') {
        xml.writeStartElement(u"w:tcPr"_s);
        writeShading(xml, format.bodyFill);
        xml.writeEndElement();
    }

    // The header part is the only one that can carry italic, a text colour or a bottom line, which
    // is the header rule.
    writeConditional(xml, u"firstRow"_s, format.headerBold, format.headerItalic, format.headerText,
                     &format.headerRule, format.headerFill);
    // The first-column part is written with no italic, colour or line; it gets only bold and fill.
    writeConditional(xml, u"firstCol"_s, format.firstColumnBold, false, "", nullptr,
                     format.firstColumnFill);
    writeConditional(xml, u"band1Vert"_s, false, false, "", nullptr, format.bandColumnFill);
    writeConditional(xml, u"band1Horz"_s, false, false, "", nullptr, format.bandRowFill);
    xml.writeEndElement();
}

void WordTableFormats::WriteLook(QXmlStreamWriter& xml, int index) {
    const WordTableFormat& format = Format(index);
    // The first column counts as formatted when it is bold or filled, so Cuadrícula 4, which only
    // fills it, sets the flag too.
    const bool firstColumn = format.firstColumnBold || *format.firstColumnFill != '\0';
    const bool rowBands = *format.bandRowFill != '\0';
    const bool columnBands = *format.bandColumnFill != '\0';
    // The same flags once more as the bit mask older readers take.
    const int mask =
        0x0020 | (firstColumn ? 0x0080 : 0) | (rowBands ? 0 : 0x0200) | (columnBands ? 0 : 0x0400);
    // For example, Lista 1 has row bands and no first-column or column-band parts, which gives
    // 0x0020 | 0x0400 = 0x0420, written as "0420". Cuadrícula 1, which has neither kind of band,
    // gives "0620".
    xml.writeEmptyElement(u"w:tblLook"_s);
    // The mask is padded to four hex digits and written in upper case.
    xml.writeAttribute(u"w:val"_s, u"%1"_s.arg(mask, 4, 16, QLatin1Char('0')).toUpper());
    // The header part is always switched on; no format defines a last-row or last-column part, so
    // both stay off.
    xml.writeAttribute(u"w:firstRow"_s, u"1"_s);
    xml.writeAttribute(u"w:lastRow"_s, u"0"_s);
    xml.writeAttribute(u"w:firstColumn"_s, firstColumn ? u"1"_s : u"0"_s);
    xml.writeAttribute(u"w:lastColumn"_s, u"0"_s);
    // These attributes are inverted: 1 turns banding off, so a format without a row band fill
    // writes noHBand="1".
    xml.writeAttribute(u"w:noHBand"_s, rowBands ? u"0"_s : u"1"_s);
    xml.writeAttribute(u"w:noVBand"_s, columnBands ? u"0"_s : u"1"_s);
}

}  // namespace fw::office
