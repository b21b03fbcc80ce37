#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace fw::office {

class OfficeDocument;

// A report sent to a new LibreOffice Writer document as one table with a table auto-format.
// The rows are collected first; Produce puts them into the document as one table, formats it
// and fits its columns to their texts.
class TOleOOWriter {
public:
    static constexpr int MaxColumns = 129;
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    // Opens a new Writer document, hidden unless visible. Raises fw::Error when LibreOffice
    // cannot be reached or does not create the document.
    explicit TOleOOWriter(bool visible);
    ~TOleOOWriter();
    TOleOOWriter(const TOleOOWriter&) = delete;
    TOleOOWriter& operator=(const TOleOOWriter&) = delete;

    // Appends the names of LibreOffice's table auto-formats; stops quietly on any error.
    static void TableAutoFormatNames(QStringList& names);
    // Lets the user choose the auto-format; false (and the splash closed) on Cancel.
    bool AskTableFormat();
    const QString& tableAutoFormatName() const { return m_formatName; }
    void setTableAutoFormatName(const QString& name) { m_formatName = name; }

    void SetColumnCount(int count) { m_columnCount = count; }
    void SetColumnAlignment(int column, int alignment);
    // Appends a cell to the last row, opening a new row when that one is complete.
    void AddCell(const QString& text);
    void EndRow();
    // Writes a cell of the last row by index, extending the row as needed.
    void SetRowCell(int column, const QString& text);
    void SetSummaryCell(int column, const QString& text);
    // Adds the pending summary row after the rows, or just before the last complete row.
    void WriteSummaryRow(bool beforeLast);
    // Puts the rows that hold some text into the document at the cursor as one table, with the
    // chosen auto-format and the columns' alignments.
    void Produce();
    void ShowDocument(bool visible);
    // Saves a copy as .odt and closes the document, for runs without a user.
    void StoreTo(const QString& path);

    const OfficeDocument& Document() const { return *m_document; }

private:
    std::unique_ptr<OfficeDocument> m_document;
    QList<QStringList> m_rows;
    int m_columnCount = 0;
    std::array<int, MaxColumns> m_alignments{};
    std::array<QString, MaxColumns> m_summary;
    bool m_summaryPending = false;
    QString m_formatName;
    QStringList m_formatNames;
};

}  // namespace fw::office
