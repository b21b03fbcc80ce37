#include "framework/report/SavedReportPages.h"

#include <QPainter>

namespace fw::report {

SavedReportPages::SavedReportPages(QSizeF pageSize, ReportTable table,
                                   std::vector<QPicture> pictures)
    : m_pageSize(pageSize), m_table(std::move(table)), m_pictures(std::move(pictures)) {}

int SavedReportPages::pageCount() const {
    return static_cast<int>(m_pictures.size());
}

void SavedReportPages::paintPage(QPainter& painter, int index) const {
    const QPicture& picture = m_pictures.at(index);
    // A picture plays scaled by the device's resolution over the screen's; the painter is
    // already scaled from 96 dpi to the device, so that scale is undone.
    const QPaintDevice& device = *painter.device();
    painter.save();
    painter.scale(double(picture.logicalDpiX()) / device.logicalDpiX(),
                  double(picture.logicalDpiY()) / device.logicalDpiY());
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
}

}  // namespace fw::report
