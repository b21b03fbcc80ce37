/*
 * Runs the modal dialog that picks the table auto-format for the Writer export from the format
 * names it is given. The constructor fills the combo box with the first name preselected and wires
 * the Post button to Aceptar, which records acceptance and closes the window. Execute either runs
 * the window modally or, when a message responder is installed or no widgets can be shown, answers
 * through answerWithoutWindow. ChosenFormat reads the combo box's current text in both paths.
 */
#include "framework/export/libreoffice/TfrExportaOOWriter.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/window/ModalLoop.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::office {

namespace {

const QString Caption = u"Exportación a OpenOffice Writer"_s;
const QString Prompt = u"Tipo de Tabla a generar"_s;

}  // namespace

TfrExportaOOWriter::TfrExportaOOWriter(const QStringList& formats, QWidget* parent)
    : TFrNewResizableForm(u"frExportaOOWriter"_s, QSize(380, 150), parent),
      m_formats(formats),
      m_label(new QLabel(Prompt, PnGeneral())),
      m_cbxFormatos(new QComboBox(PnGeneral())),
      m_explanation(new QLabel(
          u"Seleccione el tipo de tabla de OpenOffice Writer con el que será exportada la información."_s,
          PnGeneral())) {
    setWindowTitle(Caption);
    m_label->setBuddy(m_cbxFormatos);
    m_cbxFormatos->setObjectName(u"CBxFormatos"_s);
    m_cbxFormatos->addItems(formats);
    // With no formats nothing is selected, so ChosenFormat then returns an empty string.
    m_cbxFormatos->setCurrentIndex(formats.isEmpty() ? -1 : 0);
    m_explanation->setWordWrap(true);

    auto* layout = new QVBoxLayout(PnGeneral());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_cbxFormatos);
    layout->addWidget(m_explanation);
    layout->addStretch();

    GBNewResizable()->setModal(true);
    GBNewResizable()->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    GBNewResizable()->setHandler(TNavigateBtnText::nbtPost, [this] { Aceptar(); });
}

bool TfrExportaOOWriter::Execute() {
    // Reset on each call so that an earlier Aceptar is not reported again after a later Cancel or
    // closing of the window.
    m_accepted = false;
    // A responder takes precedence even when widgets are available, so scripted runs never open
    // the window.
    if (fw::forms::CurrentMessageResponder() != nullptr || !fw::forms::WidgetsAvailable())
        return answerWithoutWindow();
    fw::forms::RunModal(*this);
    return m_accepted;
}

QString TfrExportaOOWriter::ChosenFormat() const {
    return m_cbxFormatos->currentText();
}

bool TfrExportaOOWriter::answerWithoutWindow() {
    fw::forms::MessageResponder* responder = fw::forms::CurrentMessageResponder();
    // Reached only without widgets: the preselected format is accepted without asking, empty when
    // the list is empty.
    if (responder == nullptr) {
        m_accepted = true;
        return true;
    }
    fw::forms::MessageRequest request;
    request.kind = fw::forms::MessageRequest::Kind::Input;
    request.caption = Caption;
    request.prompt = Prompt;
    request.inputText = ChosenFormat();
    QString answer;
    // A refused input counts as Cancel and leaves m_accepted false.
    if (!responder->answerInput(request, answer))
        return false;
    // Only a listed format can be chosen in the list; any other answer keeps the preselected one.
    if (m_formats.contains(answer))
        m_cbxFormatos->setCurrentText(answer);
    m_accepted = true;
    return true;
}

void TfrExportaOOWriter::Aceptar() {
    m_accepted = true;
    close();
}

}  // namespace fw::office
