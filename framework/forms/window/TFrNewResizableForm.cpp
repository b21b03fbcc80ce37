/*
 * Builds the browsing window's layout once, in the constructor: fixed-size margin frames around a
 * work panel that takes all spare space, and a button column on the right with a vertical button
 * group at its bottom. The group is made the window's partner, so the base class hands menu
 * commands to it, and its cancel handler closes the window. The layouts nest from the inside out:
 * the group goes into Panel10, Panel10 goes under a stretch in Panel5, the panels form a row, and
 * the row sits between the top and bottom margins.
 */
#include "framework/forms/window/TFrNewResizableForm.h"

#include <QBoxLayout>
#include <QFrame>

#include "framework/controls/TGroupButtons.h"

using namespace Qt::StringLiterals;
using fw::controls::TGroupButtons;

namespace fw::forms {

namespace {

// Pixel sizes of the fixed frames. Changing one moves the work panel's edge by the same amount,
// because every frame but PnGeneral keeps its size.
constexpr int TopMargin = 13;
constexpr int BottomMargin = 12;
constexpr int LeftMargin = 12;
constexpr int RightMargin = 8;
constexpr int ButtonColumnWidth = 95;
constexpr int ButtonColumnGap = 8;
constexpr int GroupInset = 8;

// The object name lets the frame be found by name, for example with findChild.
QFrame* NamedFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

QFrame* FixedHeight(QWidget* parent, const QString& name, int height) {
    QFrame* frame = NamedFrame(parent, name);
    frame->setFixedHeight(height);
    return frame;
}

QFrame* FixedWidth(QWidget* parent, const QString& name, int width) {
    QFrame* frame = NamedFrame(parent, name);
    frame->setFixedWidth(width);
    return frame;
}

}  // namespace

// Members are built in declaration order. Panel10 needs Panel5 as its parent and the group needs
// Panel10, so that order must hold.
TFrNewResizableForm::TFrNewResizableForm(const QString& name, const QSize& designSize,
                                         QWidget* parent, PlacementMode mode)
    : TFrGenericForm(name, designSize, parent, mode),
      m_panel1(FixedHeight(this, u"Panel1"_s, TopMargin)),
      m_panel2(FixedHeight(this, u"Panel2"_s, BottomMargin)),
      m_panel3(FixedWidth(this, u"Panel3"_s, LeftMargin)),
      m_panel4(FixedWidth(this, u"Panel4"_s, RightMargin)),
      m_panel5(FixedWidth(this, u"Panel5"_s, ButtonColumnWidth)),
      m_panel6(FixedWidth(this, u"Panel6"_s, ButtonColumnGap)),
      m_panel10(NamedFrame(m_panel5, u"Panel10"_s)),
      m_pnGeneral(NamedFrame(this, u"PnGeneral"_s)),
      m_group(new TGroupButtons(m_panel10)) {
    // A raised bevel inside a lowered one: the etched edge of a sunken box.
    m_panel5->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The work panel draws no border of its own.
    m_pnGeneral->setFrameStyle(QFrame::NoFrame);

    m_group->setObjectName(u"GBNewResizable"_s);
    m_group->Loaded();
    m_group->setOrientation(fw::controls::TSentido::tsVertical);
    // The lambda captures this. The group is a child widget of the window and is destroyed with
    // it, so the handler never outlives the window.
    m_group->setHandler(fw::controls::TNavigateBtnText::nbtCancel, [this] { BtCerrarClick(); });
    // From here on the base class's NotifyPartner sends menu command codes to this group.
    setPartner(m_group);

    auto* groupLayout = new QVBoxLayout(m_panel10);
    groupLayout->setContentsMargins(GroupInset, GroupInset, GroupInset, GroupInset);
    // Inside Panel10 the group is held at the bottom left, 8 pixels from each edge.
    groupLayout->addWidget(m_group, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto* columnLayout = new QVBoxLayout(m_panel5);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free height above Panel10, which pushes the group to the bottom of the
    // column and leaves the top free.
    columnLayout->addStretch();
    columnLayout->addWidget(m_panel10);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(m_panel3);
    // Stretch factor 1 makes PnGeneral the only part of the row that grows. The other frames keep
    // their fixed widths: 12, 8, 95 and 8 pixels.
    middle->addWidget(m_pnGeneral, 1);
    middle->addWidget(m_panel6);
    middle->addWidget(m_panel5);
    middle->addWidget(m_panel4);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_panel1);
    // The middle row takes all extra height, while the top and bottom margins stay at 13 and 12
    // pixels.
    frame->addLayout(middle, 1);
    frame->addWidget(m_panel2);
}

void TFrNewResizableForm::BtCerrarClick() {
    close();
}

}  // namespace fw::forms
