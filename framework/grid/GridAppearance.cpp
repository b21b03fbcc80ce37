/*
 * Reads, writes and applies a grid's font and the shared line spacing through user and machine
 * settings keys. Loading prefers the grid's own key, then the all-grids key, then a default font.
 * Applying puts the font into every column and title, sets the row height and then re-measures the
 * column widths. AssignGridFont chains choosing, storing and applying.
 */
#include "framework/grid/GridAppearance.h"

#include <QHeaderView>
#include <algorithm>

#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/grid/GridFontDialog.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

const QString kName = u"Name"_s;
const QString kCharSet = u"CharSet"_s;
const QString kColor = u"Color"_s;
const QString kSize = u"Size"_s;
const QString kStyle = u"Style"_s;
const QString kLineSpacing = u"Interlineado"_s;

// Font styles are kept as the set's number: bold 1, italic 2, underline 4, strike-out 8.
int styleNumber(const QFont& font) {
    // E.g. a bold italic font gives 1 | 2 = 3, which LoadGridFont splits back into the same bits.
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
           (font.strikeOut() ? 8 : 0);
}

// Colours are kept as one number with red in the low byte.
int colourNumber(const QColor& colour) {
    // E.g. red 255, green 128, blue 0 give 255 + 128 × 256 = 33023.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Surrounding spaces are allowed; any other non-integer raises ConversionError naming the value
// and the setting.
int storedNumber(const QString& text, const QString& name) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw fw::ConversionError(u"'%1' no es un valor entero válido (%2)."_s.arg(text, name));
    return number;
}

QString base() {
    return u"\\Software\\Delmaro\\"_s + fw::db::ProductName() + u"\\Settings\\GridFont\\"_s;
}

GridAppearance::FontChooser& chooser() {
    // One chooser is shared by every grid in the process.
    static GridAppearance::FontChooser installed;
    return installed;
}

}  // namespace

QString GridAppearance::fontKey(const QString& windowName, const QString& gridName) {
    return base() + windowName + QLatin1Char('_') + gridName;
}

QString GridAppearance::allGridsFontKey() {
    return base() + u"*_*"_s;
}

QString GridAppearance::lineSpacingKey() {
    return base() + kLineSpacing;
}

QString GridAppearance::ownKey() const {
    return fontKey(m_grid.layoutKey().window, m_grid.layoutKey().grid);
}

bool GridAppearance::hasStoredFont() const {
    QString name;
    fw::db::ReadUserOrMachineValue(ownKey(), kName, name);
    if (name.isEmpty())
        fw::db::ReadUserOrMachineValue(allGridsFontKey(), kName, name);
    return !name.isEmpty();
}

