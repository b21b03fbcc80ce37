/*
 * Builds an OpenDocument text package holding one table of the report's rows, and works out how
 * its columns share the table's width. The constructor picks three marker characters that no cell
 * holds. content writes content.xml with border styles for the four corner positions, optional
 * relative column widths, and one paragraph per cell prefixed by its column's alignment marker.
 * columnShares measures texts with cached font metrics, and write zips the mimetype, the content
 * built from the given shares and the manifest into the file at the path.
 */
#include "framework/export/libreoffice/WriterTableFile.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>
#include <cmath>

#include "framework/export/package/ZipPackage.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// Signs and arrows every Writer font shows; a report holding three of them in no cell is all
// that is needed.
const QString MarkerCandidates =
    u"¤†‡§¶•‰◊←↑→↓↔↕↨∆∏∑√∞∟∩≈≡≤≥⌂⌐⌠⌡─│┌┐└┘├┤┬┴┼═║╒╓╔╕╖╗╘╙╚╛╜╝╞╟╠╡╢╣╤╥╦╧╨╩╪╫╬▀▄█▌▐░▒▓■□▪▫▬▲►▼◄○◙☺☻☼♀♂♠♣♥♦♪♫"_s;

// Gathers every character of every cell, then takes the first three candidates, in string order,
// that none of them uses. Index 0 serves Left, 1 Right and 2 Centre, as in Alignment. For example,
// if some cell holds '¤', the markers become '†', '‡' and '§'.
std::array<QChar, 3> chooseMarkers(const QList<QStringList>& rows) {
    QSet<QChar> used;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) {
            for (const QChar character : cell)
                used.insert(character);
        }
    }
    std::array<QChar, 3> markers;
    std::size_t found = 0;
    for (const QChar candidate : MarkerCandidates) {
        if (found < markers.size() && !used.contains(candidate))
            markers[found++] = candidate;
    }
    // Thrown from the constructor, so no WriterTableFile exists for such rows.
    if (found < markers.size())
        throw fw::Error(
            u"El informe contiene todos los caracteres de control de la exportación a Writer."_s);
    return markers;
}

const QString Office = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
const QString Style = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"_s;
const QString Fo = u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"_s;
const QString Table = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const QString Text = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;
const QString Border = u"0.5pt solid #000000"_s;

// The borders of a table Writer makes itself: each cell draws its right and bottom edges, the
// first row and column also their top and left ones.
void writeCellStyle(QXmlStreamWriter& xml, const QString& name, bool top, bool left) {
    xml.writeStartElement(Style, u"style"_s);
    xml.writeAttribute(Style, u"name"_s, name);
    xml.writeAttribute(Style, u"family"_s, u"table-cell"_s);
    xml.writeEmptyElement(Style, u"table-cell-properties"_s);
    xml.writeAttribute(Fo, u"padding"_s, u"0.097cm"_s);
    xml.writeAttribute(Fo, u"border-top"_s, top ? Border : u"none"_s);
    xml.writeAttribute(Fo, u"border-left"_s, left ? Border : u"none"_s);
    xml.writeAttribute(Fo, u"border-bottom"_s, Border);
    xml.writeAttribute(Fo, u"border-right"_s, Border);
    xml.writeEndElement();
}

// Only zero and non-zero are told apart, so four names cover any cell. Row 0 gives 'S' and column
// 0 gives 'I': row 0, column 3 is "CeldaSD", styled with a top edge but no left one.
QString cellStyleName(qsizetype row, int column) {
    return u"Celda"_s + (row == 0 ? u'S' : u'I') + (column == 0 ? u'I' : u'D');
}

}  // namespace

WriterTableFile::WriterTableFile(QList<QStringList> rows, int columnCount, int filledColumns,
                                 QList<int> alignments)
    : m_rows(std::move(rows)),
      m_columnCount(columnCount),
      m_filledColumns(filledColumns),
      m_alignments(std::move(alignments)),
      m_markers(chooseMarkers(m_rows)) {}

