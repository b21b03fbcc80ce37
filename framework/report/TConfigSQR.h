#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/report/TConfigColumn.h"
#include "framework/report/TSpeedQuickReport.h"

namespace fw::report {

class PreparedReport;
class ReportSource;

// Builds reports of a data source: the default report from all its columns, or one from the
// configured columns with their totals and group break, and runs it over the source's records.
// Printing, preview and export are the callers'.
class TConfigSQR {
public:
    static constexpr int MaxColumns = 64;

    // The name and date lines the owner may replace; a non-empty date prints as it stands.
    using HeaderEvent = std::function<void(QString& name, QString& date)>;

    // What the configuration gives beyond the columns.
    struct LayoutOptions {
        // The date printed instead of today's; an empty one prints no date.
        std::optional<QString> manualDate;
        bool landscape = false;
    };

    explicit TConfigSQR(ReportSource& source);
    ~TConfigSQR();

    HeaderEvent OnModifyHeader;

    // Every column of the source that has a title, in the source's order.
    void BuildDefault();
    // The visible configured columns with their totals and the group break.
    void BuildFromLayout(const LayoutOptions& options);
    // The title printed at the top; its length is its MaxLength.
    void SetReportTitle(const QString& title);
    QString reportTitle() const { return m_titleCaption; }

    // One configured column per column of the default report: visible, no total, groupable
    // only for the order column.
    void DefaultColumns();
    // Also drops the sums, minimums and maximums a column that is no number cannot take, as a
    // stored layout may carry them.
    void RefreshNumericFlags();
    TConfigColumns& Columns() { return m_columns; }
    // The source column a configured column stands for.
    int configuredSourceColumn(int configIndex) const {
        return m_defaultSourceColumns.at(size_t(configIndex));
    }
    const TConfigColumns& Columns() const { return m_columns; }

    TSpeedQuickReport& report() { return *m_report; }
    // The source column a report column prints; -1 for none.
    int sourceColumn(int reportColumn) const { return m_columnMap.at(reportColumn); }

    // Scans the source from its first record through the report; the source is returned to
    // its record in every case. The header event applies first.
    std::unique_ptr<PreparedReport> Run();
    // The same rows for an office export, without pages: `line` gets each detail line, the
    // subtotal lines at group breaks and the final total line, in print order. The source is
    // scanned from its first record and returned to it in every case.
    void RunExport(const std::function<void(const ReportLine&)>& line);

private:
    void newReport();
    // Source column and title of each report column; columns without a title are left out.
    void buildColumns(const std::vector<std::pair<int, QString>>& columns);
    void needData(TSpeedQuickReport& report, bool& moreData);

    ReportSource& m_source;
    std::unique_ptr<TSpeedQuickReport> m_report;
    std::array<int, MaxColumns> m_columnMap{};
    TConfigColumns m_columns;
    // The source column of each configured column.
    std::vector<int> m_defaultSourceColumns;
    QString m_titleCaption;
    QString m_dateText;
};

}  // namespace fw::report
