#pragma once

#include <QWidget>

namespace fw::report {

class ReportPages;

// One page of a report on the preview's sky-blue background, scaled by the zoom: at 100 a
// 96-dpi pixel of the page is one pixel of the screen.
class PreviewPageWidget : public QWidget {
    Q_OBJECT

public:
    // The blue border around the page.
    static constexpr int Margin = 10;

    explicit PreviewPageWidget(QWidget* parent = nullptr);

    // Not owned; nullptr shows the background only.
    void setPage(const ReportPages* pages, int index, int zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ReportPages* m_pages = nullptr;
    int m_index = 0;
    int m_zoom = 100;
};

}  // namespace fw::report
