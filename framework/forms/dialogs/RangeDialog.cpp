/*
 * Base of the range dialogs. The constructor makes the fixed dialog window with Aceptar and
 * Cancelar. placeField lays labelled fields out left to right and placeExclude adds the exclude
 * box. Each placement regrows the dialog through fitToContents. placeField tracks the designed and
 * shown right edges of the last field, so a label wider than designed pushes later fields right.
 * ShowModal clears the accepted flag, runs the modal loop and reports whether Aceptar closed it.
 */
#include "framework/forms/dialogs/RangeDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <algorithm>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ModalLoop.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::forms {

RangeDialog::RangeDialog(const QString& name, const QString& caption, const QSize& clientSize,
                         QWidget* owner)
    : TFrNewResizableFormBD(name, clientSize, owner), m_designSize(clientSize) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
    fw::controls::TGroupButtons* buttons = GBNewResizable();
    buttons->releaseCloseEvent();
    buttons->setModal(true);
    buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    // Aceptar records acceptance and closes; any other way of closing leaves m_accepted false.
    buttons->setHandler(TNavigateBtnText::nbtPost, [this] { accept(); });
}

bool RangeDialog::ShowModal() {
    // Cleared so that showing the dialog again does not report an earlier acceptance.
    m_accepted = false;
    RunModal(*this, [this] { fw::forms::CenterWindow(this, nullptr); });
    return m_accepted;
}

// Valid only after placeExclude has created the box.
bool RangeDialog::Exclude() const {
    return m_cbExcluir->isChecked();
}

QLabel* RangeDialog::placeField(const QString& name, const QString& caption, int left, int labelTop,
                                int fieldTop, QWidget* field, int width) {
    auto* label = new QLabel(caption, PnGeneral());
    label->setObjectName(name);
    label->adjustSize();
    label->setBuddy(field);
    // A field keeps its designed place unless the label of the one before needs more room
    // than the design's font did; then it moves right, keeping the designed gap.
    const int gap = left - m_designedRight;
    // Example: a previous field designed to end at 100, then this one at left 120, so the gap is
    // 20. If the previous label made the shown right edge 130, this field goes to max(120, 150) =
    // 150. For the first field both edges are 0, so it stays at `left`.
    const int shown = std::max(left, m_shownRight + gap);
    label->move(shown, labelTop);
    field->setGeometry(shown, fieldTop, width, field->sizeHint().height());
    m_designedRight = left + width;
    // The shown right edge is the wider of the field and its label.
    m_shownRight = std::max(shown + width, shown + label->width());
    fitToContents();
    return label;
}

void RangeDialog::placeExclude(int left, int top) {
    m_cbExcluir = new QCheckBox(u"&Excluir rango"_s, PnGeneral());
    m_cbExcluir->setObjectName(u"CBExcluir"_s);
    m_cbExcluir->move(left, top);
    m_cbExcluir->adjustSize();
    fitToContents();
}

void RangeDialog::fitToContents() {
    // The designed size is the least; what the fonts of this system need is added.
    constexpr int Margin = 8;
    // Activated first so that the panel's geometry is current before it is measured.
    layout()->activate();
    const QRect used = PnGeneral()->childrenRect();
    // Window width minus panel width is the room outside the panel. Example: window 300, panel
    // 280, children ending at x = 299 gives 20 + 300 + 8 = 328.
    const int contentWidth = width() - PnGeneral()->width() + used.right() + 1 + Margin;
    const int buttonsWidth = GBNewResizable()->width() + 2 * Margin;
    const int contentHeight = height() - PnGeneral()->height() + used.bottom() + 1 + Margin;
    setFixedSize(std::max({m_designSize.width(), contentWidth, buttonsWidth}),
                 std::max(m_designSize.height(), contentHeight));
}

void RangeDialog::setAcceptEnabled(bool enabled) {
    GBNewResizable()->setForcedDisabled(TNavigateBtnText::nbtPost, !enabled);
}

void RangeDialog::accept() {
    m_accepted = true;
    close();
}

}  // namespace fw::forms
