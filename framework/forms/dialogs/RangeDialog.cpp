#include "framework/forms/dialogs/RangeDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ModalLoop.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::forms {

RangeDialog::RangeDialog(const QString& name, const QString& caption, const QSize& clientSize,
                         QWidget* owner)
    : TFrNewResizableFormBD(name, clientSize, owner) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
    fw::controls::TGroupButtons* buttons = GBNewResizable();
    buttons->releaseCloseEvent();
    buttons->setModal(true);
    buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    buttons->setHandler(TNavigateBtnText::nbtPost, [this] { accept(); });
}

bool RangeDialog::ShowModal() {
    m_accepted = false;
    RunModal(*this, [this] { fw::forms::CenterWindow(this, nullptr); });
    return m_accepted;
}

bool RangeDialog::Exclude() const {
    return m_cbExcluir->isChecked();
}

QLabel* RangeDialog::placeField(const QString& name, const QString& caption, int left, int labelTop,
                                int fieldTop, QWidget* field, int width) {
    auto* label = new QLabel(caption, PnGeneral());
    label->setObjectName(name);
    label->move(left, labelTop);
    label->adjustSize();
    label->setBuddy(field);
    field->setGeometry(left, fieldTop, width, field->sizeHint().height());
    return label;
}

void RangeDialog::placeExclude(int left, int top) {
    m_cbExcluir = new QCheckBox(u"&Excluir rango"_s, PnGeneral());
    m_cbExcluir->setObjectName(u"CBExcluir"_s);
    m_cbExcluir->move(left, top);
    m_cbExcluir->adjustSize();
}

void RangeDialog::setAcceptEnabled(bool enabled) {
    GBNewResizable()->setForcedDisabled(TNavigateBtnText::nbtPost, !enabled);
}

void RangeDialog::accept() {
    m_accepted = true;
    close();
}

}  // namespace fw::forms
