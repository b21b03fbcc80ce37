#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

namespace fw::grid {

class TOrderDBGrid;

// The user's choice of font for one grid or for every grid, and the line spacing of every grid,
// kept in the user's settings store.
class GridAppearance {
public:
    enum LineSpacing { Compact = 0, Medium = 1, Spaced = 2 };

    struct StoredFont {
        QFont font;
        QColor colour;
    };

    explicit GridAppearance(TOrderDBGrid& grid) : m_grid(grid) {}

    // "\Software\Delmaro\" + product + "\Settings\GridFont\" + window + "_" + grid.
    static QString fontKey(const QString& windowName, const QString& gridName);
    static QString allGridsFontKey();
    static QString lineSpacingKey();

    // The grid's own font, else the one for all grids, else MS Sans Serif 8 black. Raises
    // ConversionError when a stored number is not one.
    StoredFont LoadGridFont() const;
    bool hasStoredFont() const;
    void StoreGridFont(bool allGrids, const QFont& font, const QColor& colour);
    void DeleteGridFont(bool allGrids);
    // The loaded font into the cells, the same two points larger into the titles, then the
    // line spacing.
    void ApplyGridFont();

    // The stored mode; Medium when none is stored. Read from the store again on each call.
    static int StoredLineSpacing();
    static void StoreLineSpacing(int mode);
    // Row height: the font size + 6, 10 or 20; another stored value leaves it as it is.
    void ApplyLineSpacing(int mode);

    // The grid's font and text colour as they are now, which the font dialog starts from.
    StoredFont currentFont() const;
    // Asks the user for a font, starting from the grid's own; then stores it for this grid or
    // for all grids and applies it. Nothing changes when the user cancels.
    void AssignGridFont(bool allGrids);

    // Asks the user for a font and its colour; none when cancelled. The font dialog unless
    // replaced.
    using FontChooser = std::function<std::optional<StoredFont>(const StoredFont& current)>;
    static void SetFontChooser(FontChooser chooser);
    static std::optional<StoredFont> ChooseFont(const StoredFont& current);

private:
    QString ownKey() const;

    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
