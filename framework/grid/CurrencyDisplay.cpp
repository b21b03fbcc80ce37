/*
 * Turns a money amount as a grid shows it into display text, converting between pesetas and euros
 * when m_inversa is set, and gives the tint for marked columns. Formats, symbols and tints all
 * come from the global settings.
 */
#include "framework/grid/CurrencyDisplay.h"

#include "framework/util/CurrencyHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

namespace fw::grid {

CurrencyDisplay::CurrencyDisplay(bool baseIsEuro, bool inversaBase, bool inversa)
    : m_baseIsEuro(baseIsEuro), m_inversaBase(inversaBase), m_inversa(inversa) {}

// The base currency is taken from the global settings when the object is built.
CurrencyDisplay::CurrencyDisplay(bool inversaBase, bool inversa)
    : CurrencyDisplay(fw::util::GlobalMoneda().baseIsEuro, inversaBase, inversa) {}

QString CurrencyDisplay::text(const QString& shown) const {
    // Empty text stays empty and gets no symbol.
    if (shown.isEmpty())
        return shown;
    QString result = shown;
    // Thousands separators are removed first so that a formatted amount passes the number test.
    const QString plain = fw::util::RemoveThousands(shown);
    if (fw::util::IsNumber(plain)) {
        double amount = fw::util::StrToFloatZero(plain);
        // With m_inversa the amount is converted to the other currency: to euros when stored in
        // pesetas, otherwise to pesetas.
        if (m_inversa)
            amount = storedInPesetas() ? fw::util::ToEuros(amount) : fw::util::ToPesetas(amount);
        const fw::util::TGlobalFormat& formats = fw::util::GlobalFormat();
        // Pesetas are shown with the whole-money format, euros with the money format.
        result = fw::util::FormatFloat(
            shownInPesetas() ? formats.wholeMoneyFormat() : formats.moneyFormat(), amount);
    }
    // The symbol is appended even when the text is not a number.
    if (marked()) {
        const fw::util::TGlobalMoneda& moneda = fw::util::GlobalMoneda();
        result += shownInPesetas() ? moneda.pesetaSymbol : moneda.euroSymbol;
    }
    return result;
}

QColor CurrencyDisplay::tint() const {
    // An invalid colour when the column is not marked.
    if (!marked())
        return {};
    const fw::util::TGlobalMoneda& moneda = fw::util::GlobalMoneda();
    return shownInPesetas() ? moneda.pesetasTint : moneda.eurosTint;
}

}  // namespace fw::grid
