/*
 * Caches, per font and then per text, the glyph runs and width a text prints with, plus those runs
 * cut to the last width asked for. `lookUp` finds or adds the font's entry, then the text's. A new
 * text is placed one glyph per character from the font's raw face when that suffices, and is
 * otherwise shaped by `QTextLayout`. When a font already holds `MaxTexts` texts, its table is
 * emptied before the next insert. A returned reference should be held only until the next call.
 */
#include "framework/report/ShapedTextCache.h"

#include <QTextLayout>
#include <optional>

namespace fw::report {

namespace {

// Shaping by the text engine: font fallback, combining marks and the like.
ShapedTextCache::Shaped layOut(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // An invalid line counts as width 0.
    return {layout.glyphRuns(), line.isValid() ? line.naturalTextWidth() : 0};
}

// One glyph per character with the face's kerned advances, as the text engine gives for the
// Latin texts of a report, at a fraction of its cost. Nothing when the face lacks a character
// or the text needs more than that.
std::optional<ShapedTextCache::Shaped> placeGlyphs(const QRawFont& face, const QString& text) {
    if (!face.isValid())
        return std::nullopt;
    for (const QChar c : text) {
        // A surrogate pair, a combining mark or a control character breaks the
        // one-glyph-per-`QChar` rule, so such texts go to the text engine.
        if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    // Glyph index 0 is the face's missing glyph, so any 0 means the face lacks a character.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return std::nullopt;
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& advance : advances) {
        // Setting y to the ascent puts the baseline one ascent below the top, matching the layout
        // path's top-left origin. For example, advances 5 and 6 give x positions 0 and 5 and a
        // width of 11.
        positions << QPointF(x, face.ascent());
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return ShapedTextCache::Shaped{{run}, x};
}

QGlyphRun fitting(const QGlyphRun& run, double width) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
    QList<quint32> keptGlyphs;
    QList<QPointF> keptPositions;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // A glyph is dropped when its right edge (position plus unkerned advance) passes `width`.
        // With a width of 10, a glyph at x 5 with advance 6 ends at 11 and is dropped. Every glyph
        // is tested on its own rather than stopping at the first miss.
        if (positions[i].x() + advances.value(i).x() > width)
            continue;
        keptGlyphs << glyphs[i];
        keptPositions << positions[i];
    }
    QGlyphRun kept = run;
    kept.setGlyphIndexes(keptGlyphs);
    kept.setPositions(keptPositions);
    return kept;
}

}  // namespace

const QList<QGlyphRun>& ShapedTextCache::cut(const QFont& font, const QString& text, double width) {
    Shaped& entry = lookUp(font, text);
    // `cutWidth` starts at -1, so the first call always cuts. Later calls recut only when the
    // width differs exactly from the last one.
    if (entry.cutWidth != width) {
        entry.cutRuns.clear();
        for (const QGlyphRun& run : entry.runs)
            entry.cutRuns << fitting(run, width);
        entry.cutWidth = width;
    }
    return entry.cutRuns;
}

const ShapedTextCache::Shaped& ShapedTextCache::shaped(const QFont& font, const QString& text) {
    return lookUp(font, text);
}

ShapedTextCache::Shaped& ShapedTextCache::lookUp(const QFont& font, const QString& text) {
    // A linear search comparing fonts by `QFont` equality.
    auto fonts = std::find_if(m_fonts.begin(), m_fonts.end(),
                              [&font](const FontTexts& entry) { return entry.font == font; });
    if (fonts == m_fonts.end()) {
        // The raw face is made once per font and reused for all of its texts.
        m_fonts.push_back({font, QRawFont::fromFont(font), {}});
        fonts = std::prev(m_fonts.end());
    }
    QHash<QString, Shaped>& texts = fonts->texts;
    if (const auto found = texts.find(text); found != texts.end())
        return *found;
    // The whole table of this font is emptied at once, not one entry at a time.
    if (texts.size() >= MaxTexts)
        texts.clear();
    std::optional<Shaped> placed = placeGlyphs(fonts->face, text);
    return *texts.insert(text, placed ? std::move(*placed) : layOut(font, text));
}

}  // namespace fw::report
