#pragma once

#include <optional>

#include "framework/forms/dialogs/RangeDialog.h"

class QLineEdit;

namespace fw::forms {

struct TimeRange {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    bool exclude = false;
};

// "Rango Horario": the range of a time column for the grid's filter. Accept is possible while
// both edits hold a time.
class TFrSelHoras : public RangeDialog {
    Q_OBJECT

public:
    explicit TFrSelHoras(QWidget* owner = nullptr);

    // A valid start time is shown as "hh:mm"; the end likewise, or as a copy of the start when
    // it is no time.
    void Prefill(const QString& startText, const QString& endText);
    // The times read and the exclude flag.
    TimeRange Range() const;

    QLineEdit* MEHoraInicial() const { return m_meHoraInicial; }
    QLineEdit* MEHoraFinal() const { return m_meHoraFinal; }

private:
    void updateAcceptState();

    QLineEdit* m_meHoraInicial;
    QLineEdit* m_meHoraFinal;
    TimeRange m_range;
};

// Asks for a time range; nullopt when cancelled.
std::optional<TimeRange> SelectTimeRange(const QString& startText, const QString& endText,
                                         QWidget* owner = nullptr);

}  // namespace fw::forms
