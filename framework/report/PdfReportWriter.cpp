#include "framework/report/PdfReportWriter.h"

#include <QBuffer>
#include <QPdfWriter>

#include "framework/report/ReportPages.h"
#include "framework/report/ReportPrinting.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

void PdfReportWriter::write(const ReportPages& pages, const QString& path) {
    // Rendered in memory and written whole, so a failure never leaves half a PDF behind.
    QByteArray content;
    {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setCreator(u"Quorvial"_s);
        writer.setTitle(pages.table().title);
        PaintPages(pages, writer, 1, pages.pageCount());
    }
    fw::util::WholeFileWriter::write(path, content);
}

}  // namespace fw::report
