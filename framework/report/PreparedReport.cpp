/*
 * Lays the lines of a ReportTable onto pages cut into title, detail and footer bands, and paints
 * any single page on demand. PageBands gives the geometry: the title band starts at the margin,
 * detail lines step down from detailTop() by detailHeight, and the footer ends one margin above
 * the paper's bottom edge. paintPage paints the title labels and frames, the column frames, its
 * share of the lines, the footer labels and the page fields. Every text goes through paintLabel,
 * which lays it out with the shared ShapedTextCache. It then either hands the text to a
 * PageRecorder or adds its glyphs to the page's GlyphBatch. The line count per page is worked out
 * once and used by both pageCount and paintPage.
 */
#include "framework/report/PreparedReport.h"

#include "framework/report/GlyphBatch.h"
#include "framework/report/PageRecorder.h"

#include <QGlyphRun>
#include <QLocale>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

namespace fw::report {

// The room between the title and the footer, divided by the line height. The height is raised to
// at least 1 so a zero height cannot divide by zero, and the result is never below 1. For example,
// detailTop 195 and footerTop 1038 leave 843 pixels, which at 20 per line gives 42 lines.
int PageBands::linesPerPage() const {
    const double room = footerTop() - detailTop();
    return std::max(1, int(room / std::max(1, detailHeight)));
}

double PageBands::columnFrameHeight() const {
    // The height the design calls for, capped at the room above the footer. For example, paper
    // 1123 high with title 150 and footer 40 gives 1123 - 380 - 11 = 732, which stays under a room
    // of 843.
    const double designed = paper.height() - 2.0 * (titleHeight + footerHeight) - 11;
    return std::min(designed, footerTop() - detailTop());
}

PreparedReport::PreparedReport(PageBands bands, ReportTable table, QString reportTitle,
                               QDateTime printed, ShapedTextCache texts)
    : m_bands(std::move(bands)),
      m_table(std::move(table)),
      m_reportTitle(std::move(reportTitle)),
      m_printed(std::move(printed)),
      m_linesPerPage(m_bands.linesPerPage()),
      m_texts(std::move(texts)) {}

int PreparedReport::pageCount() const {
    // A report without rows still prints its headings on one page.
    const int lines = static_cast<int>(m_table.lines.size());
    // Rounds up: 85 lines at 42 per page make 3 pages. No lines make 1.
    return std::max(1, (lines + m_linesPerPage - 1) / m_linesPerPage);
}

QString PreparedReport::sysDataText(const TSQRSysData& field, int page) const {
    // A default-constructed locale, so dates and times follow the program's default locale.
    const QLocale locale;
    QString value;
    switch (field.Data) {
        case TQRSysDataType::qrsTime:
            value = locale.toString(m_printed.time(), QLocale::ShortFormat);
            break;
        case TQRSysDataType::qrsDate:
            value = locale.toString(m_printed.date(), QLocale::ShortFormat);
            break;
        case TQRSysDataType::qrsDateTime:
            value = locale.toString(m_printed, QLocale::ShortFormat);
            break;
        case TQRSysDataType::qrsPageNumber:
            // `page` counts from 0, but printed page numbers count from 1.
            value = QString::number(page + 1);
            break;
        case TQRSysDataType::qrsReportTitle:
            value = m_reportTitle;
            break;
        case TQRSysDataType::qrsDetailCount:
            value = QString::number(m_table.lines.size());
            break;
        case TQRSysDataType::qrsDetailNo:
            // The number of the last line on this page. With 42 lines per page and 100 lines, page
            // index 2 gives min(126, 100) = 100.
            value = QString::number(
                std::min<qsizetype>(qsizetype(page + 1) * m_linesPerPage, m_table.lines.size()));
            break;
    }
    // The field's own text comes first as a prefix. A data kind not listed here adds nothing to
    // it.
    return field.Text + value;
}

void PreparedReport::paintLabel(GlyphBatch& batch, QPainter& painter, const TQRLabelProps& label,
                                const QString& text, double bandTop, bool emphasised) const {
    // Returning early also means an empty emphasised cell gets no underline.
    if (text.isEmpty())
        return;
    QFont font = label.Font;
    // The underline is drawn here rather than by the text engine, in page units like the
    // glyphs, so that it is painted once at whatever scale the device adds.
    font.setUnderline(false);
    if (emphasised)
        font.setBold(true);
    const ShapedTextCache::Shaped& shaped = m_texts.shaped(font, text);
    // A label aligned to the band spans the band's whole width from its left edge, whatever its
    // own left and width say.
    const double left = label.AlignToBand ? 0 : label.Left;
    const double width = label.AlignToBand ? m_bands.bandWidth : label.Width;
    const QRectF box(m_bands.margin + left, bandTop + label.Top, width, std::max(label.Height, 1));
    double x = box.left();
    const QList<QGlyphRun>* runs = &shaped.runs;
    // A text that is cut always starts at the label's left edge. Right and centre alignment apply
    // only to texts that fit.
    if (shaped.width > box.width()) {
        // A text wider than its label is cut at the label's edge; its hidden glyphs are left
        // out rather than clipped, so a PDF holds only the text that shows.
        runs = &m_texts.cut(font, text, box.width());
    } else if (label.Alignment == LabelAlignment::Right) {
        x = box.right() - shaped.width;
    } else if (label.Alignment == LabelAlignment::Center) {
        x = box.left() + (box.width() - shaped.width) / 2;
    }
    if (PageRecorder* recorder = PageRecorder::of(painter)) {
        // The recorder gets the whole text with its full width. It gets a clip width only when the
        // text was cut here.
        recorder->addText(painter, font, text, QPointF(x, box.top()), shaped.width,
                          runs == &shaped.runs ? std::nullopt : std::optional(box.width()));
    } else {
        for (const QGlyphRun& run : *runs)
            batch.add(run, QPointF(x, box.top()));
    }
    // Emphasised text is also underlined. The line sits the face's underline offset below the
    // baseline, is at least one pixel thick, and stops at the label's edge when the text was cut.
    if (emphasised && !runs->isEmpty()) {
        const QRawFont face = runs->first().rawFont();
        const double thickness = std::max(1.0, face.lineThickness());
        const double baseline = box.top() + face.ascent();
        painter.fillRect(QRectF(x, baseline + face.underlinePosition(),
                                std::min(shaped.width, box.width()), thickness),
                         Qt::black);
    }
}

void PreparedReport::paintDetailLine(GlyphBatch& batch, QPainter& painter, const ReportLine& line,
                                     double top) const {
    // The bands decide how many cells a line paints: cell c uses the props of column c.
    for (int c = 0; c < static_cast<int>(m_bands.cells.size()); ++c)
        paintLabel(batch, painter, m_bands.cells[c], ReportTable::cellText(line, c), top,
                   ReportTable::isEmphasised(line, c));
}

void PreparedReport::paintPage(QPainter& painter, int index) const {
    // Saving and restoring keeps the caller's painter state. The black pen with no brush makes
    // every drawRect an outline.
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const double titleTop = m_bands.margin;
    const double left = m_bands.margin;
    GlyphBatch batch;

    m_bands.titleLabels.forEach([&](const TQRLabelProps& label) {
        paintLabel(batch, painter, label, label.printedCaption(), titleTop);
    });
    for (const QRectF& frame : m_bands.titleFrames)
        painter.drawRect(frame.translated(left, titleTop));

    const double detailTop = m_bands.detailTop();
    const double frameHeight = m_bands.columnFrameHeight();
    for (const auto& [frameLeft, frameWidth] : m_bands.columnFrames)
        painter.drawRect(QRectF(left + frameLeft, detailTop, frameWidth, frameHeight));

    const qsizetype first = qsizetype(index) * m_linesPerPage;
    const qsizetype last =
        std::min<qsizetype>(first + m_linesPerPage, qsizetype(m_table.lines.size()));
    double top = detailTop;
    for (qsizetype i = first; i < last; ++i) {
        paintDetailLine(batch, painter, m_table.lines[size_t(i)], top);
        top += m_bands.detailHeight;
    }

    const double footerTop = m_bands.footerTop();
    for (const TQRLabelProps& label : m_bands.footerLabels)
        paintLabel(batch, painter, label, label.printedCaption(), footerTop);
    for (const TSQRSysData& field : m_bands.sysData) {
        // Each field goes to the band its position names. Only the two right-hand positions align
        // right; any other aligns left. The label is a copy, so the bands stay unchanged.
        const double bandTop = field.inPageFooter() ? footerTop : titleTop;
        TQRLabelProps label = field.Label;
        const bool right = field.Position == TSysDataPosition::tsdpTopRight ||
                           field.Position == TSysDataPosition::tsdpBottomRight;
        label.Alignment = right ? LabelAlignment::Right : LabelAlignment::Left;
        paintLabel(batch, painter, label, sysDataText(field, index), bandTop);
    }
    // Glyphs are painted last, after every frame and underline, so text lies on top of them.
    batch.paint(painter);
    painter.restore();
}

}  // namespace fw::report
