/*
 * Turns an amount's text into what a currency column shows. Thousands separators are removed; a
 * number is converted between pesetas and euros when the display is inverted, then formatted in
 * the shown currency's money format. The symbol is added while marked. Symbols and tints come from
 * the global currency settings.
 */
#include "framework/util/CurrencyDisplay.h"

#include "framework/util/CurrencyHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

namespace fw::util {

CurrencyDisplay::CurrencyDisplay(bool baseIsEuro, bool inversaBase, bool inversa)
    : m_baseIsEuro(baseIsEuro), m_inversaBase(inversaBase), m_inversa(inversa) {}

CurrencyDisplay::CurrencyDisplay(bool inversaBase, bool inversa)
    : CurrencyDisplay(GlobalMoneda().baseIsEuro, inversaBase, inversa) {}

const QString& CurrencyDisplay::moneyFormat(bool pesetas) {
    const TGlobalFormat& formats = GlobalFormat();
    return pesetas ? formats.wholeMoneyFormat() : formats.moneyFormat();
}

// With baseIsEuro on, inversaBase off and inversa on, amounts are stored in euros but shown in
// pesetas: the amount goes through ToPesetas, is formatted in whole units and gets the peseta
// symbol.
QString CurrencyDisplay::text(const QString& shown) const {
    if (shown.isEmpty())
        return shown;
    QString result = shown;
    const QString plain = RemoveThousands(shown);
    if (IsNumber(plain)) {
        double amount = StrToFloatZero(plain);
        if (m_inversa)
            amount = storedInPesetas() ? ToEuros(amount) : ToPesetas(amount);
        result = FormatFloat(moneyFormat(shownInPesetas()), amount);
    }
    // A text that is no number comes back unchanged, but still gets the symbol while marked.
    return result + symbol();
}

QString CurrencyDisplay::symbol() const {
    if (!marked())
        return {};
    const TGlobalMoneda& moneda = GlobalMoneda();
    return shownInPesetas() ? moneda.pesetaSymbol : moneda.euroSymbol;
}

QColor CurrencyDisplay::tint() const {
    if (!marked())
        return {};
    const TGlobalMoneda& moneda = GlobalMoneda();
    return shownInPesetas() ? moneda.pesetasTint : moneda.eurosTint;
}

}  // namespace fw::util
