#include "framework/report/RtfReportWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace fw::report {

namespace {

// A4 with the printed report's 12 mm margins, in twips.
constexpr int PageWidth = 11906;
constexpr int PageHeight = 16838;
constexpr int Margin = 680;
constexpr int TextWidth = PageWidth - 2 * Margin;
// Columns get the text width in proportion to their longest text, but never less than this
// many characters' worth, so a short heading still has room.
constexpr int MinimumColumnChars = 4;

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character above ASCII, or 0 when the code page lacks it.
int cp1252Byte(char32_t codePoint) {
    if (codePoint >= 0xA0 && codePoint <= 0xFF)
        return static_cast<int>(codePoint);
    const auto found = std::find(Cp1252High.begin(), Cp1252High.end(), codePoint);
    if (codePoint > 0x7F && found != Cp1252High.end())
        return 0x80 + static_cast<int>(found - Cp1252High.begin());
    return 0;
}

QByteArray hexEscape(int byte) {
    return QByteArrayLiteral("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0');
}

// \uN takes a signed 16-bit number; the ? after it is what a reader without Unicode shows.
QByteArray unicodeEscape(char16_t unit) {
    return QByteArrayLiteral("\\u") + QByteArray::number(static_cast<int16_t>(unit)) + '?';
}

QByteArray alignmentWord(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Right:
            return QByteArrayLiteral("\\qr");
        case CellAlignment::Center:
            return QByteArrayLiteral("\\qc");
        case CellAlignment::Left:
            break;
    }
    return QByteArrayLiteral("\\ql");
}

// The right edges of the cells: the text width shared in proportion to each column's longest text.
std::vector<qsizetype> cellEdges(const ReportTable& table) {
    std::vector<qsizetype> weights;
    for (int c = 0; c < table.columnCount(); ++c) {
        qsizetype longest = table.columns.at(c).heading.size();
        for (const ReportLine& line : table.lines)
            longest = std::max(longest, ReportTable::cellText(line, c).size());
        weights.push_back(std::max<qsizetype>(longest, MinimumColumnChars));
    }
    qsizetype totalWeight = 0;
    for (qsizetype weight : weights)
        totalWeight += weight;
    std::vector<qsizetype> edges;
    qsizetype used = 0;
    for (qsizetype weight : weights) {
        used += weight;
        edges.push_back(TextWidth * used / totalWeight);
    }
    return edges;
}

QByteArray rowDefinition(const std::vector<qsizetype>& edges, bool headingRow) {
    QByteArray rtf = QByteArrayLiteral("\\trowd\\trgaph70\\trleft0");
    if (headingRow)
        rtf += QByteArrayLiteral("\\trhdr");
    for (qsizetype edge : edges) {
        rtf += QByteArrayLiteral(
                   "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                   "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx") +
               QByteArray::number(edge);
    }
    return rtf + '\n';
}

QByteArray cell(const QString& text, CellAlignment alignment, bool emphasised,
                const char* emphasis) {
    QByteArray rtf = QByteArrayLiteral("\\pard\\intbl") + alignmentWord(alignment) + ' ';
    if (emphasised && !text.isEmpty())
        rtf += '{' + QByteArray(emphasis) + ' ' + RtfReportWriter::escaped(text) + '}';
    else
        rtf += RtfReportWriter::escaped(text);
    return rtf + QByteArrayLiteral("\\cell\n");
}

}  // namespace

QByteArray RtfReportWriter::escaped(const QString& text) {
    QByteArray rtf;
    for (char32_t codePoint : text.toUcs4()) {
        if (codePoint == U'\\' || codePoint == U'{' || codePoint == U'}') {
            rtf += '\\';
            rtf += static_cast<char>(codePoint);
        } else if (codePoint == U'\t') {
            rtf += QByteArrayLiteral("\\tab ");
        } else if (codePoint == U'\n') {
            rtf += QByteArrayLiteral("\\line ");
        } else if (codePoint < 0x20) {
            // Other control characters mean nothing in a printed cell; RTF readers would drop
            // them silently, so they print as a space.
            rtf += ' ';
        } else if (codePoint < 0x80) {
            rtf += static_cast<char>(codePoint);
        } else if (const int byte = cp1252Byte(codePoint); byte != 0) {
            rtf += hexEscape(byte);
        } else {
            const QString units = QString::fromUcs4(&codePoint, 1);
            for (QChar unit : units)
                rtf += unicodeEscape(unit.unicode());
        }
    }
    return rtf;
}

QByteArray RtfReportWriter::write(const ReportTable& table) {
    QByteArray rtf = QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n");
    rtf += "\\paperw" + QByteArray::number(PageWidth) + "\\paperh" +
           QByteArray::number(PageHeight) + "\\margl" + QByteArray::number(Margin) + "\\margr" +
           QByteArray::number(Margin) + "\\margt" + QByteArray::number(Margin) + "\\margb" +
           QByteArray::number(Margin) + '\n';
    if (!table.title.isEmpty())
        rtf += "\\pard\\plain\\f0\\fs28\\b " + escaped(table.title) + "\\par\n";
    if (!table.date.isEmpty())
        rtf += "\\pard\\plain\\f0\\fs20 " + escaped(table.date) + "\\par\n";
    rtf += QByteArrayLiteral("\\pard\\plain\\f0\\fs20\\par\n");

    if (table.columnCount() > 0) {
        const std::vector<qsizetype> edges = cellEdges(table);
        rtf += rowDefinition(edges, true);
        for (const ReportTableColumn& column : table.columns)
            rtf += cell(column.heading, column.alignment, true, "\\b");
        rtf += QByteArrayLiteral("\\row\n");
        const QByteArray detailRow = rowDefinition(edges, false);
        for (const ReportLine& line : table.lines) {
            rtf += detailRow;
            for (int c = 0; c < table.columnCount(); ++c) {
                rtf += cell(ReportTable::cellText(line, c), table.columns.at(c).alignment,
                            ReportTable::isEmphasised(line, c), "\\b\\ul");
            }
            rtf += QByteArrayLiteral("\\row\n");
        }
        rtf += QByteArrayLiteral("\\pard\\plain\\f0\\fs20\\par\n");
    }
    return rtf + QByteArrayLiteral("}\n");
}

}  // namespace fw::report
