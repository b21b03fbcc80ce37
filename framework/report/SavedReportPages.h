#pragma once

#include <QPicture>
#include <vector>

#include "framework/report/ReportPages.h"

namespace fw::report {

// The pages of a report read back from its file: each page plays its stored picture, recorded
// in 96-dpi units like every other page, so it scales to any device the same way.
class SavedReportPages : public ReportPages {
public:
    SavedReportPages(QSizeF pageSize, ReportTable table, std::vector<QPicture> pictures);

    int pageCount() const override;
    QSizeF pageSize() const override { return m_pageSize; }
    void paintPage(QPainter& painter, int index) const override;
    const ReportTable& table() const override { return m_table; }

private:
    QSizeF m_pageSize;
    ReportTable m_table;
    std::vector<QPicture> m_pictures;
};

}  // namespace fw::report
