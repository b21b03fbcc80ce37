#include "framework/forms/dialogs/TFrSelNumeros.h"

#include <QCheckBox>
#include <QFrame>

#include "framework/controls/TCEdit.h"
#include "framework/forms/dialogs/RangeDialogLayout.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ModalLoop.h"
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
    if (!fw::util::IsNumber(fw::util::RemoveThousands(edit.text())))
        return false;
    value = edit.Value();
    return true;
}

}  // namespace

TFrSelNumeros::TFrSelNumeros(QWidget* owner)
    : TFrNewResizableFormBD(u"FrSelNumeros"_s, ClientSize, owner),
      m_ceDesde(NumberEdit(PnGeneral(), u"CEDesde"_s)),
      m_ceHasta(NumberEdit(PnGeneral(), u"CEHasta"_s)),
      m_cbExcluir(RangeDialogLayout::PlaceExclude(PnGeneral(), 16, 61)) {
    RangeDialogLayout::MakeDialog(*this, u"Rango de Valores"_s, ClientSize);
    RangeDialogLayout::PlaceField(PnGeneral(), u"Label1"_s, u"Valor &Inicial"_s, 14, 13, 29,
                                  m_ceDesde, 88);
    RangeDialogLayout::PlaceField(PnGeneral(), u"Label2"_s, u"Valor &Final"_s, 124, 13, 29,
                                  m_ceHasta, 88);
    RangeDialogLayout::SetUpButtons(*this, [this] { accept(); });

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

bool TFrSelNumeros::ShowModal() {
    m_accepted = false;
    RunModal(*this, [this] { fw::forms::CenterWindow(this, nullptr); });
    return m_accepted;
}

double TFrSelNumeros::StartValue() const {
    return m_ceDesde->Value();
}

double TFrSelNumeros::EndValue() const {
    return m_ceHasta->Value();
}

bool TFrSelNumeros::Exclude() const {
    return m_cbExcluir->isChecked();
}

void TFrSelNumeros::startChanged() {
    double start = 0;
    if (!ReadValue(*m_ceDesde, start))
        start = 0;
    m_ceHasta->setValue(start);
    updateAcceptState();
}

void TFrSelNumeros::updateAcceptState() {
    double start = 0;
    double end = 0;
    const bool readable = ReadValue(*m_ceDesde, start) && ReadValue(*m_ceHasta, end);
    RangeDialogLayout::SetAcceptEnabled(*this, readable && end >= start);
}

void TFrSelNumeros::accept() {
    m_accepted = true;
    close();
}

}  // namespace fw::forms
