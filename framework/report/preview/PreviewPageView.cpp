/*
 * Shows one page of a report at a time inside a scroll area, with zoom and page navigation. It
 * holds a borrowed ReportPages pointer, a 1-based current page and a zoom in percent. Every change
 * goes through showPage, which hands the pages, the 0-based index and the zoom to the
 * PreviewPageWidget it scrolls; that widget then takes its fixed size from them. Fit and width
 * zooms derive a percent from the viewport's free room and then go through setZoom, so the same
 * limits and scroll handling apply.
 */
#include "framework/report/preview/PreviewPageView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "framework/report/ReportPages.h"
#include "framework/report/preview/PreviewPageWidget.h"

using namespace Qt::StringLiterals;

namespace fw::report {

PreviewPageView::PreviewPageView(QWidget* parent)
    : QScrollArea(parent), m_sheet(new PreviewPageWidget) {
    setObjectName(u"QRPreview"_s);
    setWidget(m_sheet);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Window);
    // The viewport takes the sheet's sky-blue palette, so the area around a page smaller than the
    // view has the same colour as the sheet's border.
    viewport()->setPalette(m_sheet->palette());
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewPageView::setPages(const ReportPages* pages) {
    m_pages = pages;
    // Pages are 1-based here; 0 means there is no page to show.
    m_page = pageCount() > 0 ? 1 : 0;
    showPage();
    // Emitted even when the page number is unchanged, so listeners also refresh after a new report
    // is set.
    emit pageChanged(m_page);
}

int PreviewPageView::pageCount() const {
    return m_pages != nullptr ? m_pages->pageCount() : 0;
}

void PreviewPageView::setPage(int page) {
    const int count = pageCount();
    // With pages the request is clamped, so 0 or -3 go to page 1 and 99 goes to the last page;
    // with no pages the only value is 0.
    const int wanted = count > 0 ? std::clamp(page, 1, count) : 0;
    if (wanted == m_page) {
        return;
    }
    m_page = wanted;
    showPage();
    // A newly shown page starts at its top.
    verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void PreviewPageView::setZoom(int percent) {
    const int wanted = std::clamp(percent, MinZoom, MaxZoom);
    if (wanted == m_zoom) {
        return;
    }
    // The point at the centre of the view stays there.
    const double horizontal =
        horizontalScrollBar()->maximum() > 0
            ? double(horizontalScrollBar()->value()) / horizontalScrollBar()->maximum()
            : 0.5;
    // Each bar's position is kept as a fraction of its maximum: for example, 300 of 600 is 0.5,
    // and after the zoom raises the maximum to 1000 the bar is set to 500. Without a horizontal
    // range the page starts centred; without a vertical range it starts at the top.
    const double vertical =
        verticalScrollBar()->maximum() > 0
            ? double(verticalScrollBar()->value()) / verticalScrollBar()->maximum()
            : 0.0;
    m_zoom = wanted;
    showPage();
    horizontalScrollBar()->setValue(qRound(horizontal * horizontalScrollBar()->maximum()));
    verticalScrollBar()->setValue(qRound(vertical * verticalScrollBar()->maximum()));
}

QSizeF PreviewPageView::roomForPage(bool verticalBarNeeded) const {
    QSizeF room = contentsRect().size();
    if (verticalBarNeeded) {
        // The vertical bar takes its width out of the viewport's contents.
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
    // The sheet's border and its shadow.
    room -= QSizeF(2 * PreviewPageWidget::Margin + 4, 2 * PreviewPageWidget::Margin + 4);
    return room;
}

void PreviewPageView::zoomToFit() {
    if (m_pages == nullptr) {
        return;
    }
    const QSizeF page = m_pages->pageSize();
    const QSizeF room = roomForPage(false);
    // The smaller of the two ratios makes both sides fit, and flooring keeps the page from
    // overflowing by a fraction of a pixel.
    setZoom(static_cast<int>(
        std::floor(100.0 * std::min(room.width() / page.width(), room.height() / page.height()))));
}

void PreviewPageView::zoomToWidth() {
    if (m_pages == nullptr) {
        return;
    }
    const QSizeF page = m_pages->pageSize();
    const double wide = roomForPage(false).width() / page.width();
    // If the page at full width would be taller than the room, a vertical bar will appear and
    // narrow the room. Example: with room 776×576 and a page of 794×1123, the height 1098 exceeds
    // 576, so the width is measured again without the bar.
    const bool barNeeded = page.height() * wide > roomForPage(false).height();
    setZoom(static_cast<int>(std::floor(100.0 * roomForPage(barNeeded).width() / page.width())));
}

void PreviewPageView::mouseReleaseEvent(QMouseEvent* event) {
    // The left button zooms in one step; any other button zooms out.
    setZoom(m_zoom + (event->button() == Qt::LeftButton ? ZoomStep : -ZoomStep));
    event->accept();
}

void PreviewPageView::showPage() {
    // With no pages the index is -1, and the widget then paints only its background.
    m_sheet->setPage(m_pages, m_page - 1, m_zoom);
}

}  // namespace fw::report
