/*
 * Static helpers that give a TFrNewResizableFormBD the range dialogs' fixed window, its Aceptar
 * and Cancelar buttons, labelled fields and the exclude box. Each widget goes exactly to its
 * designed coordinates, and the dialog is never regrown to fit its contents.
 */
#include "framework/forms/dialogs/RangeDialogLayout.h"

#include <QCheckBox>
#include <QLabel>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/window/TFrNewResizableFormBD.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::forms {

void RangeDialogLayout::MakeDialog(TFrNewResizableFormBD& dialog, const QString& caption,
                                   const QSize& clientSize) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(clientSize);
}

QLabel* RangeDialogLayout::PlaceField(QWidget* panel, const QString& name, const QString& caption,
                                      int left, int labelTop, int fieldTop, QWidget* field,
                                      int width) {
    // The label and the check box are parented to the panel, which deletes them.
    auto* label = new QLabel(caption, panel);
    label->setObjectName(name);
    label->move(left, labelTop);
    label->adjustSize();
    label->setBuddy(field);
    // Only the width is designed; the height comes from the field's own size hint.
    field->setGeometry(left, fieldTop, width, field->sizeHint().height());
    return label;
}

QCheckBox* RangeDialogLayout::PlaceExclude(QWidget* panel, int left, int top) {
    auto* box = new QCheckBox(u"&Excluir rango"_s, panel);
    box->setObjectName(u"CBExcluir"_s);
    box->move(left, top);
    box->adjustSize();
    return box;
}

// The dialog records no result itself: what Aceptar means is left to `accept`.
void RangeDialogLayout::SetUpButtons(TFrNewResizableFormBD& dialog,
                                     const std::function<void()>& accept) {
    fw::controls::TGroupButtons* buttons = dialog.GBNewResizable();
    buttons->releaseCloseEvent();
    buttons->setModal(true);
    buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    buttons->setHandler(TNavigateBtnText::nbtPost, accept);
}

void RangeDialogLayout::SetAcceptEnabled(TFrNewResizableFormBD& dialog, bool enabled) {
    dialog.GBNewResizable()->setForcedDisabled(TNavigateBtnText::nbtPost, !enabled);
}

}  // namespace fw::forms
