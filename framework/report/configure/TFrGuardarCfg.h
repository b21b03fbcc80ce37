#pragma once

#include <functional>

#include "framework/report/configure/TFrModalForm.h"

class QLineEdit;

namespace fw::controls {
class TGroupButtons;
}

namespace fw::report {

// "Guardar Configuración": asks the description a layout is stored under and stores it.
class TFrGuardarCfg : public TFrModalForm {
    Q_OBJECT

public:
    // Stores the layout under the description given; raises when it cannot.
    using SaveLayout = std::function<void(const QString& description)>;

    TFrGuardarCfg(const QString& description, SaveLayout save, QWidget* parent = nullptr);

    QLineEdit* EdDescripcion() const { return m_description; }
    fw::controls::TGroupButtons* GBGuardarCfg() const { return m_buttons; }

private:
    void accept();

    SaveLayout m_save;
    QLineEdit* m_description;
    fw::controls::TGroupButtons* m_buttons;
};

}  // namespace fw::report
