#pragma once

#include <QPaintDevice>
#include <QSizeF>
#include <memory>
#include <optional>

#include "framework/report/PageDescription.h"

class QPainter;

namespace fw::report {

class ReportPages;

// A paint device that keeps what is painted on it as a page description: texts with their
// fonts, lines, boxes and fills, in 96-dpi page pixels. Texts painted with QPainter::drawText
// are kept as they come; the renderer, which paints glyphs, hands its texts over with
// addText() instead. Pictures and other shapes are no part of a report page and are left out.
class PageRecorder : public QPaintDevice {
public:
    // Fonts and styles are added to `resources`, which the pages of one report share.
    PageRecorder(QSizeF pageSize, PageResources& resources);
    ~PageRecorder() override;

    // Page `index` of `pages` as painted on a recorder.
    static PageDescription record(const ReportPages& pages, int index, PageResources& resources);
    // The recorder `painter` paints on, if it paints on one.
    static PageRecorder* of(const QPainter& painter);

    // A text laid out by the renderer in `font`, its top-left corner at `topLeft` in the
    // painter's coordinates, `width` wide, cut at `clip` when it is.
    void addText(const QPainter& painter, const QFont& font, const QString& text, QPointF topLeft,
                 double width, std::optional<double> clip);
    // An item of a recorded page, with the resources it refers to.
    void addItem(const PageItem& item, const PageResources& from);

    PageDescription takeItems();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    void addShape(PageShape::Kind kind, const QPointF& first, const QPointF& second,
                  const QPen& pen, const QBrush& brush);
    void addText(const QTransform& transform, const QFont& font, const QString& text,
                 QPointF topLeft, double width, std::optional<double> clip, const QColor& color);

    QSizeF m_pageSize;
    PageResources& m_resources;
    PageDescription m_items;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace fw::report
