/*
 * Converts an amount box's text between euros and pesetas. It keeps both the text before the
 * conversion and the converted text, so a round trip with no edit restores the original exactly.
 * invert() or invertAmount() must run first to set them; restore() and storedValue() compare the
 * shown text with the converted one.
 */
#include "framework/controls/CurrencyInversion.h"

#include "framework/util/CurrencyDisplay.h"
#include "framework/util/CurrencyHelpers.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

namespace fw::controls {

QString CurrencyInversion::invert(const QString& text, bool storesEuros) {
    m_before = text;
    double amount = 0;
    // A text that is no amount becomes both the kept and the converted text, so restore() hands it
    // back unchanged.
    if (!read(text, amount))
        m_converted = text;
    else
        m_converted = storesEuros ? formatted(fw::util::ToPesetas(amount), true)
                                  : formatted(fw::util::ToEuros(amount), false);
    return m_converted;
}

std::optional<QString> CurrencyInversion::restore(const QString& shown, bool storesEuros) const {
    // Only an exact text match counts: any edit, even one that keeps the value, is converted again
    // from the shown text.
    if (shown == m_converted)
        return m_before;
    double amount = 0;
    if (!read(shown, amount))
        return std::nullopt;
    return storesEuros ? formatted(fw::util::ToEuros(amount), false)
                       : formatted(fw::util::ToPesetas(amount), true);
}

QString CurrencyInversion::invertAmount(double amount, bool storesEuros) {
    m_before = formatted(amount, !storesEuros);
    m_converted = storesEuros ? formatted(fw::util::ToPesetas(amount), true)
                              : formatted(fw::util::ToEuros(amount), false);
    return m_converted;
}

double CurrencyInversion::storedValue(const QString& shown, bool storesEuros) const {
    // Unedited, the amount is exactly what it was before the inversion.
    if (shown == m_converted)
        return fw::util::StrToFloatZero(m_before);
    // The shown text is in the other currency, so it is converted back; with storesEuros a pesetas
    // amount becomes euros.
    const double amount = fw::util::StrToFloatZero(shown);
    return storesEuros ? fw::util::ToEuros(amount) : fw::util::ToPesetas(amount);
}

QString CurrencyInversion::formatted(double amount, bool pesetas) {
    return fw::util::FormatFloat(fw::util::CurrencyDisplay::moneyFormat(pesetas), amount);
}

// Thousands separators are removed only for the number check; the value itself is read from the
// original text.
bool CurrencyInversion::read(const QString& text, double& amount) {
    if (text.trimmed().isEmpty() || !fw::util::IsNumber(fw::util::RemoveThousands(text)))
        return false;
    amount = fw::util::StrToFloatZero(text);
    return true;
}

}  // namespace fw::controls
