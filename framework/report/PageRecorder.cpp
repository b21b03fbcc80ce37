/*
 * Records what a ReportPages page paints as a PageDescription. PageRecorder is a paint device
 * whose Engine turns rectangles, lines and text items into page items in 96-dpi page coordinates,
 * and registers their fonts and styles in a shared PageResources. record() paints one page onto a
 * fresh recorder and takes the items. Painters can reach the recorder through of() to add texts or
 * copied items directly.
 */
#include "framework/report/PageRecorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextItem>
#include <cmath>

#include "framework/report/ReportPages.h"

namespace fw::report {

namespace {

// Pages are coordinates at 96 dpi.
constexpr int PageDpi = 96;

}  // namespace

class PageRecorder::Engine : public QPaintEngine {
public:
    // Declaring every feature makes QPainter pass shapes in user coordinates with the transform as
    // state, which is why each draw maps through m_transform.
    explicit Engine(PageRecorder& recorder) : QPaintEngine(AllFeatures), m_recorder(recorder) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // mapRect gives the bounding box of the mapped rectangle, so a rotated box is recorded
            // as its upright bounds.
            const QRectF box = m_transform.mapRect(rects[i]);
            m_recorder.addShape(PageShape::Kind::Rect, box.topLeft(),
                                QPointF(box.width(), box.height()), scaledPen(), m_brush);
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            m_recorder.addShape(PageShape::Kind::Line, m_transform.map(lines[i].p1()),
                                m_transform.map(lines[i].p2()), scaledPen(), QBrush(Qt::NoBrush));
        }
    }

    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // Glyphs painted without their characters cannot be placed again; the renderer hands
        // its texts over with addText().
        if (item.text().isEmpty())
            return;
        const QRawFont face = QRawFont::fromFont(item.font());
        // The top-left corner is the baseline less the ascent: the local face's ascent when the
        // face loads, otherwise the item's own.
        const double ascent = face.isValid() ? face.ascent() : item.ascent();
        m_recorder.addText(m_transform, item.font(), item.text(),
                           QPointF(baseline.x(), baseline.y() - ascent), item.width(), std::nullopt,
                           m_pen.color());
    }

    // Report pages hold no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    QPen scaledPen() const {
        QPen pen = m_pen;
        // A non-cosmetic pen scales with the page. The square root of the determinant is the mean
        // scale, so scaling by 2 on both axes (determinant 4) turns a 1-pixel width into 2.
        if (!pen.isCosmetic() && !m_transform.isIdentity())
            pen.setWidthF(pen.widthF() * std::sqrt(std::abs(m_transform.determinant())));
        return pen;
    }

    PageRecorder& m_recorder;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

PageRecorder::PageRecorder(QSizeF pageSize, PageResources& resources)
    : m_pageSize(pageSize), m_resources(resources), m_engine(std::make_unique<Engine>(*this)) {}

PageRecorder::~PageRecorder() = default;

PageDescription PageRecorder::record(const ReportPages& pages, int index,
                                     PageResources& resources) {
    PageRecorder recorder(pages.pageSize(), resources);
    QPainter painter(&recorder);
    pages.paintPage(painter, index);
    painter.end();
    return recorder.takeItems();
}

PageRecorder* PageRecorder::of(const QPainter& painter) {
    // Null when the painter's device is not a PageRecorder.
    return dynamic_cast<PageRecorder*>(painter.device());
}

QPaintEngine* PageRecorder::paintEngine() const {
    return m_engine.get();
}

int PageRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return int(std::ceil(m_pageSize.width()));
        case PdmHeight:
            return int(std::ceil(m_pageSize.height()));
        case PdmWidthMM:
            // Millimetres follow from 96 pixels per 25.4 mm: a page 793.7 pixels wide gives
            // ceil(209.99) = 210.
            return int(std::ceil(m_pageSize.width() * 25.4 / PageDpi));
        case PdmHeightMM:
            return int(std::ceil(m_pageSize.height() * 25.4 / PageDpi));
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return PageDpi;
        case PdmNumColors:
            return 0xffffff;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
    }
    return 0;
}

void PageRecorder::addShape(PageShape::Kind kind, const QPointF& first, const QPointF& second,
                            const QPen& pen, const QBrush& brush) {
    m_items.push_back(
        PageShape{kind, m_resources.styleIndex(PageStyle::of(pen, brush)), first, second});
}

void PageRecorder::addText(const QPainter& painter, const QFont& font, const QString& text,
                           QPointF topLeft, double width, std::optional<double> clip) {
    // This overload takes the transform and the pen colour from the painter.
    addText(painter.transform(), font, text, topLeft, width, clip, painter.pen().color());
}

void PageRecorder::addText(const QTransform& transform, const QFont& font, const QString& text,
                           QPointF topLeft, double width, std::optional<double> clip,
                           const QColor& color) {
    const QRawFont face = QRawFont::fromFont(font);
    // Texts are kept upright; a page scaled as a whole scales its texts with it.
    const double scaleX = std::hypot(transform.m11(), transform.m12());
    const double scaleY = std::hypot(transform.m21(), transform.m22());
    PageFont pageFont;
    // Family, size and ascent come from the face actually loaded when there is one, so a
    // substituted font is recorded as the one really used.
    pageFont.family = face.isValid() ? face.familyName() : font.family();
    pageFont.pixelSize = (face.isValid() ? face.pixelSize() : QFontInfo(font).pixelSize()) * scaleY;
    pageFont.weight = font.weight();
    pageFont.italic = font.italic();
    pageFont.underline = font.underline();
    pageFont.strikeOut = font.strikeOut();
    pageFont.hinting = font.hintingPreference();
    pageFont.ascent = (face.isValid() ? face.ascent() : 0) * scaleY;

    // A text's style carries only its colour; the other fields keep their defaults, so texts of
    // one colour share a style.
    PageStyle style;
    style.penColor = color.rgba();
    PageText item;
    item.style = m_resources.styleIndex(style);
    item.font = m_resources.fontIndex(pageFont);
    item.text = text;
    item.topLeft = transform.map(topLeft);
    item.width = width * scaleX;
    if (clip)
        item.clip = *clip * scaleX;
    m_items.push_back(std::move(item));
}

void PageRecorder::addItem(const PageItem& item, const PageResources& from) {
    if (const auto* shape = std::get_if<PageShape>(&item)) {
        PageShape copy = *shape;
        // Styles and fonts are looked up in the source resources and added again here, since an
        // index into one PageResources means nothing in another.
        copy.style = m_resources.styleIndex(from.styles.at(size_t(shape->style)));
        m_items.push_back(copy);
        return;
    }
    PageText copy = std::get<PageText>(item);
    copy.style = m_resources.styleIndex(from.styles.at(size_t(copy.style)));
    copy.font = m_resources.fontIndex(from.fonts.at(size_t(copy.font)));
    m_items.push_back(std::move(copy));
}

PageDescription PageRecorder::takeItems() {
    // Leaves the recorder empty, so a second call returns no items.
    return std::exchange(m_items, {});
}

}  // namespace fw::report
