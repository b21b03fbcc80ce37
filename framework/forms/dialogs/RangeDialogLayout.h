#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QWidget;

namespace fw::forms {

class TFrNewResizableFormBD;

// What the three range dialogs share: their window kind, their labelled fields and the
// "&Excluir rango" box, placed at the positions of their design within the work panel.
class RangeDialogLayout {
public:
    // A fixed dialog border of the designed client size, not resizable.
    static void MakeDialog(TFrNewResizableFormBD& dialog, const QString& caption,
                           const QSize& clientSize);
    // A label over its field; `field` is moved to (left, fieldTop) and given `width`.
    static QLabel* PlaceField(QWidget* panel, const QString& name, const QString& caption, int left,
                              int labelTop, int fieldTop, QWidget* field, int width);
    static QCheckBox* PlaceExclude(QWidget* panel, int left, int top);
    // Aceptar runs `accept`, Cancelar closes.
    static void SetUpButtons(TFrNewResizableFormBD& dialog, const std::function<void()>& accept);
    // Aceptar enabled or not.
    static void SetAcceptEnabled(TFrNewResizableFormBD& dialog, bool enabled);
};

}  // namespace fw::forms
