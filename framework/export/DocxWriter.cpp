/*
 * Builds a minimal WordprocessingML package for one table: write puts fixed content-type and
 * relationship parts plus generated document, styles and core-property parts into a ZipPackage,
 * then writes the composed archive in one call. The document part names the table style through
 * WordTableFormats::StyleId and the styles part defines it through WordTableFormats::WriteStyle,
 * both from the table's format index, so the two must agree. Column widths are estimated from text
 * lengths in twips and scaled down to the page's text width.
 */
#include "framework/export/DocxWriter.h"

#include <QDateTime>
#include <QXmlStreamWriter>
#include <algorithm>

#include "framework/export/WordTableFormats.h"
#include "framework/export/package/ZipPackage.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// Each part declares this with an explicit xmlns:w attribute, so element and attribute names carry
// the w: prefix literally rather than through the writer's namespace support.
const QString WordNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"_s;

// A4 portrait with margins of 2 cm, in twentieths of a point.
constexpr int PageWidth = 11906;
constexpr int PageHeight = 16838;
constexpr int PageMargin = 1134;
// 9638 twips, about 17 cm: the total that column widths are scaled down to.
constexpr int TextWidth = PageWidth - 2 * PageMargin;
// Column widths fitted to the text as the word processor's AutoFit would: the average width
// of a character of the 10 point body font (bold in the title row), plus the cell's side margins.
constexpr int CharacterWidth = 125;
// 108 twips on each side; stylesPart writes half of this as the default table style's left and
// right cell margins, so the measure and the layout agree.
constexpr int CellMargins = 2 * 108;
// Floor for every measured column; the page-fitting step may lower it to half, 200.
constexpr int MinimumColumnWidth = 400;

// Every part that write adds must be covered here: the .rels parts by the rels default, the other
// three by their overrides.
const char* const ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(</Types>)";

// Points the package at the main document and the core properties.
const char* const PackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(</Relationships>)";

// Links the styles part to the document so the table style id resolves.
const char* const DocumentRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Characters XML cannot carry at all are dropped; a report text may hold any of them.
QString xmlText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate is kept only with the low one after it; both are copied and the index
        // skips the second, so an emoji survives while a lone half is dropped by the test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
            continue;
        }
        const char16_t code = c.unicode();
        // Tab, line feed and carriage return are the only controls XML allows; U+FFFE and U+FFFF
        // are noncharacters it excludes. Example: "a\x01b" becomes "ab".
        const bool allowed = code == u'\n' || code == u'\t' || code == u'\r' ||
                             (code >= 0x20 && !c.isSurrogate() && code != 0xFFFE && code != 0xFFFF);
        if (allowed)
            clean += c;
    }
    return clean;
}

// Sets a property through its w:val attribute, as in <w:jc w:val="right"/>.
void writeValue(QXmlStreamWriter& xml, const QString& element, const QString& value) {
    xml.writeEmptyElement(element);
    xml.writeAttribute(u"w:val"_s, value);
}

// A width in the given unit: "dxa" is twips, and "auto" with 0 leaves the choice to the word
// processor.
void writeWidth(QXmlStreamWriter& xml, const QString& element, int width, const QString& type) {
    xml.writeEmptyElement(element);
    xml.writeAttribute(u"w:w"_s, QString::number(width));
    xml.writeAttribute(u"w:type"_s, type);
}

// The widest row sets the column count; with no rows, or only empty ones, it is 0 and writeTable
// writes nothing.
int columnCount(const WordTable& table) {
    qsizetype count = 0;
    for (const QStringList& row : table.rows)
        count = std::max(count, row.size());
    return int(count);
}

// Each column takes its longest line over all rows, so a cell "ab\nabcdef" counts 6 characters: 6
// × 125 + 216 = 966 twips, above the 400 floor.
std::vector<int> columnWidths(const WordTable& table, int columns) {
    std::vector<int> widths(size_t(columns), MinimumColumnWidth);
    for (const QStringList& row : table.rows) {
        for (int c = 0; c < row.size(); ++c) {
            qsizetype longest = 0;
            for (const QStringView line : QStringView(row.at(c)).split(u'\n'))
                longest = std::max(longest, line.size());
            const int width =
                int(std::min<qsizetype>(longest, TextWidth)) * CharacterWidth + CellMargins;
            widths[size_t(c)] = std::max(widths[size_t(c)], width);
        }
    }
    // A table wider than the page shares the page's width in proportion.
    long long total = 0;
    for (const int width : widths)
        total += width;
    // Example: columns of 48 and 56 characters measure 6216 and 7216, 13432 in all; scaled by
    // 9638/13432 they become 4460 and 5177.
    if (total > TextWidth) {
        for (int& width : widths)
            width = std::max(MinimumColumnWidth / 2, int(width * TextWidth / total));
    }
    return widths;
}

