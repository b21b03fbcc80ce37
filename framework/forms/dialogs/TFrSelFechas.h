#pragma once

#include <QDate>

#include "framework/forms/dialogs/RangeDialog.h"

namespace fw::controls {
class TCalendarEdit;
}

namespace fw::forms {

// "Rango de Fechas": the range of a date column for the grid's filter. Opens on today; the end
// follows every change of the start. Accept is possible while both dates are valid and the
// start is not after the end.
class TFrSelFechas : public RangeDialog {
    Q_OBJECT

public:
    explicit TFrSelFechas(QWidget* owner = nullptr);

    void SetStartText(const QString& text);

    QDate StartDate() const { return m_startDate; }
    QDate EndDate() const { return m_endDate; }

    fw::controls::TCalendarEdit* CEDesde() const { return m_ceDesde; }
    fw::controls::TCalendarEdit* CEHasta() const { return m_ceHasta; }

private:
    void startChanged(const QString& text);
    void updateAcceptState();

    fw::controls::TCalendarEdit* m_ceDesde;
    fw::controls::TCalendarEdit* m_ceHasta;
    QDate m_startDate;
    QDate m_endDate;
};

}  // namespace fw::forms
