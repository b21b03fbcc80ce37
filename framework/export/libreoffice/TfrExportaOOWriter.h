#pragma once

#include <QStringList>

#include "framework/forms/window/TFrNewResizableForm.h"

class QComboBox;
class QLabel;

namespace fw::office {

// Asks which LibreOffice table auto-format the Writer export uses. Without windows (headless, or
// a message responder in place) the question goes to the responder as an input, or is answered
// with the first format.
class TfrExportaOOWriter : public fw::forms::TFrNewResizableForm {
    Q_OBJECT

public:
    explicit TfrExportaOOWriter(const QStringList& formats, QWidget* parent = nullptr);

    // Shows the window modally with the first format preselected; true on Aceptar.
    bool Execute();
    QString ChosenFormat() const;

    QComboBox* CBxFormatos() const { return m_cbxFormatos; }

protected:
private:
    bool answerWithoutWindow();
    void Aceptar();

    QStringList m_formats;
    QLabel* m_label;
    QComboBox* m_cbxFormatos;
    QLabel* m_explanation;
    bool m_accepted = false;
};

}  // namespace fw::office
