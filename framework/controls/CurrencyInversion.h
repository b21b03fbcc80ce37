#pragma once

#include <QString>
#include <optional>

namespace fw::controls {

// An amount box's text shown in the other currency (F3). The text before the inversion is
// kept, so that inverting back without an edit gives it back exactly, cents included.
class CurrencyInversion {
public:
    // Shows `text`, in the stored currency, converted; a text that is no amount stays as it is.
    // Answers the text to show.
    QString invert(const QString& text, bool storesEuros);
    // Back to the stored currency from the `shown` text: the kept text when `shown` is still
    // the converted one, else `shown` converted back; nothing for an edited text that is no
    // amount, which stays as it is.
    std::optional<QString> restore(const QString& shown, bool storesEuros) const;
    // Shows `amount`, in the stored currency, converted; answers the text to show.
    QString invertAmount(double amount, bool storesEuros);
    // The amount in the stored currency of the `shown` text.
    double storedValue(const QString& shown, bool storesEuros) const;

    // The amount as the box shows it in that currency.
    static QString formatted(double amount, bool pesetas);
    // An amount as typed or shown, thousands separators allowed; false for an empty text or one
    // that is no number.
    static bool read(const QString& text, double& amount);

private:
    QString m_before;
    QString m_converted;
};

}  // namespace fw::controls
