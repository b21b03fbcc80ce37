#include "framework/report/PreparedReport.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace fw::report {

int PageBands::linesPerPage() const {
    const double room = footerTop() - detailTop();
    return std::max(1, int(room / std::max(1, detailHeight)));
}

double PageBands::columnFrameHeight() const {
    const double designed = paper.height() - 2.0 * (titleHeight + footerHeight) - 11;
    return std::min(designed, footerTop() - detailTop());
}

PreparedReport::PreparedReport(PageBands bands, ReportTable table, QString reportTitle,
                               QDateTime printed)
    : m_bands(std::move(bands)),
      m_table(std::move(table)),
      m_reportTitle(std::move(reportTitle)),
      m_printed(std::move(printed)),
      m_linesPerPage(m_bands.linesPerPage()) {}

int PreparedReport::pageCount() const {
    // A report without rows still prints its headings on one page.
    const int lines = static_cast<int>(m_table.lines.size());
    return std::max(1, (lines + m_linesPerPage - 1) / m_linesPerPage);
}

QString PreparedReport::sysDataText(const TSQRSysData& field, int page) const {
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
            value = QString::number(page + 1);
            break;
        case TQRSysDataType::qrsReportTitle:
            value = m_reportTitle;
            break;
        case TQRSysDataType::qrsDetailCount:
            value = QString::number(m_table.lines.size());
            break;
        case TQRSysDataType::qrsDetailNo:
            value = QString::number(
                std::min<qsizetype>(qsizetype(page + 1) * m_linesPerPage, m_table.lines.size()));
            break;
    }
    return field.Text + value;
}

void PreparedReport::paintLabel(QPainter& painter, const TQRLabelProps& label, const QString& text,
                                double bandTop, bool emphasised) const {
    if (text.isEmpty())
        return;
    QFont font = label.Font;
    if (emphasised) {
        font.setBold(true);
        font.setUnderline(true);
    }
    if (painter.font() != font)
        painter.setFont(font);
    const double left = label.AlignToBand ? 0 : label.Left;
    const double width = label.AlignToBand ? m_bands.bandWidth : label.Width;
    const QRectF box(m_bands.margin + left, bandTop + label.Top, width, std::max(label.Height, 1));
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    switch (label.Alignment) {
        case LabelAlignment::Right:
            flags |= Qt::AlignRight;
            break;
        case LabelAlignment::Center:
            flags |= Qt::AlignHCenter;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
    }
    // Clipping costs a clip path per text in a PDF, so only texts wider than their label pay.
    if (painter.fontMetrics().horizontalAdvance(text) <= box.width()) {
        painter.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, (flags & ~Qt::AlignRight & ~Qt::AlignHCenter) | Qt::AlignLeft, text);
    painter.restore();
}

void PreparedReport::paintDetailLine(QPainter& painter, const ReportLine& line, double top) const {
    for (int c = 0; c < static_cast<int>(m_bands.cells.size()); ++c)
        paintLabel(painter, m_bands.cells[c], ReportTable::cellText(line, c), top,
                   ReportTable::isEmphasised(line, c));
}

void PreparedReport::paintPage(QPainter& painter, int index) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const double titleTop = m_bands.margin;
    const double left = m_bands.margin;

    for (const TQRLabelProps& label : m_bands.titleLabels)
        paintLabel(painter, label, label.printedCaption(), titleTop);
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
        paintDetailLine(painter, m_table.lines[size_t(i)], top);
        top += m_bands.detailHeight;
    }

    const double footerTop = m_bands.footerTop();
    for (const TQRLabelProps& label : m_bands.footerLabels)
        paintLabel(painter, label, label.printedCaption(), footerTop);
    for (const TSQRSysData& field : m_bands.sysData) {
        const double bandTop = field.inPageFooter() ? footerTop : titleTop;
        TQRLabelProps label = field.Label;
        const bool right = field.Position == TSysDataPosition::tsdpTopRight ||
                           field.Position == TSysDataPosition::tsdpBottomRight;
        label.Alignment = right ? LabelAlignment::Right : LabelAlignment::Left;
        paintLabel(painter, label, sysDataText(field, index), bandTop);
    }
    painter.restore();
}

}  // namespace fw::report
