/*
 * A small dialog where a server name is chosen from a list or typed. Picking a list entry copies
 * it into the edit, which alone holds the result, and Aceptar is enabled only while the trimmed
 * edit text is not empty. PickServer lets a message responder answer first and returns false when
 * no widgets can be shown. Otherwise it fills the list from the FreeTDS configuration and runs the
 * dialog.
 */
#include "framework/login/ServerPicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/login/FreeTdsServers.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;

namespace fw::login {

namespace {

const QString Title = u"Selección de Servidor SQLServer"_s;
const QString Prompt = u"Seleccione el servidor en el que esta ejecutandose SQLServer."_s;

}  // namespace

ServerPicker::ServerPicker(const QStringList& servers, const QString& current, QWidget* parent)
    : QDialog(parent),
      m_list(new QListWidget(this)),
      m_edit(new QLineEdit(current, this)),
      m_buttons(new fw::controls::TGroupButtons(this)) {
    setObjectName(u"FDServerName"_s);
    setWindowTitle(Title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    resize(320, 300);

    auto* prompt = new QLabel(Prompt, this);
    prompt->setObjectName(u"LbTexto"_s);
    prompt->setWordWrap(true);
    m_list->setObjectName(u"LbServidores"_s);
    m_list->addItems(servers);
    m_edit->setObjectName(u"EdServidor"_s);

    // The group gives the dialog its result: Aceptar accepts, Cancelar and Escape reject.
    m_buttons->setObjectName(u"GbBotones"_s);
    m_buttons->Loaded();
    m_buttons->setOrientation(fw::controls::TSentido::tsHorizontal);
    m_buttons->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_edit);
    layout->addWidget(m_buttons, 0, Qt::AlignRight);

    // The edit follows the list and not the other way round, so a typed name can differ from every
    // entry.
    connect(m_list, &QListWidget::currentTextChanged, m_edit, &QLineEdit::setText);
    // A double click accepts only when the name is not empty, as Aceptar requires.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (!serverName().isEmpty())
            accept();
    });
    connect(m_edit, &QLineEdit::textChanged, this, &ServerPicker::updateAcceptState);
    // MatchFixedString compares without letter case, so a current "srv1" selects the entry "SRV1".
    // Through the connection above, the edit then takes the entry's spelling.
    const QList<QListWidgetItem*> matches = m_list->findItems(current, Qt::MatchFixedString);
    if (!matches.isEmpty())
        m_list->setCurrentItem(matches.first());
    // Called once here, because no text change may follow when current is empty or matches no
    // entry.
    updateAcceptState();
    m_edit->setFocus();
}

QString ServerPicker::serverName() const {
    return m_edit->text().trimmed();
}

void ServerPicker::updateAcceptState() {
    m_buttons->setForcedDisabled(TNavigateBtnText::nbtPost, serverName().isEmpty());
}

bool PickServer(QWidget* parent, QString& name) {
    if (fw::forms::MessageResponder* responder = fw::forms::CurrentMessageResponder()) {
        fw::forms::MessageRequest request;
        request.kind = fw::forms::MessageRequest::Kind::Input;
        request.caption = Title;
        request.prompt = Prompt;
        request.inputText = name;
        QString typed = name;
        // A cancelled answer and an answer of blanks both leave name unchanged.
        if (!responder->answerInput(request, typed) || typed.trimmed().isEmpty())
            return false;
        name = typed.trimmed();
        return true;
    }
    if (!fw::forms::WidgetsAvailable())
        return false;
    ServerPicker picker(FreeTdsServers::configured(), name, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    name = picker.serverName();
    return true;
}

}  // namespace fw::login
