#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

namespace fw::report {

// What a report reads of the data it prints: titles, widths, alignments and number formats of
// the columns, and the cell texts of every record in a scan. Column indexes are the source's
// own, zero-based.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    virtual QString GetReportTitle() const = 0;
    // One title per column; an empty title leaves the column out of the report.
    virtual QStringList GetColumnTitles() const = 0;
    virtual QString GetCellText(int column) const = 0;
    virtual QString GetColumnDisplayFormat(int column) const = 0;
    virtual Qt::Alignment GetColumnAlignment(int column) const = 0;
    // The longest text of each column, in characters.
    virtual QList<int> GetColumnTextWidths() const = 0;
    virtual int GetOrderColumnIndex() const = 0;
    virtual bool IsNumericColumn(int column) const = 0;

    // A scan from the first record; EndScan returns to where it began.
    virtual void BeginScan() = 0;
    // True while not past the end, then moves on.
    virtual bool ScanNext() = 0;
    // Moves on, then true while not past the end.
    virtual bool ScanAdvance() = 0;
    virtual void EndScan() = 0;
};

}  // namespace fw::report
