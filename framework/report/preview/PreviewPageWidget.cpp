/*
 * Paints one report page as a white sheet with a dark shadow on a sky-blue border, at the zoom
 * given. Its fixed size follows from the page size and the zoom, so a scroll area holding it
 * scrolls exactly over the scaled page. The report's own painting is done by
 * ReportPages::paintPage in page units, after the painter has been moved and scaled onto the
 * sheet.
 */
#include "framework/report/preview/PreviewPageWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "framework/report/ReportPages.h"

namespace fw::report {

namespace {

const QColor SkyBlue(0xA6, 0xCA, 0xF0);
constexpr int ShadowOffset = 3;

}  // namespace

PreviewPageWidget::PreviewPageWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, SkyBlue);
    setPalette(colours);
}

void PreviewPageWidget::setPage(const ReportPages* pages, int index, int zoom) {
    m_pages = pages;
    m_index = index;
    m_zoom = zoom;
    // The fixed size lets the surrounding scroll area know its range; update repaints even when
    // the size is unchanged.
    const QSize size = sizeHint();
    setFixedSize(size);
    update();
}

QSize PreviewPageWidget::sizeHint() const {
    if (m_pages == nullptr) {
        return {2 * Margin, 2 * Margin};
    }
    const QSizeF page = m_pages->pageSize() * (m_zoom / 100.0);
    // Example: a 794×1123 page at zoom 150 is 1191×1684.5, rounded up to 1191×1685, then the
    // 10-pixel margin on each side and the 3-pixel shadow are added, giving 1214×1708.
    return {static_cast<int>(std::ceil(page.width())) + 2 * Margin + ShadowOffset,
            static_cast<int>(std::ceil(page.height())) + 2 * Margin + ShadowOffset};
}

void PreviewPageWidget::paintEvent(QPaintEvent* event) {
    // An index outside the report, such as -1 when there is no page, leaves only the background.
    if (m_pages == nullptr || m_index < 0 || m_index >= m_pages->pageCount()) {
        return;
    }
    const double scale = m_zoom / 100.0;
    const QRectF sheet(Margin, Margin, m_pages->pageSize().width() * scale,
                       m_pages->pageSize().height() * scale);
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The shadow is drawn first so that the sheet covers all of it except the offset strip.
    painter.fillRect(sheet.translated(ShadowOffset, ShadowOffset), Qt::darkGray);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The report is clipped to the sheet, so content beyond the page edge does not spill onto the
    // border.
    painter.setClipRect(sheet.intersected(QRectF(event->rect())));
    painter.translate(sheet.topLeft());
    // Translating and then scaling lets paintPage draw in unscaled page coordinates, while the
    // top-left of the page sits on the margin.
    painter.scale(scale, scale);
    m_pages->paintPage(painter, m_index);
}

}  // namespace fw::report
