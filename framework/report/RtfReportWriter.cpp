#include "framework/report/RtfReportWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "framework/report/ColumnFit.h"
#include "framework/report/ReportPages.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/report/TQRLabelProps.h"

namespace fw::report {

namespace {

// A4 with the printed report's 12 mm margins, in twips.
constexpr int PaperShortSide = 11906;
constexpr int PaperLongSide = 16838;
constexpr int Margin = 680;
constexpr int TwipsPerPixel = 15;
// Space inside each cell on either side, in twips.
constexpr int CellGap = 45;
// The printed report's 8-point fonts: their size in pixels for measuring, in half points here.
constexpr int ReportPointSize = 8;
constexpr int ReportHalfPoints = 2 * ReportPointSize;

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

// The cells' widths and font size as the printed report fits them to the page's text width:
// headings and numbers whole, smaller fonts when needed, then the widest text cells narrower.
struct TableGeometry {
    std::vector<int> edges;
    // Each column's room for its text, in pixels, and the font it is measured in.
    std::vector<int> textWidths;
    QFont cellFont;
    int halfPoints = ReportHalfPoints;
};

// A text cut where the printed report cuts it, so that a reader shows the rows on one line
// each, as the printed pages do, rather than wrapping them over many.
QString cutText(const QString& text, const QFont& font, int width, ShapedTextCache& texts) {
    if (texts.shaped(font, text).width <= width)
        return text;
    qsizetype kept = 0;
    qsizetype beyond = text.size();
    while (beyond - kept > 1) {
        const qsizetype middle = (kept + beyond) / 2;
        if (texts.shaped(font, text.left(middle)).width <= width)
            kept = middle;
        else
            beyond = middle;
    }
    return text.left(kept);
}

TableGeometry tableGeometry(const ReportTable& table, int textWidth) {
    const QFont heading = ReportFont(ReportPointSize, true);
    const QFont cell = ReportFont(ReportPointSize, false);
    ShapedTextCache texts;
    const std::vector<MeasuredColumn> measured =
        ColumnFit::measure(table, std::vector<QFont>(size_t(table.columnCount()), heading),
                           std::vector<QFont>(size_t(table.columnCount()), cell), texts);
    const int gap = 2 * CellGap / TwipsPerPixel;
    const FittedColumns fitted =
        ColumnFit::fit(measured, cell.pixelSize(), textWidth / TwipsPerPixel, gap);
    TableGeometry geometry;
    geometry.halfPoints = qRound(double(ReportHalfPoints) * fitted.pixelSize / cell.pixelSize());
    geometry.cellFont = cell;
    geometry.cellFont.setPixelSize(fitted.pixelSize);
    geometry.textWidths = fitted.widths;
    int used = 0;
    for (int width : fitted.widths) {
        used += width + gap;
        geometry.edges.push_back(used * TwipsPerPixel);
    }
    return geometry;
}

QByteArray rowDefinition(const std::vector<int>& edges, bool headingRow) {
    QByteArray rtf = "\\trowd\\trgaph" + QByteArray::number(CellGap) + "\\trleft0";
    if (headingRow)
        rtf += QByteArrayLiteral("\\trhdr");
    for (int edge : edges) {
        rtf += QByteArrayLiteral(
                   "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                   "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx") +
               QByteArray::number(edge);
    }
    return rtf + '\n';
}

QByteArray cell(const QString& text, CellAlignment alignment, int halfPoints, bool emphasised,
                const char* emphasis) {
    QByteArray rtf = QByteArrayLiteral("\\pard\\intbl") + alignmentWord(alignment) +
                     "\\plain\\f0\\fs" + QByteArray::number(halfPoints) + ' ';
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

QByteArray RtfReportWriter::write(const ReportPages& pages) {
    return write(pages.table(),
                 pages.isLandscape() ? PageOrientation::Landscape : PageOrientation::Portrait);
}

QByteArray RtfReportWriter::write(const ReportTable& table, PageOrientation orientation) {
    const bool landscape = orientation == PageOrientation::Landscape;
    const int pageWidth = landscape ? PaperLongSide : PaperShortSide;
    const int pageHeight = landscape ? PaperShortSide : PaperLongSide;
    QByteArray rtf = QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n");
    rtf += "\\paperw" + QByteArray::number(pageWidth) + "\\paperh" +
           QByteArray::number(pageHeight) + "\\margl" + QByteArray::number(Margin) + "\\margr" +
           QByteArray::number(Margin) + "\\margt" + QByteArray::number(Margin) + "\\margb" +
           QByteArray::number(Margin);
    if (landscape)
        rtf += "\\landscape";
    rtf += '\n';
    if (!table.title.isEmpty())
        rtf += "\\pard\\plain\\f0\\fs28\\b " + escaped(table.title) + "\\par\n";
    if (!table.date.isEmpty())
        rtf += "\\pard\\plain\\f0\\fs20 " + escaped(table.date) + "\\par\n";
    rtf += QByteArrayLiteral("\\pard\\plain\\f0\\fs20\\par\n");

    if (table.columnCount() > 0) {
        const TableGeometry geometry = tableGeometry(table, pageWidth - 2 * Margin);
        rtf += rowDefinition(geometry.edges, true);
        for (const ReportTableColumn& column : table.columns)
            rtf += cell(column.heading, column.alignment, geometry.halfPoints, true, "\\b");
        rtf += QByteArrayLiteral("\\row\n");
        const QByteArray detailRow = rowDefinition(geometry.edges, false);
        ShapedTextCache texts;
        for (const ReportLine& line : table.lines) {
            rtf += detailRow;
            for (int c = 0; c < table.columnCount(); ++c) {
                const bool emphasised = ReportTable::isEmphasised(line, c);
                QString text = ReportTable::cellText(line, c);
                if (!emphasised && !table.columns.at(c).numeric && !ColumnFit::isFigure(text))
                    text =
                        cutText(text, geometry.cellFont, geometry.textWidths.at(size_t(c)), texts);
                rtf += cell(text, table.columns.at(c).alignment, geometry.halfPoints, emphasised,
                            "\\b\\ul");
            }
            rtf += QByteArrayLiteral("\\row\n");
        }
        rtf += QByteArrayLiteral("\\pard\\plain\\f0\\fs20\\par\n");
    }
    return rtf + QByteArrayLiteral("}\n");
}

}  // namespace fw::report
