/*
 * Turns a `ReportSource`'s columns into a `TSpeedQuickReport` and runs it over the source's
 * records. `newReport` starts a fresh report wired to `needData`, which copies the source's
 * current record into the detail captions. `BuildDefault` and `BuildFromLayout` each start a
 * report and add columns through `buildColumns`, which records each report column's source column
 * in `m_columnMap`. `DefaultColumns` fills the configured columns from the default report, and
 * `BuildFromLayout` reads them back. `Run` and `RunExport` enclose the report's scan in
 * `BeginScan` and `EndScan`, also when the report throws.
 */
#include "framework/report/TConfigSQR.h"

#include <QDateTime>

#include "framework/report/PreparedReport.h"
#include "framework/report/ReportSource.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

LabelAlignment labelAlignment(Qt::Alignment alignment) {
    // Right wins when both right and centre are set; any other alignment prints left.
    if (alignment & Qt::AlignRight)
        return LabelAlignment::Right;
    if (alignment & Qt::AlignHCenter)
        return LabelAlignment::Center;
    return LabelAlignment::Left;
}

}  // namespace

TConfigSQR::TConfigSQR(ReportSource& source) : m_source(source) {
    newReport();
}

TConfigSQR::~TConfigSQR() = default;

void TConfigSQR::newReport() {
    // -1 marks report columns that print no source column.
    m_columnMap.fill(-1);
    m_report = std::make_unique<TSpeedQuickReport>();
    // The separator stays 0 while columns are added; `buildColumns` sets it to 3 once they are
    // built.
    m_report->setSeparator(0);
    m_report->OnNeedData = [this](TSpeedQuickReport& report, bool& moreData) {
        needData(report, moreData);
    };
    // The kept caption carries the title across a rebuild.
    m_report->Title().Caption = m_titleCaption;
}

void TConfigSQR::SetReportTitle(const QString& title) {
    m_titleCaption = title;
    m_report->Title().Caption = title;
}

void TConfigSQR::BuildDefault() {
    newReport();
    SetReportTitle(m_source.GetReportTitle());
    // At most `MaxColumns` titles are taken, as many as `m_columnMap` holds.
    const QStringList titles = m_source.GetColumnTitles().mid(0, MaxColumns);
    std::vector<std::pair<int, QString>> columns;
    for (int i = 0; i < titles.size(); ++i)
        columns.emplace_back(i, titles[i]);
    buildColumns(columns);
}

void TConfigSQR::buildColumns(const std::vector<std::pair<int, QString>>& columns) {
    const QList<int> widths = m_source.GetColumnTextWidths();
    for (const auto& [sourceColumn, title] : columns) {
        // Skipped columns make report and source indexes differ. Titles "A", "", "C" give report
        // columns 0 and 1, mapped to source columns 0 and 2.
        if (title.isEmpty())
            continue;
        TSQRLabel& column = m_report->addColumn();
        const int index = m_report->columnCount() - 1;
        m_columnMap[size_t(index)] = sourceColumn;
        m_report->setHeaderCaption(index, title);
        const LabelAlignment alignment = labelAlignment(m_source.GetColumnAlignment(sourceColumn));
        column.Header.Alignment = alignment;
        column.Detail.Alignment = alignment;
        column.Numeric = m_source.IsNumericColumn(sourceColumn);
        column.Totals.DisplayFormat = m_source.GetColumnDisplayFormat(sourceColumn);
        // `value` gives 0 for a source column past the list, which leaves the width to the
        // caption.
        m_report->setHeaderMaxLength(index, widths.value(sourceColumn));
    }
    // From here on the separator is ours: three pixels, and the spare room spread over the
    // columns.
    m_report->setColumnsBuilt();
    m_report->setSeparator(3);
    // `ApplyReportLook` adds a page-number field each time it runs, so it belongs once per new
    // report, after the columns are fitted.
    m_report->FitColumns();
    m_report->ApplyReportLook();
}

void TConfigSQR::DefaultColumns() {
    BuildDefault();
    m_columns.clear();
    const int orderColumn = m_source.GetOrderColumnIndex();
    for (int i = 0; i < m_report->columnCount(); ++i) {
        TConfigColumn column;
        column.Title = m_report->column(i).Header.Caption;
        // Only the column whose source column is the order column may group.
        column.CanGroup = sourceColumn(i) == orderColumn;
        m_columns.push_back(column);
    }
    // Index i of this list pairs with `m_columns[i]`, and the list outlives later builds that
    // remap `m_columnMap`.
    m_defaultSourceColumns.assign(m_columnMap.begin(),
                                  m_columnMap.begin() + m_report->columnCount());
    RefreshNumericFlags();
}

