#pragma once

#include <QString>
#include <array>

#include "framework/export/ExportDestination.h"
#include "framework/report/OfficeApplications.h"

namespace fw::office {

// Collects a report's rows as text and produces a Word document holding them as one table in a
// chosen Word table format. Nothing is written before Produce, so an export cancelled or failed
// before that leaves no file behind.
class TOleWord {
public:
    // Column alignments, staged cells and summary cells are kept for this many columns.
    static constexpr int MaximumColumns = 129;

    // Without a target file the document opens in Word, when `office` has it.
    explicit TOleWord(fw::report::OfficeApplications office);
    ~TOleWord();
    TOleWord(const TOleWord&) = delete;
    TOleWord& operator=(const TOleWord&) = delete;

    // Whether the produced document is open in front of the user; setting it true opens the
    // last document produced, when it is not open yet.
    bool Visible() const { return m_destination.visible(); }
    void setVisible(bool visible) { m_destination.setVisible(visible); }
    // Active once the document can be produced; false clears the collected text (a document
    // already written stays).
    bool Active() const { return m_active; }
    void setActive(bool active);
    // The collected text: cells joined by a tab, each row ended by CR.
    QString Text() const { return m_text; }

    void AddCell(const QString& text);
    // 0 left, 1 right, 2 centre.
    void SetColumnAlignment(int column, int alignment);
    void EndRow();
    void StageCell(const QString& text, int column);
    void WriteStagedRow();
    void SetSummaryCell(int column, const QString& text);
    void WriteSummaryRow();

    // Asks for the table format, "Cuadrícula 1" offered first; false when cancelled (the splash
    // is closed then).
    bool AskTableFormat();
    int TableFormat() const { return m_tableFormat; }
    // Writes the document in the table format (an index of the Word table formats) and shows
    // it. Without Word and without a target file: a warning and fw::AbortError. A format that
    // does not exist and a document that cannot be written raise fw::Error.
    void Produce(int tableFormat);
    void ProduceAskingFormat();

    // The report title the document's file name is made from.
    void setDocumentTitle(const QString& title) { m_destination.setDocumentTitle(title); }
    // With a target file, Produce writes that file and opens nothing (headless runs, tests);
    // without one it writes a new file in the export folder and opens it with the desktop.
    void setTargetFile(const QString& path) { m_destination.setTargetFile(path); }
    QString producedFile() const { return m_destination.producedFile(); }

private:
    void activate();

    bool m_active = false;
    QString m_text;
    int m_cellsInRow = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::array<int, MaximumColumns> m_alignments{};
    std::array<QString, MaximumColumns> m_summary;
    std::array<QString, MaximumColumns> m_staged;
    int m_stagedCount = 0;
    int m_tableFormat;
    fw::report::OfficeApplications m_office;
    ExportDestination m_destination;
};

}  // namespace fw::office