const char* alignmentValue(const WordTable& table, int column) {
    const int code =
        size_t(column) < table.alignments.size() ? table.alignments[size_t(column)] : 0;
    // Codes 1 and 2 map to jc values; 0, any other code and a column past the list give null, and
    // the cell keeps the default left alignment.
    return code == 1 ? "right" : code == 2 ? "center" : nullptr;
}

void writeCell(QXmlStreamWriter& xml, const QString& text, int width, const char* alignment) {
    xml.writeStartElement(u"w:tc"_s);
    xml.writeStartElement(u"w:tcPr"_s);
    writeWidth(xml, u"w:tcW"_s, width, u"dxa"_s);
    xml.writeEndElement();
    // A cell holds a paragraph even when empty, as WordprocessingML requires one in each cell.
    xml.writeStartElement(u"w:p"_s);
    if (alignment != nullptr) {
        xml.writeStartElement(u"w:pPr"_s);
        writeValue(xml, u"w:jc"_s, QLatin1StringView(alignment));
        xml.writeEndElement();
    }
    if (!text.isEmpty()) {
        xml.writeStartElement(u"w:r"_s);
        // All lines go into one run joined by breaks: "a\n\nb" gives text a, two w:br, text b; an
        // empty line gets its break but no w:t.
        const QStringList lines = xmlText(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                xml.writeEmptyElement(u"w:br"_s);
            if (lines.at(i).isEmpty())
                continue;
            xml.writeStartElement(u"w:t"_s);
            // Keeps leading and trailing blanks, which the word processor would otherwise drop.
            xml.writeAttribute(u"xml:space"_s, u"preserve"_s);
            xml.writeCharacters(lines.at(i));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeTable(QXmlStreamWriter& xml, const WordTable& table) {
    const int columns = columnCount(table);
    if (columns == 0)
        return;
    const std::vector<int> widths = columnWidths(table, columns);
    xml.writeStartElement(u"w:tbl"_s);
    xml.writeStartElement(u"w:tblPr"_s);
    writeValue(xml, u"w:tblStyle"_s, WordTableFormats::StyleId(table.format));
    // Auto width and autofit layout let the word processor resize columns; the grid below only
    // gives the starting widths.
    writeWidth(xml, u"w:tblW"_s, 0, u"auto"_s);
    xml.writeEmptyElement(u"w:tblLayout"_s);
    xml.writeAttribute(u"w:type"_s, u"autofit"_s);
    WordTableFormats::WriteLook(xml, table.format);
    xml.writeEndElement();
    xml.writeStartElement(u"w:tblGrid"_s);
    for (const int width : widths) {
        xml.writeEmptyElement(u"w:gridCol"_s);
        xml.writeAttribute(u"w:w"_s, QString::number(width));
    }
    xml.writeEndElement();

    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows.at(r);
        xml.writeStartElement(u"w:tr"_s);
        if (r == 0) {
            // The titles repeat at the top of every page the table runs onto.
            xml.writeStartElement(u"w:trPr"_s);
            xml.writeEmptyElement(u"w:tblHeader"_s);
            xml.writeEndElement();
        }
        // Rows shorter than the widest are padded with empty cells so every row has the grid's
        // column count.
        for (int c = 0; c < columns; ++c)
            writeCell(xml, c < row.size() ? row.at(c) : QString(), widths[size_t(c)],
                      alignmentValue(table, c));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QByteArray documentPart(const WordTable& table) {
    QByteArray part;
    QXmlStreamWriter xml(&part);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"w:document"_s);
    xml.writeAttribute(u"xmlns:w"_s, WordNamespace);
    xml.writeStartElement(u"w:body"_s);
    writeTable(xml, table);
    // A document ends with a paragraph, also after a table.
    xml.writeEmptyElement(u"w:p"_s);
    // The section properties close the body: A4 page, 2 cm margins, header and footer 709 twips
    // from the edge, no gutter.
    xml.writeStartElement(u"w:sectPr"_s);
    xml.writeEmptyElement(u"w:pgSz"_s);
    xml.writeAttribute(u"w:w"_s, QString::number(PageWidth));
    xml.writeAttribute(u"w:h"_s, QString::number(PageHeight));
    xml.writeEmptyElement(u"w:pgMar"_s);
    for (const QString& side : {u"w:top"_s, u"w:right"_s, u"w:bottom"_s, u"w:left"_s})
        xml.writeAttribute(side, QString::number(PageMargin));
    for (const QString& distance : {u"w:header"_s, u"w:footer"_s, u"w:gutter"_s})
        xml.writeAttribute(distance, distance == u"w:gutter"_s ? u"0"_s : u"709"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return part;
}

QByteArray stylesPart(int format) {
    QByteArray part;
    QXmlStreamWriter xml(&part);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"w:styles"_s);
    xml.writeAttribute(u"xmlns:w"_s, WordNamespace);

    xml.writeStartElement(u"w:docDefaults"_s);
    xml.writeStartElement(u"w:rPrDefault"_s);
    xml.writeStartElement(u"w:rPr"_s);
    // Defaults for every run: Arial for all scripts, size 20 half-points (10 pt, the size
    // CharacterWidth assumes), Spanish language.
    xml.writeEmptyElement(u"w:rFonts"_s);
    for (const QString& script : {u"w:ascii"_s, u"w:hAnsi"_s, u"w:eastAsia"_s, u"w:cs"_s})
        xml.writeAttribute(script, u"Arial"_s);
    writeValue(xml, u"w:sz"_s, u"20"_s);
    writeValue(xml, u"w:szCs"_s, u"20"_s);
    writeValue(xml, u"w:lang"_s, u"es-ES"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(u"w:pPrDefault"_s);
    xml.writeStartElement(u"w:pPr"_s);
    // No space after paragraphs and a line of 240 with the auto rule, single spacing, so rows stay
    // compact.
    xml.writeEmptyElement(u"w:spacing"_s);
    xml.writeAttribute(u"w:after"_s, u"0"_s);
    xml.writeAttribute(u"w:line"_s, u"240"_s);
    xml.writeAttribute(u"w:lineRule"_s, u"auto"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(u"w:style"_s);
    xml.writeAttribute(u"w:type"_s, u"paragraph"_s);
    xml.writeAttribute(u"w:default"_s, u"1"_s);
    xml.writeAttribute(u"w:styleId"_s, u"Normal"_s);
    writeValue(xml, u"w:name"_s, u"Normal"_s);
    xml.writeEndElement();

    // The default table style: no indent, no top or bottom cell margin, and the 108-twip side
    // margins that columnWidths adds to each column.
    xml.writeStartElement(u"w:style"_s);
    xml.writeAttribute(u"w:type"_s, u"table"_s);
    xml.writeAttribute(u"w:default"_s, u"1"_s);
    xml.writeAttribute(u"w:styleId"_s, u"TablaNormal"_s);
    writeValue(xml, u"w:name"_s, u"Normal Table"_s);
    xml.writeStartElement(u"w:tblPr"_s);
    writeWidth(xml, u"w:tblInd"_s, 0, u"dxa"_s);
    xml.writeStartElement(u"w:tblCellMar"_s);
    writeWidth(xml, u"w:top"_s, 0, u"dxa"_s);
    writeWidth(xml, u"w:left"_s, CellMargins / 2, u"dxa"_s);
    writeWidth(xml, u"w:bottom"_s, 0, u"dxa"_s);
    writeWidth(xml, u"w:right"_s, CellMargins / 2, u"dxa"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    // Appends the chosen format's table style, whose id documentPart names through StyleId.
    WordTableFormats::WriteStyle(xml, format);
    xml.writeEndElement();
    xml.writeEndDocument();
    return part;
}

QByteArray corePropertiesPart(const QString& title) {
    QByteArray part;
    QXmlStreamWriter xml(&part);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"cp:coreProperties"_s);
    xml.writeAttribute(
        u"xmlns:cp"_s,
        u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"_s);
    xml.writeAttribute(u"xmlns:dc"_s, u"http://purl.org/dc/elements/1.1/"_s);
    xml.writeAttribute(u"xmlns:dcterms"_s, u"http://purl.org/dc/terms/"_s);
    xml.writeAttribute(u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s);
    xml.writeTextElement(u"dc:title"_s, xmlText(title));
    xml.writeStartElement(u"dcterms:created"_s);
    xml.writeAttribute(u"xsi:type"_s, u"dcterms:W3CDTF"_s);
    // Creation time in UTC, in the ISO 8601 form the W3CDTF type expects.
    xml.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return part;
}

}  // namespace

// All parts are built in memory first, so nothing touches the file until WholeFileWriter writes
// the composed package in one call.
void DocxWriter::write(const WordTable& table, const QString& path) {
    ZipPackage package;
    package.add(u"[Content_Types].xml"_s, QByteArray(ContentTypes));
    package.add(u"_rels/.rels"_s, QByteArray(PackageRelationships));
    package.add(u"word/_rels/document.xml.rels"_s, QByteArray(DocumentRelationships));
    package.add(u"word/document.xml"_s, documentPart(table));
    package.add(u"word/styles.xml"_s, stylesPart(table.format));
    package.add(u"docProps/core.xml"_s, corePropertiesPart(table.title));
    util::WholeFileWriter::write(path, package.compose(path));
}

}  // namespace fw::office
