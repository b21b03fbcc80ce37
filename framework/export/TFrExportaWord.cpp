/*
 * Asks which Word table format an export uses, either through a modal window or without one. Ask
 * tries a message responder first, then takes the preselected format when no widgets can be shown,
 * and otherwise builds the window, runs it modally and reads the combo box. The combo box lists
 * TableFormatNames in their order, so its index is the format number. accept sets m_accepted
 * before closing, which is how ShowModal tells OK apart from any other way of closing.
 */
#include "framework/export/TFrExportaWord.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/messages/WindowPlacement.h"
#include "framework/forms/window/ModalLoop.h"
#include "framework/report/OfficeApplications.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::office {

namespace {

// The window and the responder's request share the caption and the prompt, so both put the same
// question.
const QString Caption = u"Exportación a Microsoft Word"_s;
const QString Prompt = u"Tipo de Tabla a generar"_s;

// The responder's answer: a format by its name, else the one offered first.
int formatNamed(const QString& name) {
    // The position in this list is the format number, the same index the combo box gives.
    const QStringList names = fw::report::OfficeApplications::TableFormatNames();
    for (int i = 0; i < names.size(); ++i) {
        // The answer is trimmed and compared without case, so " cuadrícula 1 " gives 16.
        if (names.at(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    // An empty or unknown answer falls back to the preselected format.
    return TFrExportaWord::PreselectedFormat;
}

}  // namespace

TFrExportaWord::TFrExportaWord(QWidget* parent)
    : TFrNewResizableFormBD(u"FrExportaWord"_s, QSize(330, 160), parent),
      m_comboBox1(new QComboBox(PnGeneral())) {
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* label = new QLabel(Prompt, PnGeneral());
    label->setObjectName(u"Label1"_s);
    label->setBuddy(m_comboBox1);
    m_comboBox1->setObjectName(u"ComboBox1"_s);
    // The items are added in the formats' order, so setCurrentIndex(16) preselects format 16.
    m_comboBox1->addItems(fw::report::OfficeApplications::TableFormatNames());
    m_comboBox1->setCurrentIndex(PreselectedFormat);
    auto* explanation = new QLabel(
        u"Seleccione el tipo de tabla de Microsoft Word con el que será exportada la información."_s,
        PnGeneral());
    explanation->setObjectName(u"Label2"_s);
    explanation->setWordWrap(true);

    auto* column = new QVBoxLayout(PnGeneral());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(m_comboBox1);
    column->addSpacing(6);
    column->addWidget(explanation);
    column->addStretch();

    fw::controls::TGroupButtons* buttons = GBNewResizable();
    buttons->releaseCloseEvent();
    buttons->setModal(true);
    buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    // Only Post gets a handler, and it accepts; closing any other way leaves m_accepted false.
    buttons->setHandler(TNavigateBtnText::nbtPost, [this] { accept(); });
    m_comboBox1->setFocus();
}

bool TFrExportaWord::Ask(int& format) {
    // A responder takes the user's place, so no window opens even when widgets are available.
    if (fw::forms::MessageResponder* responder = fw::forms::CurrentMessageResponder()) {
        fw::forms::MessageRequest request;
        request.kind = fw::forms::MessageRequest::Kind::Input;
        request.caption = Caption;
        request.prompt = Prompt;
        request.inputText =
            fw::report::OfficeApplications::TableFormatNames().at(PreselectedFormat);
        // The answer starts as the preselected name, so a responder that leaves it unchanged
        // yields 16.
        QString answer = request.inputText;
        // A declined input returns false and leaves `format` as it was.
        if (!responder->answerInput(request, answer))
            return false;
        format = formatNamed(answer);
        return true;
    }
    if (!fw::forms::WidgetsAvailable()) {
        format = PreselectedFormat;
        return true;
    }
    TFrExportaWord window;
    if (!window.ShowModal())
        return false;
    format = window.selectedFormat();
    return true;
}

bool TFrExportaWord::ShowModal() {
    // This is reset so that a window shown again does not report an earlier OK.
    m_accepted = false;
    fw::forms::RunModal(*this, [this] { fw::forms::CenterWindow(this, nullptr); });
    return m_accepted;
}

int TFrExportaWord::selectedFormat() const {
    // The combo box's index is the format number, because the items follow TableFormatNames.
    return m_comboBox1->currentIndex();
}

void TFrExportaWord::accept() {
    // The flag is set before closing, so it is already true when the modal loop in ShowModal
    // returns.
    m_accepted = true;
    close();
}

}  // namespace fw::office
