/*
 * Builds a fixed-size dialog with a prompt label, a line edit prefilled with the caller's text and
 * a button group limited to its post and cancel buttons, and keeps post disabled while the edit is
 * empty. InputText hands the request to the current message responder when one is installed and
 * returns its answer; otherwise it returns false where no widgets are available, and else runs the
 * dialog modally, copying the typed text back only on acceptance.
 */
#include "framework/forms/dialogs/TFrMsgInputBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/messages/WindowPlacement.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

using fw::controls::TGroupButtons;
using fw::controls::TNavigateBtnText;

namespace {

constexpr int Margin = 8;

}  // namespace

TFrMsgInputBox::TFrMsgInputBox(const QString& caption, const QString& prompt, const QString& text,
                               QWidget* parent)
    : QDialog(parent),
      m_lbText(new QLabel(prompt, this)),
      m_edText(new QLineEdit(text, this)),
      m_buttons(new TGroupButtons(this)) {
    setObjectName(u"FrMsgInputBox"_s);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The label at (16, 16) and the edit at (16, 32) are placed by hand inside this fixed 368 by
    // 127 client, so a new size means rechecking those coordinates too.
    setFixedSize(368, 127);

    m_lbText->setObjectName(u"LbText"_s);
    m_lbText->setGeometry(16, 16, 305, m_lbText->sizeHint().height());
    m_edText->setObjectName(u"EdText"_s);
    m_edText->setGeometry(16, 32, 321, m_edText->sizeHint().height());

    // The group gives the dialog its result: Aceptar accepts, Cancelar and Escape reject.
    m_buttons->setObjectName(u"GbBotones"_s);
    m_buttons->Loaded();
    m_buttons->setOrientation(fw::controls::TSentido::tsHorizontal);
    m_buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    // Puts the group in the bottom-right corner, Margin pixels from both edges, using its size
    // after the buttons are chosen; a group 160 wide would land at x = 368 - 8 - 160 = 200.
    m_buttons->move(width() - Margin - m_buttons->width(), height() - Margin - m_buttons->height());

    connect(m_edText, &QLineEdit::textChanged, this, &TFrMsgInputBox::updateAcceptState);
    // The connection only reacts to later edits, so the state is set once here; an empty starting
    // text opens with accept disabled.
    updateAcceptState();
    m_edText->setFocus();
}

QString TFrMsgInputBox::text() const {
    return m_edText->text();
}

QPushButton* TFrMsgInputBox::acceptButton() const {
    return qobject_cast<QPushButton*>(m_buttons->button(TNavigateBtnText::nbtPost));
}

QPushButton* TFrMsgInputBox::cancelButton() const {
    return qobject_cast<QPushButton*>(m_buttons->button(TNavigateBtnText::nbtCancel));
}

void TFrMsgInputBox::updateAcceptState() {
    // Only a text of length zero disables accept; a text of blanks still enables it.
    m_buttons->setForcedDisabled(TNavigateBtnText::nbtPost, m_edText->text().isEmpty());
}

bool InputText(const QString& caption, const QString& prompt, QString& text) {
    if (MessageResponder* responder = CurrentMessageResponder()) {
        MessageRequest request;
        request.kind = MessageRequest::Kind::Input;
        request.caption = caption;
        request.prompt = prompt;
        request.inputText = text;
        return responder->answerInput(request, text);
    }
    // No widgets means no dialog: the call reports a cancel and text stays as it was.
    if (!WidgetsAvailable()) {
        return false;
    }
    TFrMsgInputBox dialog(caption, prompt, text, QApplication::activeWindow());
    CenterWindow(&dialog, MainWindow());
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    text = dialog.text();
    return true;
}

}  // namespace fw::forms
