/*
 * Asks for a numeric range with two TCEdit fields that default to decimal euro amounts shown with
 * two decimals; the public setters change both edits alike. Each change of the start copies its
 * value into the end, using 0 when the start is unreadable, and each change of either edit decides
 * whether accept is enabled.
 */
#include "framework/forms/dialogs/TFrSelNumeros.h"

#include <QCheckBox>
#include <QFrame>

#include "framework/controls/TCEdit.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;
using fw::controls::TCEdit;
using fw::controls::TCharType;

namespace fw::forms {

namespace {

const QSize ClientSize(239, 143);

TCEdit* NumberEdit(QWidget* panel, const QString& name) {
    auto* edit = new TCEdit(panel);
    edit->setObjectName(name);
    edit->setCharType(TCharType::ctFloat);
    edit->SetInEuros(true);
    edit->SetDisplayFormat(u"#,###,##0.00"_s);
    return edit;
}

// A number, thousands separators allowed; false for a text that is none.
bool ReadValue(const TCEdit& edit, double& value) {
    // Thousands separators are stripped only for this check; the value itself comes from the
    // edit's Value.
    if (!fw::util::IsNumber(fw::util::RemoveThousands(edit.text())))
        return false;
    value = edit.Value();
    return true;
}

}  // namespace

TFrSelNumeros::TFrSelNumeros(QWidget* owner)
    : RangeDialog(u"FrSelNumeros"_s, u"Rango de Valores"_s, ClientSize, owner),
      m_ceDesde(NumberEdit(PnGeneral(), u"CEDesde"_s)),
      m_ceHasta(NumberEdit(PnGeneral(), u"CEHasta"_s)) {
    placeExclude(16, 61);
    placeField(u"Label1"_s, u"Valor &Inicial"_s, 14, 13, 29, m_ceDesde, 88);
    placeField(u"Label2"_s, u"Valor &Final"_s, 124, 13, 29, m_ceHasta, 88);

    // The slot takes no arguments, so the signal's text is dropped.
    connect(m_ceDesde, &QLineEdit::textChanged, this, &TFrSelNumeros::startChanged);
    connect(m_ceHasta, &QLineEdit::textChanged, this, &TFrSelNumeros::updateAcceptState);
    updateAcceptState();
    m_ceHasta->setFocus();
}

void TFrSelNumeros::SetCurrency(bool currencyColumn) {
    m_ceDesde->SetInEuros(currencyColumn);
    m_ceHasta->SetInEuros(currencyColumn);
}

void TFrSelNumeros::SetDisplayFormat(const QString& format) {
    m_ceDesde->SetDisplayFormat(format);
    m_ceHasta->SetDisplayFormat(format);
}

void TFrSelNumeros::SetWholeNumbers(bool on) {
    const TCharType type = on ? TCharType::ctInteger : TCharType::ctFloat;
    m_ceDesde->setCharType(type);
    m_ceHasta->setCharType(type);
}

void TFrSelNumeros::SetStartValue(double value) {
    m_ceDesde->setValue(value);
}

double TFrSelNumeros::StartValue() const {
    return m_ceDesde->Value();
}

double TFrSelNumeros::EndValue() const {
    return m_ceHasta->Value();
}

void TFrSelNumeros::startChanged() {
    double start = 0;
    if (!ReadValue(*m_ceDesde, start))
        start = 0;
    // A start that cannot be read, such as an empty edit, sets the end to 0.
    m_ceHasta->setValue(start);
    updateAcceptState();
}

void TFrSelNumeros::updateAcceptState() {
    double start = 0;
    double end = 0;
    const bool readable = ReadValue(*m_ceDesde, start) && ReadValue(*m_ceHasta, end);
    // Equal values pass: start 10 and end 10 enable accept, while end 9.99 does not.
    setAcceptEnabled(readable && end >= start);
}

}  // namespace fw::forms
