#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <vector>

namespace fw::report {

// Texts laid out once per font and then drawn as glyphs. A report prints the same few texts
// over and over (years, units, makers), and laying out each again is most of a PDF's cost.
class ShapedTextCache {
public:
    struct Shaped {
        // Glyph positions are relative to the text's top-left corner.
        QList<QGlyphRun> runs;
        double width = 0;
        // The glyphs that fit whole in the last width asked for.
        QList<QGlyphRun> cutRuns{};
        double cutWidth = -1;
    };

    const Shaped& shaped(const QFont& font, const QString& text);
    // The text's glyphs that end within `width`, for a text wider than its label.
    const QList<QGlyphRun>& cut(const QFont& font, const QString& text, double width);

private:
    Shaped& lookUp(const QFont& font, const QString& text);

    // Enough for every repeated text of a long report; unique texts beyond it start afresh.
    static constexpr qsizetype MaxTexts = 50000;

    struct FontTexts {
        QFont font;
        // The font's face as the renderer will use it, for the plain texts that need no
        // shaping beyond one glyph per character.
        QRawFont face;
        QHash<QString, Shaped> texts;
    };
    std::vector<FontTexts> m_fonts;
};

}  // namespace fw::report
