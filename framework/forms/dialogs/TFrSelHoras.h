#pragma once

#include <optional>

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QCheckBox;
class QLineEdit;

namespace fw::forms {

struct TimeRange {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    bool exclude = false;
};

// "Rango Horario": the range of a time column for the grid's filter. Accept is possible while
// both edits hold a time.
class TFrSelHoras : public TFrNewResizableFormBD {
    Q_OBJECT

public:
    explicit TFrSelHoras(QWidget* owner = nullptr);

    // A valid start time is shown as "hh:mm"; the end likewise, or as a copy of the start when
    // it is no time.
    void Prefill(const QString& startText, const QString& endText);
    // Shows the window application-modal, centred on the screen; true when closed with OK.
    bool ShowModal();
    // The times read and the exclude flag.
    TimeRange Range() const;

    QLineEdit* MEHoraInicial() const { return m_meHoraInicial; }
    QLineEdit* MEHoraFinal() const { return m_meHoraFinal; }
    QCheckBox* CBExcluir() const { return m_cbExcluir; }

private:
    void updateAcceptState();
    void accept();

    QLineEdit* m_meHoraInicial;
    QLineEdit* m_meHoraFinal;
    QCheckBox* m_cbExcluir;
    TimeRange m_range;
    bool m_accepted = false;
};

// Asks for a time range; nullopt when cancelled.
std::optional<TimeRange> SelectTimeRange(const QString& startText, const QString& endText,
                                         QWidget* owner = nullptr);

}  // namespace fw::forms
