#pragma once

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QCheckBox;

namespace fw::controls {
class TCEdit;
}

namespace fw::forms {

// "Rango de Valores": the range of a number column for the grid's filter. Accept is possible
// while both values can be read and the end is not below the start.
class TFrSelNumeros : public TFrNewResizableFormBD {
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
    // Shows the window application-modal, centred on the screen; true when closed with OK.
    bool ShowModal();

    double StartValue() const;
    double EndValue() const;
    bool Exclude() const;

    fw::controls::TCEdit* CEDesde() const { return m_ceDesde; }
    fw::controls::TCEdit* CEHasta() const { return m_ceHasta; }
    QCheckBox* CBExcluir() const { return m_cbExcluir; }

private:
    void startChanged();
    void updateAcceptState();
    void accept();

    fw::controls::TCEdit* m_ceDesde;
    fw::controls::TCEdit* m_ceHasta;
    QCheckBox* m_cbExcluir;
    bool m_accepted = false;
};

}  // namespace fw::forms
