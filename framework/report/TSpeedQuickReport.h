#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "framework/report/ReportLayout.h"
#include "framework/report/ReportTotals.h"
#include "framework/report/TQRLabelProps.h"
#include "framework/report/TSQRLabel.h"
#include "framework/report/TSQRSysData.h"

namespace fw::report {

class PreparedReport;
class ShapedTextCache;
struct PageBands;
struct ReportTable;

// A list report: one heading and one cell per column, a title band with the report's name,
// date and title, one detail line per row with subtotals at group breaks and a final total
// line, and a page footer with the page number. It knows nothing of grids: rows come from
// OnNeedData. Prepare() runs the rows and gives the finished pages.
class TSpeedQuickReport {
public:
    // Sets the Detail captions of every column for one row and advances the source; sets
    // moreData false when no row was produced.
    using NeedData = std::function<void(TSpeedQuickReport& report, bool& moreData)>;

    static constexpr const char* UnsetCaption = "xxxx";

    TSpeedQuickReport();

    // A new column, its heading "Col" and cell "Det" followed by its number; the heading bold.
    TSQRLabel& addColumn();
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    TSQRLabel& column(int index) { return *m_columns.at(index); }
    const TSQRLabel& column(int index) const { return *m_columns.at(index); }

    // Changes of a column that move the layout.
    void setHeaderCaption(int index, const QString& caption);
    void setHeaderFont(int index, const QFont& font);
    void setHeaderMaxLength(int index, int maxLength);
    void setDetailMaxLength(int index, int maxLength);

    TQRLabelProps& Title() { return m_title; }
    TQRLabelProps& TitleFooter() { return m_titleFooter; }
    TQRLabelProps& NameLabel() { return m_nameLabel; }
    TQRLabelProps& DateLabel() { return m_dateLabel; }
    TSQRSysData& addSysData();
    int sysDataCount() const { return static_cast<int>(m_sysData.size()); }
    TSQRSysData& sysData(int index) { return m_sysData.at(index); }

    int Separator() const { return m_layout.Separator(); }
    void setSeparator(int separator) { m_layout.setSeparator(separator); }
    int ColumnSeparator() const { return m_layout.ColumnSeparator(); }
    int ColSpace() const { return m_layout.ColSpace(); }
    PageOrientation orientation() const { return m_layout.orientation(); }
    void setFixedLandscape(bool fixed) { m_layout.setFixedLandscape(fixed); }
    // The separator is the caller's from now on, no longer adjusted to the columns.
    void setColumnsBuilt() { m_layout.setColumnsBuilt(true); }
    int TotalWidth() { return m_layout.TotalWidth(); }
    void FitColumns();
    const ReportLayout& layout() const { return m_layout; }

    // The report's name and date lines: the name prints after two blanks unless it is unset;
    // the date prints after "Fecha: ", or alone when it came from the grid's header event, or
    // not at all when it is "*"; without a date text the current date and time print.
    QString NameText;
    QString DateText;
    bool DateFromHeaderEvent = false;
    // The title the printing system shows for the job; the Title caption when empty.
    QString ReportTitle;

    NeedData OnNeedData;
    std::function<void()> OnInitialize;

    // The fixed look every report of the system has: fonts, the name and date lines, the
    // title, the headings under it, the page number and the frames.
    void ApplyReportLook();

    // Runs the rows from OnNeedData through the totals and lays them onto pages. Raises
    // fw::Error from the source.
    std::unique_ptr<PreparedReport> Prepare();
    // The same rows without pages, for the office exports: each detail line, then the
    // subtotal lines at group breaks and the final total line, in print order.
    void RunLines(const std::function<void(ReportLine&&)>& sink);

    // The date and time a report prints when it is given no date: the short date format, as a
    // date typed by the user reads, and the hour.
    static QString PrintedDate(const QDateTime& moment);

    // The printed name and date lines as they read now.
    QString nameCaption() const;
    QString dateCaption() const;

private:
    struct PlacedColumns;
    struct TitleRoom;
    // A title wider than its room shrinks down to this size, then wraps.
    static constexpr int TitleFloorPixelSize = 11;

    PlacedColumns placeColumns(const ReportTable& table, ShapedTextCache& texts) const;
    // The title centred in its room: smaller when it is too wide, on several lines when even
    // the smaller font is.
    std::vector<TQRLabelProps> titleLines(double left, double width, ShapedTextCache& texts) const;
    // The font's average character width; outline fonts have no overhang to add.
    static int charWidth(const QFont& font);
    void measureHeading(int index);
    QStringList nextRow(bool& produced);
    void runLines(const std::function<void(ReportLine&&)>& sink);

    // The steps of Prepare(): the rows, then each band of the page.
    ReportTable runTable();
    void placeColumnLabels(const PlacedColumns& placed, PageBands& bands) const;
    TitleRoom titleRoom(const PageBands& bands) const;
    void placeTitleBand(const TitleRoom& room, const QString& date, ShapedTextCache& texts,
                        PageBands& bands) const;
    void placeFooterBand(PageBands& bands) const;
    // The frame around the title and headings, one around each heading and one down each
    // column.
    void frameTitleBand(const TitleRoom& room, PageBands& bands) const;

    std::vector<std::unique_ptr<TSQRLabel>> m_columns;
    ReportLayout m_layout;
    TQRLabelProps m_title;
    TQRLabelProps m_titleFooter;
    TQRLabelProps m_nameLabel;
    TQRLabelProps m_dateLabel;
    std::vector<TSQRSysData> m_sysData;
    bool m_lookApplied = false;
    int m_headingLineTop = 0;
    int m_titleBandHeight = 0;
    int m_footerBandHeight = 0;
};

}  // namespace fw::report
