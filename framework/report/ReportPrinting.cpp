/*
 * Paints a report onto a paged device. It sets A4 with no margins in the report's orientation and
 * opens one painter. For each page in the clamped range it starts a device page, checks for a
 * termination request, scales from 96-dpi pixels to the device and lets the pages paint. Every
 * failure ends the painter before fw::Error is raised.
 */
#include "framework/report/ReportPrinting.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "framework/report/ReportPages.h"
#include "framework/util/Errors.h"
#include "framework/util/Termination.h"

using namespace Qt::StringLiterals;

namespace fw::report {

void PaintPages(const ReportPages& pages, QPagedPaintDevice& device, int firstPage, int lastPage) {
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             pages.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        throw fw::Error(u"No se puede imprimir en el dispositivo elegido."_s);
    // The pages are drawn in 96-dpi pixels; the device has its own resolution.
    const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    // Example: at 192 dpi the A4 width is about 1587 pixels, and 1587 / 793.7 gives a scale near
    // 2.
    const double scale = paper.width() / pages.pageSize().width();
    // A range that misses the report paints nothing, but the painter is still ended.
    const int first = std::max(1, firstPage);
    const int last = std::min(pages.pageCount(), lastPage);
    for (int page = first; page <= last; ++page) {
        // begin() opens the first page, so newPage is called only between pages.
        if (page > first && !device.newPage()) {
            painter.end();
            throw fw::Error(u"No se ha podido empezar la página %1."_s.arg(page));
        }
        if (fw::util::Termination::Received() != 0) {
            // The device is closed before Termination::Check acts on the request.
            painter.end();
            fw::util::Termination::Check();
        }
        // Reset on every page so that the scales do not compound.
        painter.resetTransform();
        painter.scale(scale, scale);
        pages.paintPage(painter, page - 1);
    }
    if (!painter.end())
        throw fw::Error(u"No se ha podido terminar la impresión."_s);
}

}  // namespace fw::report
