#pragma once

#include <QStringList>
#include <functional>

#include "framework/report/configure/TFrModalForm.h"

class QComboBox;

namespace fw::controls {
class TGroupButtons;
}

namespace fw::report {

// "Cargar Configuración": lists the layouts stored for a grid, loads the one chosen or deletes
// it.
class TFrCargarCfg : public TFrModalForm {
    Q_OBJECT

public:
    // Act on the layout of that number stored under that key; raise when they cannot.
    using LayoutStep = std::function<void(int number, const QString& key)>;

    TFrCargarCfg(const QString& key, LayoutStep load, LayoutStep remove, QWidget* parent = nullptr);

    QComboBox* CBInformes() const { return m_layouts; }
    fw::controls::TGroupButtons* GroupButtons1() const { return m_buttons; }
    // "key;number" of each entry of the list.
    const QStringList& ids() const { return m_ids; }

private:
    void updateButtons();
    // Runs the step on the selected layout; closes the window with `accepted` when it ran.
    void runOnSelected(const LayoutStep& step, bool accepted);

    LayoutStep m_load;
    LayoutStep m_remove;
    QStringList m_ids;
    QComboBox* m_layouts;
    fw::controls::TGroupButtons* m_buttons;
};

}  // namespace fw::report
