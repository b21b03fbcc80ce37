#include "framework/forms/dialogs/TFrSelFechas.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>

#include "framework/controls/TCalendarEdit.h"
#include "framework/forms/dialogs/RangeDialogLayout.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ModalLoop.h"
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
        return QDate();
    }
}

}  // namespace

TFrSelFechas::TFrSelFechas(QWidget* owner)
    : TFrNewResizableFormBD(u"FrSelFechas"_s, ClientSize, owner),
      m_ceDesde(DateEdit(PnGeneral(), u"CEDesde"_s)),
      m_ceHasta(DateEdit(PnGeneral(), u"CEHasta"_s)),
      m_cbExcluir(RangeDialogLayout::PlaceExclude(PnGeneral(), 16, 59)) {
    RangeDialogLayout::MakeDialog(*this, u"Rango de Fechas"_s, ClientSize);
    RangeDialogLayout::PlaceField(PnGeneral(), u"Label1"_s, u"Fecha &Inicial"_s, 14, 13, 29,
                                  m_ceDesde, 93);
    RangeDialogLayout::PlaceField(PnGeneral(), u"Label2"_s, u"Fecha &Final"_s, 123, 13, 29,
                                  m_ceHasta, 93);
    RangeDialogLayout::SetUpButtons(*this, [this] { accept(); });

    connect(m_ceDesde, &TCalendarEdit::textChanged, this, &TFrSelFechas::startChanged);
    connect(m_ceHasta, &TCalendarEdit::textChanged, this, &TFrSelFechas::updateAcceptState);
    m_ceDesde->setText(fw::util::FormatDate(QDateTime::currentDateTime()));
    updateAcceptState();
    m_ceHasta->setFocus();
}

void TFrSelFechas::SetStartText(const QString& text) {
    m_ceDesde->setText(text);
}

bool TFrSelFechas::ShowModal() {
    m_accepted = false;
    RunModal(*this, [this] { fw::forms::CenterWindow(this, nullptr); });
    return m_accepted;
}

bool TFrSelFechas::Exclude() const {
    return m_cbExcluir->isChecked();
}

void TFrSelFechas::startChanged(const QString& text) {
    m_ceHasta->setText(text);
    updateAcceptState();
}

void TFrSelFechas::updateAcceptState() {
    m_startDate = ReadDate(m_ceDesde->text());
    m_endDate = ReadDate(m_ceHasta->text());
    RangeDialogLayout::SetAcceptEnabled(
        *this, m_startDate.isValid() && m_endDate.isValid() && m_startDate <= m_endDate);
}

void TFrSelFechas::accept() {
    m_accepted = true;
    close();
}

}  // namespace fw::forms
