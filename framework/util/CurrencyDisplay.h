#pragma once

#include <QColor>
#include <QString>

namespace fw::util {

// How amounts are shown by a grid's currency columns and by amount boxes. The base-currency
// flag of the currency settings (E), the control's "amounts are in the other currency" switch
// (B) and its "show them converted" switch (I) decide: amounts are held in pesetas when E = B,
// and shown in pesetas when (E xor I) = B.
class CurrencyDisplay {
public:
    CurrencyDisplay(bool baseIsEuro, bool inversaBase, bool inversa);
    // With the base currency of the currency settings.
    CurrencyDisplay(bool inversaBase, bool inversa);

    bool storedInPesetas() const { return m_baseIsEuro == m_inversaBase; }
    bool shownInPesetas() const { return (m_baseIsEuro != m_inversa) == m_inversaBase; }
    // A symbol and a tint are shown only while either switch is on.
    bool marked() const { return m_inversa || m_inversaBase; }

    // The money format of amounts in pesetas (whole units) or in euros (two decimals).
    static const QString& moneyFormat(bool pesetas);

    // The text in the shown currency: converted when asked, in the money format of that
    // currency, with its symbol while marked. A text that is no number keeps its text.
    QString text(const QString& shown) const;
    // The shown currency's symbol while marked; empty otherwise.
    QString symbol() const;
    // The background while marked; invalid otherwise.
    QColor tint() const;

private:
    bool m_baseIsEuro;
    bool m_inversaBase;
    bool m_inversa;
};

}  // namespace fw::util
