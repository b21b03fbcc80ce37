#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <vector>

class QPainter;

namespace fw::report {

// The glyphs of a page gathered per font and painted as one run each. A PDF writes every text
// item with its own font and state set-up, so a page of a few hundred cells painted cell by cell
// costs many times what its glyphs cost.
class GlyphBatch {
public:
    // The run's glyphs placed at `origin`; decorations such as underlines are the caller's.
    void add(const QGlyphRun& run, const QPointF& origin);
    void paint(QPainter& painter);

private:
    struct FontGlyphs {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<FontGlyphs> m_fonts;
};

}  // namespace fw::report
