#pragma once

#include "framework/forms/dialogs/RangeDialog.h"

namespace fw::controls {
class TCEdit;
}

namespace fw::forms {

// "Rango de Valores": the range of a number column for the grid's filter. Accept is possible
// while both values can be read and the end is not below the start.
class TFrSelNumeros : public RangeDialog {
    Q_OBJECT

public:
    explicit TFrSelNumeros(QWidget* owner = nullptr);

    // A column that holds no currency: both edits stop being euro amounts.
    void SetCurrency(bool currencyColumn);
    void SetDisplayFormat(const QString& format);
    // Both edits take whole numbers only.
    void SetWholeNumbers(bool on);
    // The end follows the start.
    void SetStartValue(double value);

    double StartValue() const;
    double EndValue() const;

    fw::controls::TCEdit* CEDesde() const { return m_ceDesde; }
    fw::controls::TCEdit* CEHasta() const { return m_ceHasta; }

private:
    void startChanged();
    void updateAcceptState();

    fw::controls::TCEdit* m_ceDesde;
    fw::controls::TCEdit* m_ceHasta;
};

}  // namespace fw::forms
