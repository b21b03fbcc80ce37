#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace fw::office {

// The rows of a Writer export as a small text document holding just their table, for Writer to
// take in whole. Writer fills a table it reads from a file in time proportional to its cells;
// filling the cells of a table it already holds costs time that grows with the square of the
// rows.
//
// Every cell's text starts with a marker character that no cell holds, one per alignment. A
// table format applied afterwards therefore never reads a cell as a number (it would turn
// "000123" into 123 and a date into its serial number); removing the markers with a single
// replace also gives the cells of right and centred columns their alignment.
class WriterTableFile {
public:
    enum Alignment { Left = 0, Right = 1, Centre = 2 };

    // `rows` hold the cells; the table has `columnCount` columns and the cells of columns from
    // `filledColumns` on stay empty. `alignments` (Left unless given) applies to every row.
    WriterTableFile(QList<QStringList> rows, int columnCount, int filledColumns,
                    QList<int> alignments);

    // The marker of each alignment. Raises fw::Error when the rows hold every candidate.
    const std::array<QChar, 3>& markers() const { return m_markers; }

    // Writes the document, the columns sharing the table's width as `shares` say (evenly when
    // there are none); raises fw::Error naming the path when it cannot.
    void write(const QString& path, const QList<double>& shares) const;

    // Each column's share of a table `width` points wide, the shares adding up to 1. A column
    // is given the width of its widest text when all fit; otherwise every column keeps at least
    // its longest word and the room left goes to the columns in proportion to what they lack,
    // as a browser lays out a table. Texts are measured in the given fonts (the first row in
    // the heading's), with the cell's `padding` points on each side.
    QList<double> columnShares(const QFont& heading, const QFont& body, double padding,
                               double width) const;

private:
    QByteArray content(const QList<double>& shares) const;

    QList<QStringList> m_rows;
    int m_columnCount;
    int m_filledColumns;
    QList<int> m_alignments;
    std::array<QChar, 3> m_markers;
};

}  // namespace fw::office
