/*
 * Builds the editing window's layout in the constructor: 8-pixel margins on the top, left and
 * right of a work panel that takes all spare space, and a 41-pixel bottom row with a horizontal
 * button group at its right end. The group becomes the window's partner for menu commands, and its
 * cancel handler closes the window.
 */
#include "framework/forms/window/TFrNewResizableFormBD.h"

#include <QBoxLayout>
#include <QFrame>

#include "framework/controls/TGroupButtons.h"

using namespace Qt::StringLiterals;
using fw::controls::TGroupButtons;

namespace fw::forms {

namespace {

// Margin sets the top and side frames and also the side insets of the button row, so the row lines
// up with the work panel.
constexpr int Margin = 8;
constexpr int ButtonRowHeight = 41;

QFrame* NamedFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

}  // namespace

TFrNewResizableFormBD::TFrNewResizableFormBD(const QString& name, const QSize& designSize,
                                             QWidget* parent, PlacementMode mode)
    : TFrGenericForm(name, designSize, parent, mode),
      m_panel1(NamedFrame(this, u"Panel1"_s)),
      m_panel2(NamedFrame(this, u"Panel2"_s)),
      m_panel3(NamedFrame(this, u"Panel3"_s)),
      m_panel4(NamedFrame(this, u"Panel4"_s)),
      m_pnGeneral(NamedFrame(this, u"PnGeneral"_s)),
      m_group(new TGroupButtons(m_panel2)) {
    // The panel sizes are fixed here after construction rather than through helper functions.
    m_panel1->setFixedHeight(Margin);
    m_panel2->setFixedHeight(ButtonRowHeight);
    m_panel3->setFixedWidth(Margin);
    m_panel4->setFixedWidth(Margin);
    m_pnGeneral->setFrameStyle(QFrame::NoFrame);

    m_group->setObjectName(u"GBNewResizable"_s);
    m_group->Loaded();
    // Horizontal orientation, to fit the single bottom row.
    m_group->setOrientation(fw::controls::TSentido::tsHorizontal);
    // The lambda captures this. The group is a child widget of the window and is destroyed with
    // it.
    m_group->setHandler(fw::controls::TNavigateBtnText::nbtCancel, [this] { BtCerrarClick(); });
    setPartner(m_group);

    auto* row = new QHBoxLayout(m_panel2);
    // The 8-pixel right inset matches Panel4's 8-pixel width, so the group's right edge lines up
    // with the right edge of the work panel.
    row->setContentsMargins(Margin, 0, Margin, 0);
    // The stretch takes the free width and pushes the group to the right end of the row.
    row->addStretch();
    // The group is centred vertically in the 41-pixel row.
    row->addWidget(m_group, 0, Qt::AlignVCenter);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(m_panel3);
    // Only PnGeneral grows, both across and down the window.
    middle->addWidget(m_pnGeneral, 1);
    middle->addWidget(m_panel4);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_panel1);
    frame->addLayout(middle, 1);
    frame->addWidget(m_panel2);
}

void TFrNewResizableFormBD::BtCerrarClick() {
    close();
}

}  // namespace fw::forms