QByteArray WriterTableFile::content(const QList<double>& shares) const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(Office, u"office"_s);
    xml.writeNamespace(Style, u"style"_s);
    xml.writeNamespace(Fo, u"fo"_s);
    xml.writeNamespace(Table, u"table"_s);
    xml.writeNamespace(Text, u"text"_s);
    xml.writeStartElement(Office, u"document-content"_s);
    xml.writeAttribute(Office, u"version"_s, u"1.3"_s);

    xml.writeStartElement(Office, u"automatic-styles"_s);
    xml.writeStartElement(Style, u"style"_s);
    xml.writeAttribute(Style, u"name"_s, u"Tabla"_s);
    xml.writeAttribute(Style, u"family"_s, u"table"_s);
    xml.writeEmptyElement(Style, u"table-properties"_s);
    // "margins" stretches the table between the page margins, so the relative widths below divide
    // that whole width.
    xml.writeAttribute(Table, u"align"_s, u"margins"_s);
    xml.writeEndElement();
    for (const bool top : {true, false}) {
        for (const bool left : {true, false})
            writeCellStyle(xml, cellStyleName(top ? 0 : 1, left ? 0 : 1), top, left);
    }
    // Widths are written only when there is exactly one share per column; otherwise a single
    // repeated column element gives every column the same width.
    const bool sized = shares.size() == m_columnCount;
    for (int column = 0; sized && column < m_columnCount; ++column) {
        xml.writeStartElement(Style, u"style"_s);
        xml.writeAttribute(Style, u"name"_s, u"Columna%1"_s.arg(column));
        xml.writeAttribute(Style, u"family"_s, u"table-column"_s);
        xml.writeEmptyElement(Style, u"table-column-properties"_s);
        xml.writeAttribute(Style, u"rel-column-width"_s,
                           u"%1*"_s.arg(std::max(1L, std::lround(shares[column] * 65535))));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(Office, u"body"_s);
    xml.writeStartElement(Office, u"text"_s);
    xml.writeStartElement(Table, u"table"_s);
    xml.writeAttribute(Table, u"style-name"_s, u"Tabla"_s);
    if (sized) {
        for (int column = 0; column < m_columnCount; ++column) {
            xml.writeEmptyElement(Table, u"table-column"_s);
            xml.writeAttribute(Table, u"style-name"_s, u"Columna%1"_s.arg(column));
        }
    } else {
        xml.writeEmptyElement(Table, u"table-column"_s);
        xml.writeAttribute(Table, u"number-columns-repeated"_s, QString::number(m_columnCount));
    }
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        const QStringList& cells = m_rows[row];
        // The paragraph styles of a table Writer inserts: a heading row, then contents.
        const QString paragraphStyle = row == 0 ? u"Table_20_Heading"_s : u"Table_20_Contents"_s;
        xml.writeStartElement(Table, u"table-row"_s);
        for (int column = 0; column < m_columnCount; ++column) {
            xml.writeStartElement(Table, u"table-cell"_s);
            xml.writeAttribute(Table, u"style-name"_s, cellStyleName(row, column));
            xml.writeAttribute(Office, u"value-type"_s, u"string"_s);
            xml.writeStartElement(Text, u"p"_s);
            xml.writeAttribute(Text, u"style-name"_s, paragraphStyle);
            // Columns past the end of the alignment list are Left, and out-of-range values are
            // clamped: 5 takes the Centre marker, -1 the Left one.
            const int alignment = m_alignments.value(column, Left);
            // Every cell gets a marker, including empty cells, cells from filledColumns on and
            // cells past the end of a short row, which cells.value leaves empty.
            xml.writeCharacters(m_markers[std::size_t(std::clamp(alignment, 0, 2))] +
                                (column < m_filledColumns ? cells.value(column) : QString()));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

namespace {

// The widths, in points, of a text on one line and of its longest word.
struct TextExtent {
    double whole = 0;
    double longestWord = 0;
};

class TextMeasure {
public:
    // Measured at 100 pixels a point, so that widths come out in hundredths of a point
    // whatever the screen's resolution.
    explicit TextMeasure(QFont font) : m_metrics(scaled(std::move(font))) {}

    TextExtent extent(const QString& text) {
        // Report columns repeat their texts (years, forms, laboratories): each is measured once.
        auto known = m_known.constFind(text);
        if (known != m_known.cend())
            return *known;
        // Dividing by 100 turns the scaled pixels into points; a text 4250 pixels wide is 42.5
        // points. Words are split on spaces with empty runs skipped, so a text without spaces has
        // a longest word as wide as the whole text.
        TextExtent extent{m_metrics.horizontalAdvance(text) / 100, 0};
        for (const QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts))
            extent.longestWord =
                std::max(extent.longestWord, m_metrics.horizontalAdvance(word.toString()) / 100);
        // insert returns an iterator to the stored value, so the extent is cached and returned in
        // one step.
        return *m_known.insert(text, extent);
    }

private:
    static QFont scaled(QFont font) {
        // A 10-point font gets a 1000-pixel size, so each measured pixel is a hundredth of a
        // point.
        font.setPixelSize(qMax(1, qRound(font.pointSizeF() * 100)));
        return font;
    }

    QFontMetricsF m_metrics;
    QHash<QString, TextExtent> m_known;
};

}  // namespace

QList<double> WriterTableFile::columnShares(const QFont& heading, const QFont& body, double padding,
                                            double width) const {
    TextMeasure headingMeasure(heading);
    TextMeasure bodyMeasure(body);
    QList<TextExtent> columns(m_columnCount);
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        const QStringList& cells = m_rows[row];
        TextMeasure& measure = row == 0 ? headingMeasure : bodyMeasure;
        // Only columns below filledColumns that the row actually holds are measured; the others
        // keep zero width until padding is added.
        for (int column = 0; column < std::min<int>(m_filledColumns, int(cells.size())); ++column) {
            const TextExtent extent = measure.extent(cells[column]);
            columns[column].whole = std::max(columns[column].whole, extent.whole);
            columns[column].longestWord = std::max(columns[column].longestWord, extent.longestWord);
        }
    }
    double wholeSum = 0;
    double wordSum = 0;
    for (TextExtent& column : columns) {
        // Padding is added after the maxima, so every column, even one without text, is at least 2
        // * padding wide.
        column.whole += 2 * padding;
        column.longestWord += 2 * padding;
        wholeSum += column.whole;
        wordSum += column.longestWord;
    }
    QList<double> shares;
    shares.reserve(columns.size());
    for (const TextExtent& column : columns) {
        // Example: wholes 100 and 300, longest words 40 and 60, width 300. wholeSum 400 exceeds
        // 300 and wordSum 100 is below it, so the 200 spare points are split in proportion to the
        // shortfalls 60 and 240. The columns get 40 + 60·2/3 = 80 and 60 + 240·2/3 = 220, giving
        // shares 80/300 and 220/300. In the first case the shares are taken of wholeSum, so the
        // table still spans its full width.
        if (wholeSum <= width)
            shares.append(column.whole / wholeSum);
        else if (wordSum >= width)
            shares.append(column.longestWord / wordSum);
        else
            shares.append((column.longestWord + (column.whole - column.longestWord) *
                                                    (width - wordSum) / (wholeSum - wordSum)) /
                          width);
    }
    return shares;
}

void WriterTableFile::write(const QString& path, const QList<double>& shares) const {
    static const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
        " manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\""
        " manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    ZipPackage package;
    package.add(u"mimetype"_s, "application/vnd.oasis.opendocument.text");
    package.add(u"content.xml"_s, content(shares));
    package.add(u"META-INF/manifest.xml"_s, manifest);
    const QByteArray archive = package.compose(path);
    QFile file(path);
    // A failed open and a short write are both reported, with QFile's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        throw fw::Error(
            u"No se ha podido escribir el fichero %1: %2"_s.arg(path, file.errorString()));
}

}  // namespace fw::office
