#pragma once

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QComboBox;

namespace fw::office {

// "Exportación a Microsoft Word": asks which of the Word table formats the rows are exported in.
class TFrExportaWord : public fw::forms::TFrNewResizableFormBD {
    Q_OBJECT

public:
    // The format offered first: "Cuadrícula 1".
    static constexpr int PreselectedFormat = 16;

    explicit TFrExportaWord(QWidget* parent = nullptr);

    // Asks for the format; true with `format` set when accepted. Without windows the format
    // offered first is taken; with a message responder in the user's place the question goes
    // to it as an input whose text is the format's name (a name not in the list keeps the
    // format offered first).
    static bool Ask(int& format);

    // Shows the window application-modal, centred on the screen, until it closes; true when it
    // closed with OK.
    bool ShowModal();
    int selectedFormat() const;

    QComboBox* ComboBox1() const { return m_comboBox1; }

protected:
private:
    void accept();

    QComboBox* m_comboBox1;
    bool m_accepted = false;
};

}  // namespace fw::office
