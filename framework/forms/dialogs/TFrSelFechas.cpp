/*
 * Picks a date range with two calendar edits and parses both on every change into the dates that
 * StartDate and EndDate return. Setting the start to today during construction also fills the end
 * through startChanged, so both open on today.
 */
#include "framework/forms/dialogs/TFrSelFechas.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>

#include "framework/controls/TCalendarEdit.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using fw::controls::TCalendarEdit;

namespace fw::forms {

namespace {

const QSize ClientSize(241, 138);

TCalendarEdit* DateEdit(QWidget* panel, const QString& name) {
    auto* edit = new TCalendarEdit(panel);
    edit->setObjectName(name);
    return edit;
}

// The date the text names; an invalid date when it names none.
QDate ReadDate(const QString& text) {
    try {
        return fw::util::ParseDateText(text).date();
    } catch (const fw::ConversionError&) {
        // Only a ConversionError becomes an invalid date, which blocks accept; any other exception
        // leaves this function.
        return QDate();
    }
}

}  // namespace

TFrSelFechas::TFrSelFechas(QWidget* owner)
    : RangeDialog(u"FrSelFechas"_s, u"Rango de Fechas"_s, ClientSize, owner),
      m_ceDesde(DateEdit(PnGeneral(), u"CEDesde"_s)),
      m_ceHasta(DateEdit(PnGeneral(), u"CEHasta"_s)) {
    placeExclude(16, 59);
    placeField(u"Label1"_s, u"Fecha &Inicial"_s, 14, 13, 29, m_ceDesde, 93);
    placeField(u"Label2"_s, u"Fecha &Final"_s, 123, 13, 29, m_ceHasta, 93);

    // Connected before the start text is set, so setting it copies into the end and runs the
    // check.
    connect(m_ceDesde, &TCalendarEdit::textChanged, this, &TFrSelFechas::startChanged);
    connect(m_ceHasta, &TCalendarEdit::textChanged, this, &TFrSelFechas::updateAcceptState);
    m_ceDesde->setText(fw::util::FormatDate(QDateTime::currentDateTime()));
    updateAcceptState();
    m_ceHasta->setFocus();
}

void TFrSelFechas::SetStartText(const QString& text) {
    m_ceDesde->setText(text);
}

void TFrSelFechas::startChanged(const QString& text) {
    // Any change of the start overwrites an end already typed.
    m_ceHasta->setText(text);
    updateAcceptState();
}

void TFrSelFechas::updateAcceptState() {
    // Stored even when invalid, so StartDate and EndDate can return invalid dates while accept is
    // disabled.
    m_startDate = ReadDate(m_ceDesde->text());
    m_endDate = ReadDate(m_ceHasta->text());
    setAcceptEnabled(m_startDate.isValid() && m_endDate.isValid() && m_startDate <= m_endDate);
}

}  // namespace fw::forms
