#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace fw::controls {
class TGroupButtons;
}

namespace fw::login {

// Where the login window asks for the computer that runs SQL Server: the servers FreeTDS knows,
// or a name typed in.
class ServerPicker : public QDialog {
    Q_OBJECT

public:
    ServerPicker(const QStringList& servers, const QString& current, QWidget* parent);

    QString serverName() const;
    QListWidget* serverList() const { return m_list; }
    QLineEdit* nameEdit() const { return m_edit; }
    fw::controls::TGroupButtons* buttons() const { return m_buttons; }

private:
    void updateAcceptState();

    QListWidget* m_list;
    QLineEdit* m_edit;
    fw::controls::TGroupButtons* m_buttons;
};

// Asks for a server, starting from `name`; true with the chosen name in `name` when confirmed.
// A message responder answers in the user's place, as for an input dialog.
bool PickServer(QWidget* parent, QString& name);

}  // namespace fw::login
