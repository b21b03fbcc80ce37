/*
 * Records how a modal window was closed: ShowModal clears the flag, runs the modal loop and
 * reports whether acceptModal set it before closing.
 */
#include "framework/report/configure/TFrModalForm.h"

#include "framework/forms/window/ModalLoop.h"

namespace fw::report {

bool TFrModalForm::ShowModal() {
    m_accepted = false;
    fw::forms::RunModal(*this);
    return m_accepted;
}

void TFrModalForm::acceptModal() {
    m_accepted = true;
    close();
}

void TFrModalForm::rejectModal() {
    m_accepted = false;
    close();
}

}  // namespace fw::report
