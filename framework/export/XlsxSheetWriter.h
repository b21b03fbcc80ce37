#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw::office {

// What goes into the Excel workbook: rows of cell texts, the first holding the titles.
struct ExcelSheet {
    QList<QStringList> rows;
    // Per column: whether it holds numbers; columns beyond the list hold text.
    std::vector<bool> numeric;
    // The workbook's title in its properties.
    QString title;
};

// Writes an .xlsx of one sheet. Text columns are formatted as text, so codes keep their leading
// zeros; cells of numeric columns that read as the grid's numbers are numbers, any other cell
// stays text and is never taken as a formula. The title row is bold and underlined and every
// column is as wide as its longest text. The file holds the whole workbook or, on a failure,
// is left as it was; failures raise fw::Error with a Spanish message naming the file.
class XlsxSheetWriter {
public:
    static void write(const ExcelSheet& sheet, const QString& path);
};

}  // namespace fw::office
