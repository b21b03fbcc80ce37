/*
 * Checks that only the totals line of a prepared two-column report is underlined, both in the
 * on-screen preview at several zooms and in the printing path at 300 dpi. ReportWithTotal builds
 * and prepares the report. Each UnderlineCase renders page 0 to an image and reports the pixels
 * per page unit and where the page's corner lies in it. The test then maps every detail cell from
 * page units to pixels and measures the longest dark run in the lower half of its text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/report/PreparedReport.h"
#include "framework/report/TSpeedQuickReport.h"
#include "framework/report/preview/PreviewPageWidget.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

// Two rows and their total: a name column and a summed quantity.
std::unique_ptr<PreparedReport> ReportWithTotal() {
    TSpeedQuickReport report;
    // Each column gets a heading and a maximum length of 12, and the second is right aligned and
    // summed, so the prepared table holds the two rows plus a totals line, as the test asserts.
    for (const QString& heading : {u"Especie"_s, u"Cantidad"_s}) {
        report.addColumn();
        const int index = report.columnCount() - 1;
        report.setHeaderCaption(index, heading);
        report.setHeaderMaxLength(index, 12);
    }
    report.column(1).Header.Alignment = LabelAlignment::Right;
    report.column(1).Detail.Alignment = LabelAlignment::Right;
    report.column(1).Totals.Sumarization = TSumarization::tsSum;
    report.setColumnsBuilt();
    report.setSeparator(3);
    report.FitColumns();
    report.ApplyReportLook();
    report.Title().Caption = u"Subrayado"_s;
    const std::vector<QStringList> rows{{u"OVINO"_s, u"36"_s}, {u"CAPRINO"_s, u"90"_s}};
    // next is captured by reference and advances once per callback, so OnNeedData supplies OVINO,
    // then CAPRINO, then sets more to false; both locals outlive Prepare because it runs before
    // the function returns.
    size_t next = 0;
    report.OnNeedData = [&rows, &next](TSpeedQuickReport& self, bool& more) {
        more = next < rows.size();
        if (!more)
            return;
        for (int c = 0; c < self.columnCount(); ++c)
            self.column(c).Detail.Caption = rows[next][c];
        ++next;
    };
    return report.Prepare();
}

// One parameter row: the label PrintTo prints, and the renderer that fills scale with pixels per
// page unit and origin with the pixel offset of the page's top-left corner.
struct UnderlineCase {
    const char* label;
    // The page as the preview shows it at this zoom, or as the printing path paints it.
    QImage (*render)(const PreparedReport& pages, double& scale, QPointF& origin);
};

void PrintTo(const UnderlineCase& row, std::ostream* os) {
    *os << row.label;
}

// Zoom is a percentage, so Preview<150> gives scale 1.5; the widget draws the page inside its
// Margin, which becomes the origin.
template <int Zoom>
QImage Preview(const PreparedReport& pages, double& scale, QPointF& origin) {
    PreviewPageWidget widget;
    widget.setPage(&pages, 0, Zoom);
    scale = Zoom / 100.0;
    origin = QPointF(PreviewPageWidget::Margin, PreviewPageWidget::Margin);
    return widget.grab().toImage();
}

// The printing path scales the 96-dpi page to the printer's resolution.
QImage Printed(const PreparedReport& pages, double& scale, QPointF& origin) {
    // 300 / 96 gives 3.125 pixels per page unit; the image is the page size times that, filled
    // white first so that only painted strokes count as dark.
    scale = 300.0 / 96.0;
    origin = QPointF(0, 0);
    QImage image((pages.pageSize() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    pages.paintPage(painter, 0);
    return image;
}

// A pixel counts as ink when its grey level is under 160 of 255, which also takes in the darker
// antialiased edges.
bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 160;
}

class PreviewUnderline : public ::testing::TestWithParam<UnderlineCase> {};

// Each detail cell is looked at on its own: the frames run beside the cells, never across them,
// so a dark row as wide as the text below its middle is an underline.
TEST_P(PreviewUnderline, UnderlinesTheTotalLineAndNothingElse) {
    const std::unique_ptr<PreparedReport> pages = ReportWithTotal();
    ASSERT_EQ(pages->table().lines.size(), 3u);
    double scale = 1;
    QPointF origin;
    const QImage image = GetParam().render(*pages, scale, origin);
    const PageBands& bands = pages->bands();
    for (size_t line = 0; line < pages->table().lines.size(); ++line) {
        // Index 2 is the third line, the totals line added after the two data rows.
        const bool total = line == 2;
        for (size_t c = 0; c < bands.cells.size(); ++c) {
            const TQRLabelProps& cell = bands.cells[c];
            const double top = bands.detailTop() + double(line) * bands.detailHeight + cell.Top;
            // The box is inset one pixel on each side, away from the frames beside the cell, and
            // runs one unit past the line height to reach an underline at the bottom edge;
            // clipping keeps every pixel read inside the image.
            const QRect box = QRectF(origin.x() + (bands.margin + cell.Left) * scale + 1,
                                     origin.y() + top * scale, cell.Width * scale - 2,
                                     (bands.detailHeight + 1) * scale)
                                  .toAlignedRect()
                                  .intersected(image.rect());
            // Starting left at the box's right edge and right at its left edge makes the assertion
            // below fail when the cell has no dark pixel.
            int textLeft = box.right();
            int textRight = box.left();
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (dark(image, x, y)) {
                        textLeft = std::min(textLeft, x);
                        textRight = std::max(textRight, x);
                    }
                }
            }
            ASSERT_LT(textLeft, textRight) << "line " << line << ", column " << c;
            int widest = 0;
            // Only the lower half is scanned, and only between textLeft and textRight, so an
            // underline makes one unbroken run across the text while letters leave gaps.
            for (int y = box.top() + box.height() / 2; y <= box.bottom(); ++y) {
                int run = 0;
                for (int x = textLeft; x <= textRight; ++x) {
                    run = dark(image, x, y) ? run + 1 : 0;
                    widest = std::max(widest, run);
                }
            }
            // For example, a text 40 pixels wide with a 39-pixel run gives 0.975, which passes for
            // a total cell; ordinary text must stay under 0.8.
            const double covered = double(widest) / (textRight - textLeft + 1);
            if (total)
                EXPECT_GT(covered, 0.95) << "total cell " << c << " is not underlined";
            else
                EXPECT_LT(covered, 0.8) << "line " << line << ", column " << c << " is underlined";
        }
    }
}

// Each row runs the whole test once: three preview zooms and the printing path.
INSTANTIATE_TEST_SUITE_P(Zooms, PreviewUnderline,
                         ::testing::Values(UnderlineCase{"preview at 100", &Preview<100>},
                                           UnderlineCase{"preview at 150", &Preview<150>},
                                           UnderlineCase{"preview at the designed 218",
                                                         &Preview<218>},
                                           UnderlineCase{"printed at 300 dpi", &Printed}));

}  // namespace
