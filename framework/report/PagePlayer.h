#pragma once

#include <QColor>
#include <QFont>
#include <vector>

#include "framework/report/GlyphBatch.h"
#include "framework/report/PageDescription.h"
#include "framework/report/ShapedTextCache.h"

class QPainter;

namespace fw::report {

// Paints recorded pages again through the renderer's own text machinery: each text is laid
// out in the font it was recorded with and drawn where it was, stretched to its recorded width
// when this machine's face is wider or narrower, so columns and cuts stay where they were.
// Texts go above the page's lines and boxes, as the renderer paints them. Painting on a
// PageRecorder hands the items over as they are.
class PagePlayer {
public:
    explicit PagePlayer(const PageResources& resources);

    // Call begin() once per page on a painter scaled to 96-dpi page pixels, then play() each
    // item in order, then end().
    void begin(QPainter& painter);
    void play(const PageItem& item);
    void end();

private:
    const QFont& fontOf(int index);
    void paintText(const PageText& text);
    void flushTexts();

    const PageResources& m_resources;
    std::vector<QFont> m_fonts;
    // The ascent of each font's face on this machine.
    std::vector<double> m_ascents;
    ShapedTextCache m_texts;
    GlyphBatch m_batch;
    QPainter* m_painter = nullptr;
    QColor m_batchColor;
};

}  // namespace fw::report
