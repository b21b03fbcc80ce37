#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fw::controls {
class TGroupButtons;
}

namespace fw::forms {

// The one-line text input of InputText: a prompt, an edit box and accept / cancel. Accept is
// possible only while the edit box holds a text.
class TFrMsgInputBox : public QDialog {
    Q_OBJECT

public:
    TFrMsgInputBox(const QString& caption, const QString& prompt, const QString& text,
                   QWidget* parent = nullptr);

    QString text() const;
    QLabel* promptLabel() const { return m_lbText; }
    QLineEdit* edit() const { return m_edText; }
    fw::controls::TGroupButtons* buttons() const { return m_buttons; }
    QPushButton* acceptButton() const;
    QPushButton* cancelButton() const;

private:
    void updateAcceptState();

    QLabel* m_lbText;
    QLineEdit* m_edText;
    fw::controls::TGroupButtons* m_buttons;
};

// The one-line input dialog; true when accepted, and `text` then holds what was typed. A
// cancelled dialog leaves `text` alone. Answered by the current message responder when one is
// installed.
bool InputText(const QString& caption, const QString& prompt, QString& text);

}  // namespace fw::forms
