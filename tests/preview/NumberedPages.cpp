/*
 * Builds a report whose pages each show their number, centred in a frame, with a one-column table
 * holding one row per page. It also renders any report page to a white image, so two reports can
 * be compared pixel by pixel.
 */
#include "tests/preview/NumberedPages.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace test {

NumberedPages::NumberedPages(int count, const QString& title) : m_count(count) {
    m_table.title = title;
    // A fixed date string rather than today's, so the table does not depend on when the test runs.
    m_table.date = u"01/02/2024"_s;
    m_table.columns.push_back({u"Página"_s, fw::report::CellAlignment::Left, false});
    for (int page = 1; page <= count; ++page) {
        fw::report::ReportLine line;
        line.cells << PageText(page);
        m_table.lines.push_back(line);
    }
}

QSizeF NumberedPages::pageSize() const {
    return {A4ShortSide, A4LongSide};
}

QString NumberedPages::PageText(int page) {
    return u"Hoja número %1"_s.arg(page);
}

void NumberedPages::paintPage(QPainter& painter, int index) const {
    // A 40-unit margin on every side, hence 80 off each dimension.
    const QRectF frame(40, 40, A4ShortSide - 80, A4LongSide - 80);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(frame);
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(36);
    painter.setFont(font);
    // Painting uses a 0-based index while PageText counts from 1.
    painter.drawText(frame, Qt::AlignCenter, PageText(index + 1));
}

QImage RenderPage(const fw::report::ReportPages& pages, int index) {
    // The image takes pageSize truncated to whole pixels, and is filled white because RGB32 memory
    // starts uninitialised.
    QImage image(pages.pageSize().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.paintPage(painter, index);
    return image;
}

}  // namespace test
