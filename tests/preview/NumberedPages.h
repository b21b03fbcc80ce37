#pragma once

#include <QImage>

#include "framework/report/ReportPages.h"

namespace test {

// A report of a few A4 pages, each showing its number in a frame, with a one-column table of
// one line per page.
class NumberedPages : public fw::report::ReportPages {
public:
    NumberedPages(int count, const QString& title);

    int pageCount() const override { return m_count; }
    QSizeF pageSize() const override;
    void paintPage(QPainter& painter, int index) const override;
    const fw::report::ReportTable& table() const override { return m_table; }

    // The text painted on page `page` (1-based).
    static QString PageText(int page);

private:
    int m_count;
    fw::report::ReportTable m_table;
};

// Page `index` of any report at 96 dpi, for comparing two reports.
QImage RenderPage(const fw::report::ReportPages& pages, int index);

}  // namespace test
