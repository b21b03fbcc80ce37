#pragma once

#include <QScrollArea>

namespace fw::report {

class PreviewPageWidget;
class ReportPages;

// The pages of a report, one at a time, in a scrolled view that zooms. Pages count from 1.
class PreviewPageView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 800;
    static constexpr int ZoomStep = 15;

    explicit PreviewPageView(QWidget* parent = nullptr);

    // Not owned; the view goes to page 1. nullptr shows no page.
    void setPages(const ReportPages* pages);
    int page() const { return m_page; }
    int pageCount() const;
    // Kept within the report's pages.
    void setPage(int page);

    int zoom() const { return m_zoom; }
    // Kept within MinZoom and MaxZoom.
    void setZoom(int percent);
    // The whole page in the view.
    void zoomToFit();
    // The page as wide as the view.
    void zoomToWidth();

signals:
    void pageChanged(int page);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showPage();
    // The room the page has, inside the blue border; without the vertical scroll bar when the
    // page will need one.
    QSizeF roomForPage(bool verticalBarNeeded) const;

    const ReportPages* m_pages = nullptr;
    PreviewPageWidget* m_sheet;
    int m_page = 0;
    int m_zoom = 100;
};

}  // namespace fw::report
