#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw::office {

// What goes into the Word document: one table whose first row holds the titles.
struct WordTable {
    QList<QStringList> rows;
    // Per column: 0 left, 1 right, 2 centre; columns beyond the list are left aligned.
    std::vector<int> alignments;
    // An index of WordTableFormats.
    int format = 0;
    // The document's title in its properties.
    QString title;
};

// Writes a .docx holding the table in the chosen table format, rendered as a table style of the
// document. Rows shorter than the longest are filled with empty cells; a line feed in a cell
// breaks the line inside the cell. The file holds the whole document or, on a failure, is left
// as it was; failures raise fw::Error with a Spanish message naming the file.
class DocxWriter {
public:
    static void write(const WordTable& table, const QString& path);
};

}  // namespace fw::office
