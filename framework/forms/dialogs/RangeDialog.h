#pragma once

#include <QSize>
#include <QString>

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QCheckBox;
class QLabel;

namespace fw::forms {

// What the three range dialogs share: a fixed dialog of its designed client size closed by
// Aceptar or Cancelar, labelled fields and the "&Excluir rango" box at the positions of their
// design within the work panel, and the modal run that tells how it was closed.
class RangeDialog : public TFrNewResizableFormBD {
    Q_OBJECT

public:
    // Shows the window application-modal, centred on the screen; true when closed with OK.
    bool ShowModal();
    bool Exclude() const;
    QCheckBox* CBExcluir() const { return m_cbExcluir; }

protected:
    RangeDialog(const QString& name, const QString& caption, const QSize& clientSize,
                QWidget* owner);

    // A label over its field; `field` is moved to (left, fieldTop) and given `width`.
    QLabel* placeField(const QString& name, const QString& caption, int left, int labelTop,
                       int fieldTop, QWidget* field, int width);
    // Made after the fields, so that it follows them in the tab order.
    void placeExclude(int left, int top);
    void setAcceptEnabled(bool enabled);

private:
    void accept();
    // Grows the dialog from its designed size to what its fields, labels and buttons need.
    void fitToContents();

    QSize m_designSize;
    // Right edges of the field placed last, as designed and as shown.
    int m_designedRight = 0;
    int m_shownRight = 0;
    QCheckBox* m_cbExcluir = nullptr;
    bool m_accepted = false;
};

}  // namespace fw::forms
