#pragma once

#include <QDate>

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QCheckBox;

namespace fw::controls {
class TCalendarEdit;
}

namespace fw::forms {

// "Rango de Fechas": the range of a date column for the grid's filter. Opens on today; the end
// follows every change of the start. Accept is possible while both dates are valid and the
// start is not after the end.
class TFrSelFechas : public TFrNewResizableFormBD {
    Q_OBJECT

public:
    explicit TFrSelFechas(QWidget* owner = nullptr);

    void SetStartText(const QString& text);
    // Shows the window application-modal, centred on the screen; true when closed with OK.
    bool ShowModal();

    QDate StartDate() const { return m_startDate; }
    QDate EndDate() const { return m_endDate; }
    bool Exclude() const;

    fw::controls::TCalendarEdit* CEDesde() const { return m_ceDesde; }
    fw::controls::TCalendarEdit* CEHasta() const { return m_ceHasta; }
    QCheckBox* CBExcluir() const { return m_cbExcluir; }

private:
    void startChanged(const QString& text);
    void updateAcceptState();
    void accept();

    fw::controls::TCalendarEdit* m_ceDesde;
    fw::controls::TCalendarEdit* m_ceHasta;
    QCheckBox* m_cbExcluir;
    QDate m_startDate;
    QDate m_endDate;
    bool m_accepted = false;
};

}  // namespace fw::forms
