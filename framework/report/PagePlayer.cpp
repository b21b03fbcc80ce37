#include "framework/report/PagePlayer.h"

#include <QPainter>
#include <QRawFont>
#include <algorithm>

#include "framework/report/PageRecorder.h"

namespace fw::report {

namespace {

// The resolution a font without a device lays out at, which is what a recorded pixel size
// was measured at.
double fontDpi() {
    static const double dpi = [] {
        QFont probe;
        probe.setPointSizeF(72);
        const QRawFont face = QRawFont::fromFont(probe);
        return face.isValid() && face.pixelSize() > 0 ? face.pixelSize() : 96.0;
    }();
    return dpi;
}

}  // namespace

PagePlayer::PagePlayer(const PageResources& resources) : m_resources(resources) {}

const QFont& PagePlayer::fontOf(int index) {
    if (m_fonts.empty()) {
        for (const PageFont& recorded : m_resources.fonts) {
            QFont font(recorded.family);
            font.setPointSizeF(recorded.pixelSize * 72.0 / fontDpi());
            font.setWeight(QFont::Weight(recorded.weight));
            font.setItalic(recorded.italic);
            // Underlines are drawn below as the renderer draws them, in page units.
            font.setUnderline(false);
            font.setStrikeOut(recorded.strikeOut);
            font.setHintingPreference(recorded.hinting);
            m_fonts.push_back(font);
            const QRawFont face = QRawFont::fromFont(font);
            m_ascents.push_back(face.isValid() ? face.ascent() : recorded.ascent);
        }
    }
    return m_fonts.at(size_t(index));
}

void PagePlayer::begin(QPainter& painter) {
    m_painter = &painter;
    m_painter->save();
    m_batchColor = QColor();
}

void PagePlayer::play(const PageItem& item) {
    if (PageRecorder* recorder = PageRecorder::of(*m_painter)) {
        recorder->addItem(item, m_resources);
        return;
    }
    if (const auto* text = std::get_if<PageText>(&item)) {
        paintText(*text);
        return;
    }
    const PageShape& shape = std::get<PageShape>(item);
    const PageStyle& style = m_resources.styles.at(size_t(shape.style));
    if (shape.kind == PageShape::Kind::Rect && style.penStyle == Qt::NoPen && style.filled) {
        // A fill, as the renderer paints its underlines.
        m_painter->fillRect(QRectF(shape.first, QSizeF(shape.second.x(), shape.second.y())),
                            style.brush());
        return;
    }
    m_painter->setPen(style.pen());
    m_painter->setBrush(style.brush());
    if (shape.kind == PageShape::Kind::Rect)
        m_painter->drawRect(QRectF(shape.first, QSizeF(shape.second.x(), shape.second.y())));
    else
        m_painter->drawLine(shape.first, shape.second);
}

void PagePlayer::paintText(const PageText& text) {
    if (text.text.isEmpty())
        return;
    const QFont& font = fontOf(text.font);
    const PageFont& recorded = m_resources.fonts.at(size_t(text.font));
    const QColor color = QColor::fromRgba(m_resources.styles.at(size_t(text.style)).penColor);
    const ShapedTextCache::Shaped& shaped = m_texts.shaped(font, text.text);
    // The baseline stays where the recorded face put it.
    const double top = text.topLeft.y() + (recorded.ascent - m_ascents.at(size_t(text.font)));
    // The recorded width makes up for a local face a little wider or narrower. One far from the
    // text's own comes from a damaged file, whose glyphs the font engine cannot always scale.
    const double ratio = shaped.width > 0 && text.width > 0 ? text.width / shaped.width : 1.0;
    const double stretch = ratio >= 0.5 && ratio <= 2.0 ? ratio : 1.0;
    const QList<QGlyphRun>& runs =
        text.clip ? m_texts.cut(font, text.text, *text.clip / stretch) : shaped.runs;

    if (color != m_batchColor) {
        flushTexts();
        m_batchColor = color;
    }
    m_painter->setPen(color);
    if (recorded.underline && !runs.isEmpty() && !runs.first().isEmpty()) {
        const QRawFont face = runs.first().rawFont();
        const double width = std::min(shaped.width, text.clip.value_or(shaped.width) / stretch);
        m_painter->fillRect(QRectF(text.topLeft.x(), top + face.ascent() + face.underlinePosition(),
                                   width * stretch, std::max(1.0, face.lineThickness())),
                            color);
    }
    // A text cut to nothing leaves runs without glyphs, which Qt cannot draw.
    if (stretch == 1.0) {
        for (const QGlyphRun& run : runs) {
            if (!run.isEmpty())
                m_batch.add(run, QPointF(text.topLeft.x(), top));
        }
        return;
    }
    m_painter->save();
    m_painter->translate(text.topLeft.x(), top);
    m_painter->scale(stretch, 1);
    for (const QGlyphRun& run : runs) {
        if (!run.isEmpty())
            m_painter->drawGlyphRun(QPointF(0, 0), run);
    }
    m_painter->restore();
}

void PagePlayer::flushTexts() {
    if (!m_batchColor.isValid())
        return;
    m_painter->setPen(m_batchColor);
    m_batch.paint(*m_painter);
}

void PagePlayer::end() {
    flushTexts();
    m_painter->restore();
    m_painter = nullptr;
}

}  // namespace fw::report
