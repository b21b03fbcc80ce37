#pragma once

#include <QDateTime>
#include <QRectF>
#include <vector>

#include "framework/report/ReportPages.h"
#include "framework/report/ReportTable.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/report/TQRLabelProps.h"
#include "framework/report/TSQRSysData.h"

namespace fw::report {

class GlyphBatch;

// The title band's labels by what they show.
struct TitleLabels {
    TQRLabelProps name;
    TQRLabelProps date;
    // One label per line: a title too wide for its room wraps.
    std::vector<TQRLabelProps> title;
    // One per column, over its cells.
    std::vector<TQRLabelProps> headings;

    // Every label, in the order they paint.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        visit(name);
        visit(date);
        for (const TQRLabelProps& line : title)
            visit(line);
        for (const TQRLabelProps& heading : headings)
            visit(heading);
    }
};

// Where everything of a page goes, in 96-dpi pixels. Band contents are relative to their band.
struct PageBands {
    static constexpr double MarginMillimetres = 12;

    QSizeF paper;
    double margin = 0;
    double bandWidth = 0;

    int titleHeight = 0;
    TitleLabels titleLabels;
    // Frames of the title band: around the heading area and around each heading.
    std::vector<QRectF> titleFrames;

    int detailHeight = 0;
    // One cell per column: its box on the detail band, alignment and font.
    std::vector<TQRLabelProps> cells;
    // Left and width of the frame that runs down each column, from the first detail line.
    std::vector<std::pair<double, double>> columnFrames;

    int footerHeight = 0;
    std::vector<TQRLabelProps> footerLabels;
    // Page fields, each in the band its position names.
    std::vector<TSQRSysData> sysData;

    double detailTop() const { return margin + titleHeight; }
    double footerTop() const { return paper.height() - margin - footerHeight; }
    int linesPerPage() const;
    // The frames down the columns: as long as the page leaves for them, never into the footer.
    double columnFrameHeight() const;
};

// A finished report: its lines laid onto pages. Pages are painted when asked for, so a long
// report costs its lines and no more.
class PreparedReport final : public ReportPages {
public:
    // `texts` may hold the texts already laid out while the pages were planned.
    PreparedReport(PageBands bands, ReportTable table, QString reportTitle, QDateTime printed,
                   ShapedTextCache texts = {});

    int pageCount() const override;
    QSizeF pageSize() const override { return m_bands.paper; }
    void paintPage(QPainter& painter, int index) const override;
    const ReportTable& table() const override { return m_table; }

    const QString& reportTitle() const { return m_reportTitle; }
    const PageBands& bands() const { return m_bands; }

private:
    QString sysDataText(const TSQRSysData& field, int page) const;
    // Texts go into the page's glyph batch, painted once the page is laid out.
    void paintLabel(GlyphBatch& batch, QPainter& painter, const TQRLabelProps& label,
                    const QString& text, double bandTop, bool emphasised = false) const;
    void paintDetailLine(GlyphBatch& batch, QPainter& painter, const ReportLine& line,
                         double top) const;

    PageBands m_bands;
    ReportTable m_table;
    QString m_reportTitle;
    QDateTime m_printed;
    int m_linesPerPage = 1;
    mutable ShapedTextCache m_texts;
};

}  // namespace fw::report
