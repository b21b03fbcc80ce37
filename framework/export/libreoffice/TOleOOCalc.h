#pragma once

#include <QString>
#include <memory>

namespace fw::office {

class OfficeDocument;

// A report written cell by cell into a new LibreOffice Calc spreadsheet, row 0 holding the
// titles. Errors of the cell writes reach the caller as fw::Error.
class TOleOOCalc {
public:
    // Opens a new spreadsheet, hidden unless visible, on its first sheet. Raises fw::Error when
    // LibreOffice cannot be reached or does not create the document.
    explicit TOleOOCalc(bool visible);
    ~TOleOOCalc();
    TOleOOCalc(const TOleOOCalc&) = delete;
    TOleOOCalc& operator=(const TOleOOCalc&) = delete;

    // Works on the sheet with that number, 1 for the first.
    void SelectSheet(int number);
    // The text as a string, never a formula or a number.
    void SetCell(int row, int column, const QString& text);
    // Writes the next cell of the current row and answers its column. In a numeric column a
    // number as the grid shows it (decimal comma, dots between thousands) becomes a number;
    // every other text stays the text it is.
    int AddCell(const QString& text, bool numeric);
    void EndRow();
    void ShowDocument(bool visible);
    // Saves a copy as .ods and closes the document, for runs without a user.
    void StoreTo(const QString& path);

    const OfficeDocument& Document() const { return *m_document; }

private:
    struct Sheet;

    std::unique_ptr<OfficeDocument> m_document;
    std::unique_ptr<Sheet> m_sheet;
    int m_row = 1;
    int m_column = -1;
};

}  // namespace fw::office
