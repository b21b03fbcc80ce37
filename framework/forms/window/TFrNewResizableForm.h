#pragma once

#include "framework/forms/window/TFrGenericForm.h"

class QFrame;

namespace fw::forms {

// The browsing window: margins around a work panel `PnGeneral` and, on the right, a button
// column `Panel5` with the vertical button group `GBNewResizable` at its bottom (in `Panel10`).
// The top of the button column is free for the window's own buttons.
class TFrNewResizableForm : public TFrGenericForm {
    Q_OBJECT

public:
    TFrNewResizableForm(const QString& name, const QSize& designSize, QWidget* parent = nullptr,
                        PlacementMode mode = PlacementMode::Centred);

    // Closes the window; the group's cancel button runs it.
    void BtCerrarClick();

    QFrame* Panel1() const { return m_panel1; }
    QFrame* Panel2() const { return m_panel2; }
    QFrame* Panel3() const { return m_panel3; }
    QFrame* Panel4() const { return m_panel4; }
    QFrame* Panel5() const { return m_panel5; }
    QFrame* Panel6() const { return m_panel6; }
    QFrame* Panel10() const { return m_panel10; }
    QFrame* PnGeneral() const { return m_pnGeneral; }
    fw::controls::TGroupButtons* GBNewResizable() const { return m_group; }

private:
    QFrame* m_panel1;
    QFrame* m_panel2;
    QFrame* m_panel3;
    QFrame* m_panel4;
    QFrame* m_panel5;
    QFrame* m_panel6;
    QFrame* m_panel10;
    QFrame* m_pnGeneral;
    fw::controls::TGroupButtons* m_group;
};

}  // namespace fw::forms