void TConfigSQR::RefreshNumericFlags() {
    // The loop stops at the shorter of the two lists.
    for (size_t i = 0; i < m_columns.size() && i < m_defaultSourceColumns.size(); ++i) {
        TConfigColumn& column = m_columns[i];
        column.IsNumeric = m_source.IsNumericColumn(m_defaultSourceColumns[i]);
        // A count suits any column; sum, minimum and maximum are cleared for non-numeric ones.
        if (!column.IsNumeric && column.Total != TSumarization::tsNone &&
            column.Total != TSumarization::tsCount)
            column.Total = TSumarization::tsNone;
    }
}

void TConfigSQR::BuildFromLayout(const LayoutOptions& options) {
    newReport();
    if (options.manualDate)
        m_dateText = options.manualDate->isEmpty() ? u"*"_s : *options.manualDate;
    else
        m_dateText = TSpeedQuickReport::PrintedDate(QDateTime::currentDateTime());
    if (options.landscape)
        m_report->setFixedLandscape(true);

    std::vector<std::pair<int, QString>> titles;
    std::vector<const TConfigColumn*> visible;
    // Hidden columns are left out. `titles` keeps visible columns with empty titles, which
    // `buildColumns` then skips; `visible` leaves them out too, so `visible[i]` stays aligned with
    // report column i.
    for (size_t i = 0; i < m_columns.size() && i < m_defaultSourceColumns.size(); ++i) {
        if (!m_columns[i].Visible)
            continue;
        titles.emplace_back(m_defaultSourceColumns[i], m_columns[i].Title);
        if (!m_columns[i].Title.isEmpty())
            visible.push_back(&m_columns[i]);
    }
    buildColumns(titles);
    for (int i = 0; i < m_report->columnCount() && i < int(visible.size()); ++i) {
        TotalsColumn& totals = m_report->column(i).Totals;
        totals.Grouped = visible[size_t(i)]->ForGroup;
        // Only a grouped column gets a subtotal caption.
        if (totals.Grouped)
            totals.GroupCaption = u"Subtotal..."_s;
        totals.Sumarization = visible[size_t(i)]->Total;
    }
}

void TConfigSQR::needData(TSpeedQuickReport& report, bool& moreData) {
    for (int c = 0; c < report.columnCount(); ++c)
        report.column(c).Detail.Caption = m_source.GetCellText(m_columnMap[size_t(c)]);
    // `moreData` takes what `ScanNext` returns after the current record's cells are read.
    moreData = m_source.ScanNext();
}

std::unique_ptr<PreparedReport> TConfigSQR::Run() {
    // The header texts are reset on every run, so a previous event's name or date does not linger.
    m_report->NameText.clear();
    m_report->DateText = m_dateText;
    m_report->DateFromHeaderEvent = false;
    if (OnModifyHeader) {
        QString name;
        QString date;
        OnModifyHeader(name, date);
        if (!name.isEmpty())
            m_report->NameText = name;
        if (!date.isEmpty()) {
            // A date from the header event is flagged so that it prints without the "Fecha: "
            // prefix.
            m_report->DateText = date;
            m_report->DateFromHeaderEvent = true;
        }
    }
    m_report->ReportTitle = m_titleCaption;
    // The date from `BuildFromLayout` serves one run only. A later run without a rebuild has an
    // empty date, which the report prints as the current time.
    m_dateText.clear();
    m_source.BeginScan();
    std::unique_ptr<PreparedReport> prepared;
    // `EndScan` runs on both the normal and the throwing path before the result or the exception
    // leaves.
    try {
        prepared = m_report->Prepare();
    } catch (...) {
        m_source.EndScan();
        throw;
    }
    m_source.EndScan();
    return prepared;
}

void TConfigSQR::RunExport(const std::function<void(const ReportLine&)>& line) {
    m_source.BeginScan();
    try {
        // `RunLines` calls `OnInitialize` first; each line is passed on as a const reference.
        m_report->RunLines([&line](ReportLine&& next) { line(next); });
    } catch (...) {
        m_source.EndScan();
        throw;
    }
    m_source.EndScan();
}

}  // namespace fw::report
