#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/db/Dataset.h"
#include "framework/report/ReportSource.h"

namespace fw::grid {
class GridContent;
class TOrderDBGrid;
}  // namespace fw::grid

namespace fw::report {

// What a report reads of a grid's content: titles, widths, alignments and the cell texts of
// every record, column by column in the grid's order.
class GridReportSource final : public ReportSource {
public:
    // The report's title is asked for each time it is needed.
    GridReportSource(fw::grid::GridContent& content, std::function<QString()> title)
        : m_content(content), m_title(std::move(title)) {}
    // The content a grid shows, under its window's caption.
    explicit GridReportSource(fw::grid::TOrderDBGrid& grid);

    QString GetReportTitle() const override;
    QStringList GetColumnTitles() const override;
    // The column's text on the current record; currency amounts with two decimals when the
    // base currency is the euro.
    QString GetCellText(int column) const override;
    QString GetColumnDisplayFormat(int column) const override;
    Qt::Alignment GetColumnAlignment(int column) const override;
    // Per column, the longest trimmed text of the first 128 records, in characters; the
    // current record stays where it is.
    QList<int> GetColumnTextWidths() const override;
    int GetOrderColumnIndex() const override;
    bool IsNumericColumn(int column) const override;

    // A scan over every record with the grid's repainting held off; EndScan returns to where
    // the scan began.
    void BeginScan() override;
    // True while not past the end, then moves on.
    bool ScanNext() override;
    // Moves on, then true while not past the end.
    bool ScanAdvance() override;
    void EndScan() override;

    static constexpr int kMeasuredRecords = 128;

private:
    fw::db::Dataset* dataset() const;
    // Whether the column shows the grid's article codes.
    bool isArticleColumn(int column) const;

    fw::grid::GridContent& m_content;
    std::function<QString()> m_title;
    fw::db::Dataset::Bookmark m_bookmark = 0;
    bool m_scanning = false;
};

}  // namespace fw::report