GridAppearance::StoredFont GridAppearance::LoadGridFont() const {
    StoredFont stored{QFont(u"MS Sans Serif"_s, 8), QColor(Qt::black)};
    stored.font.setStyleHint(QFont::SansSerif);
    // The first key that has a font name wins, and all other values come from that same key; an
    // absent colour, size or style keeps the default.
    for (const QString& key : {ownKey(), allGridsFontKey()}) {
        QString name;
        fw::db::ReadUserOrMachineValue(key, kName, name);
        if (name.isEmpty())
            continue;
        stored.font.setFamily(name);
        QString value;
        fw::db::ReadUserOrMachineValue(key, kColor, value);
        if (!value.isEmpty()) {
            const int colour = storedNumber(value, kColor);
            // Reverses colourNumber: 33023 gives red 255, green 128, blue 0.
            stored.colour = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
        fw::db::ReadUserOrMachineValue(key, kSize, value);
        if (!value.isEmpty())
            stored.font.setPointSize(storedNumber(value, kSize));
        fw::db::ReadUserOrMachineValue(key, kStyle, value);
        if (!value.isEmpty()) {
            const int style = storedNumber(value, kStyle);
            stored.font.setBold(style & 1);
            stored.font.setItalic(style & 2);
            stored.font.setUnderline(style & 4);
            stored.font.setStrikeOut(style & 8);
        }
        break;
    }
    return stored;
}

void GridAppearance::StoreGridFont(bool allGrids, const QFont& font, const QColor& colour) {
    const QString key = allGrids ? allGridsFontKey() : ownKey();
    fw::db::WriteUserValue(key, kName, font.family());
    // The character set of the store's other readers; fonts here carry no such thing.
    fw::db::WriteUserValue(key, kCharSet, u"1"_s);
    fw::db::WriteUserValue(key, kColor, QString::number(colourNumber(colour)));
    fw::db::WriteUserValue(key, kSize, QString::number(font.pointSize()));
    fw::db::WriteUserValue(key, kStyle, QString::number(styleNumber(font)));
}

void GridAppearance::DeleteGridFont(bool allGrids) {
    // Only the current user's key is deleted, so machine values under the same key are still found
    // by LoadGridFont.
    fw::util::Registry(fw::util::RootKey::CurrentUser)
        .deleteKey(allGrids ? allGridsFontKey() : ownKey());
}

void GridAppearance::ApplyGridFont() {
    const StoredFont stored = LoadGridFont();
    m_grid.setFont(stored.font);
    for (int i = 0; i < m_grid.columns().size(); ++i) {
        TGridColumn column = m_grid.column(i);
        // Each column keeps its own bold cells and titles; the stored font can add bold but never
        // remove it.
        const bool bold = column.font.bold();
        const bool boldTitle = column.titleFont.bold();
        column.font = stored.font;
        column.font.setBold(bold || stored.font.bold());
        column.fontColor = stored.colour;
        column.titleFont = stored.font;
        // Titles are two points larger, e.g. 10 for an 8-point font, and take their colour from
        // the global report settings.
        column.titleFont.setPointSize(stored.font.pointSize() + 2);
        column.titleFont.setBold(boldTitle || stored.font.bold());
        column.titleFontColor = fw::util::GlobalInformes().titleFont;
        m_grid.setColumn(i, column);
    }
    ApplyLineSpacing(StoredLineSpacing());
    // Default widths are re-measured before adjusting, because they depend on the font just set.
    m_grid.remeasureDefaultWidths();
    m_grid.AdjustColumnWidths();
}

int GridAppearance::StoredLineSpacing() {
    QString value;
    fw::db::ReadUserOrMachineValue(lineSpacingKey(), kLineSpacing, value);
    if (value.isEmpty())
        return Medium;
    bool ok = false;
    const int mode = value.toInt(&ok);
    // A stored value that is not a number gives -1, which ApplyLineSpacing ignores.
    return ok ? mode : -1;
}

void GridAppearance::StoreLineSpacing(int mode) {
    fw::db::WriteUserValue(lineSpacingKey(), kLineSpacing, QString::number(mode));
}

void GridAppearance::ApplyLineSpacing(int mode) {
    static const int extra[] = {6, 10, 20};
    if (mode < Compact || mode > Spaced)
        return;
    // The size of the font actually resolved is used; e.g. 8 points in Medium mode gives rows 18
    // high.
    const int height = QFontInfo(m_grid.font()).pointSize() + extra[mode];
    // The style's own minimum would keep compact rows from being compact.
    QHeaderView* rows = m_grid.verticalHeader();
    // The minimum is only ever lowered, never raised.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}

void GridAppearance::SetFontChooser(FontChooser chooser) {
    ::fw::grid::chooser() = std::move(chooser);
}

std::optional<GridAppearance::StoredFont> GridAppearance::ChooseFont(const StoredFont& current) {
    // An installed chooser replaces the dialog entirely.
    if (::fw::grid::chooser())
        return ::fw::grid::chooser()(current);
    GridFontDialog dialog(current.font, current.colour);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return StoredFont{dialog.selectedFont(), dialog.selectedColour()};
}

GridAppearance::StoredFont GridAppearance::currentFont() const {
    const QList<TGridColumn>& columns = m_grid.columns();
    // The colour is taken from the first column, and is black when the grid has no columns.
    return {m_grid.font(), columns.isEmpty() ? QColor(Qt::black) : columns.first().fontColor};
}

void GridAppearance::AssignGridFont(bool allGrids) {
    if (const std::optional<StoredFont> chosen = ChooseFont(currentFont())) {
        StoreGridFont(allGrids, chosen->font, chosen->colour);
        ApplyGridFont();
    }
}

}  // namespace fw::grid
