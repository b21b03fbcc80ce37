#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "framework/db/Dataset.h"

namespace fw::grid {

class TOrderDBGrid;

// What a report reads of a grid: titles, widths, alignments and the cell texts of every record,
// column by column in the grid's order.
class GridReportSource {
public:
    explicit GridReportSource(TOrderDBGrid& grid) : m_grid(grid) {}

    QString GetReportTitle() const;
    QStringList GetColumnTitles() const;
    // The column's text on the current record; currency amounts with two decimals when the
    // base currency is the euro.
    QString GetCellText(int column) const;
    QString GetColumnDisplayFormat(int column) const;
    Qt::Alignment GetColumnAlignment(int column) const;
    // Per column, the longest trimmed text of the first 128 records, in characters; leaves the
    // dataset on its first record.
    QList<int> GetColumnTextWidths() const;
    int GetOrderColumnIndex() const;
    bool IsNumericColumn(int column) const;

    // A scan over every record with the grid's repainting held off; EndScan returns to where
    // the scan began.
    void BeginScan();
    // True while not past the end, then moves on.
    bool ScanNext();
    // Moves on, then true while not past the end.
    bool ScanAdvance();
    void EndScan();

    static constexpr int kMeasuredRecords = 128;

private:
    fw::db::Dataset* dataset() const;

    TOrderDBGrid& m_grid;
    fw::db::Dataset::Bookmark m_bookmark = 0;
    bool m_scanning = false;
};

}  // namespace fw::grid
