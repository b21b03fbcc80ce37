#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/export/ExportDestination.h"
#include "framework/report/OfficeApplications.h"

namespace fw::office {

// Collects a report's rows and produces an Excel workbook holding them: the text goes to the
// clipboard as well, as tab-separated rows. Nothing is written before Produce.
class TOleExcel {
public:
    // Without a target file the workbook opens in Excel, when `office` has it.
    explicit TOleExcel(fw::report::OfficeApplications office);
    ~TOleExcel();
    TOleExcel(const TOleExcel&) = delete;
    TOleExcel& operator=(const TOleExcel&) = delete;

    // Whether the produced workbook is open in front of the user; setting it true opens the
    // last workbook produced, when it is not open yet.
    bool Visible() const { return m_destination.visible(); }
    void setVisible(bool visible) { m_destination.setVisible(visible); }
    // Active once the workbook can be produced; false clears the collected rows (a workbook
    // already written stays).
    bool Active() const { return m_active; }
    void setActive(bool active);

    // `numeric` is the column's kind, taken from the last cell added to it. In the clipboard
    // text tabs and line breaks inside the cell become blanks, and a cell beginning with "+",
    // "-", "=" or "@" gets a leading blank, so that a spreadsheet it is pasted into keeps it
    // one cell and takes it as text and not as a formula.
    void AddCell(const QString& text, bool numeric);
    void EndRow();
    // Puts the text on the clipboard, writes the workbook and shows it. Without Excel and
    // without a target file: a warning and fw::AbortError, the clipboard untouched. A workbook
    // that cannot be written raises fw::Error.
    void Produce();

    void setDocumentTitle(const QString& title) { m_destination.setDocumentTitle(title); }
    void setTargetFile(const QString& path) { m_destination.setTargetFile(path); }
    QString producedFile() const { return m_destination.producedFile(); }
    // The collected text, as it goes to the clipboard: cells joined by a tab, rows ended by CR.
    QString Text() const { return m_text; }

private:
    void activate();
    void append(const QString& text);

    bool m_active = false;
    QString m_text;
    // The cells as given, for the workbook; the row being added is the last.
    QList<QStringList> m_rows;
    int m_nextCell = 0;
    int m_rowCount = 0;
    std::vector<bool> m_numeric;
    fw::report::OfficeApplications m_office;
    ExportDestination m_destination;
};

}  // namespace fw::office
