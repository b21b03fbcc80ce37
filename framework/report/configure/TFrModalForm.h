#pragma once

#include "framework/forms/window/TFrGenericForm.h"

namespace fw::report {

// A window of the window base shown modally: ShowModal returns once the window closes and
// answers whether it was closed with OK.
class TFrModalForm : public fw::forms::TFrGenericForm {
    Q_OBJECT

public:
    using TFrGenericForm::TFrGenericForm;

    // Shows the window application-modal and waits for it to close; true when it closed through
    // acceptModal.
    bool ShowModal();

protected:
    void acceptModal();
    void rejectModal();

private:
    bool m_accepted = false;
};

}  // namespace fw::report
