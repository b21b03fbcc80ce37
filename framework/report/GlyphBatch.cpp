/*
 * Gathers glyph runs by font with add() and draws each font's glyphs as one run with paint(),
 * which empties the batch so the next page starts fresh.
 */
#include "framework/report/GlyphBatch.h"

#include <QPainter>
#include <algorithm>

namespace fw::report {

void GlyphBatch::add(const QGlyphRun& run, const QPointF& origin) {
    const QRawFont font = run.rawFont();
    auto entry = std::find_if(m_fonts.begin(), m_fonts.end(),
                              [&font](const FontGlyphs& glyphs) { return glyphs.font == font; });
    if (entry == m_fonts.end()) {
        m_fonts.push_back({font, {}, {}});
        entry = std::prev(m_fonts.end());
    }
    entry->glyphs += run.glyphIndexes();
    // Positions are stored already moved by the run's origin, so the merged run is drawn at (0,
    // 0).
    for (const QPointF& position : run.positions())
        entry->positions << position + origin;
}

void GlyphBatch::paint(QPainter& painter) {
    for (FontGlyphs& glyphs : m_fonts) {
        if (glyphs.glyphs.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(glyphs.font);
        run.setGlyphIndexes(glyphs.glyphs);
        run.setPositions(glyphs.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    m_fonts.clear();
}

}  // namespace fw::report
