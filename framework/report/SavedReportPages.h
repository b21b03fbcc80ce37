#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "framework/report/PageCodec.h"
#include "framework/report/PageDescription.h"
#include "framework/report/ReportPages.h"

namespace fw::report {

class PagePlayer;

// The pages of a report read back from its file. The file's content was checked whole when it
// was read; each page is taken from it again when it is painted, so a long report costs its
// file and not its pages laid out.
class SavedReportPages : public ReportPages {
public:
    struct Content {
        QSizeF pageSize;
        ReportTable table;
        PageResources resources;
        std::vector<QString> strings;
        PageCodec::Bounds bounds;
        // The file's content and where in it each page starts.
        QByteArray bytes;
        std::vector<qsizetype> pageStarts;
    };

    explicit SavedReportPages(Content content);
    ~SavedReportPages() override;

    int pageCount() const override;
    QSizeF pageSize() const override { return m_content.pageSize; }
    void paintPage(QPainter& painter, int index) const override;
    const ReportTable& table() const override { return m_content.table; }

private:
    Content m_content;
    std::unique_ptr<PagePlayer> m_player;
};

}  // namespace fw::report
