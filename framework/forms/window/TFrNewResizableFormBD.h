#pragma once

#include "framework/forms/window/TFrGenericForm.h"

class QFrame;

namespace fw::forms {

// The editing window: margins on top, left and right of a work panel `PnGeneral`, and a bottom
// row `Panel2` with the horizontal button group `GBNewResizable` on its right.
class TFrNewResizableFormBD : public TFrGenericForm {
    Q_OBJECT

public:
    TFrNewResizableFormBD(const QString& name, const QSize& designSize, QWidget* parent = nullptr,
                          PlacementMode mode = PlacementMode::Centred);

    // Closes the window; the group's cancel button runs it.
    void BtCerrarClick();

    QFrame* Panel1() const { return m_panel1; }
    QFrame* Panel2() const { return m_panel2; }
    QFrame* Panel3() const { return m_panel3; }
    QFrame* Panel4() const { return m_panel4; }
    QFrame* PnGeneral() const { return m_pnGeneral; }
    fw::controls::TGroupButtons* GBNewResizable() const { return m_group; }

private:
    QFrame* m_panel1;
    QFrame* m_panel2;
    QFrame* m_panel3;
    QFrame* m_panel4;
    QFrame* m_pnGeneral;
    fw::controls::TGroupButtons* m_group;
};

}  // namespace fw::forms
