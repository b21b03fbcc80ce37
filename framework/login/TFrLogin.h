#pragma once

#include "framework/forms/window/TFrNewResizableFormBD.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fw::login {

// "Conexión con Base de Datos": the SQL Server, the pharmacy database and the login, kept as
// the last login and turned into the database aliases. The server edit holds "\\" + the name.
class TFrLogin : public fw::forms::TFrNewResizableFormBD {
    Q_OBJECT

public:
    // Loads the stored last login at once.
    explicit TFrLogin(QWidget* parent = nullptr);

    // The stored last login of the product.
    static QString LastLoginKey();
    // The server edit's text without its leading "\\".
    static QString ServerNameOf(const QString& serverText);
    // Whether a server text can be used: "\\" and at least one more character, no blank
    // right after the backslashes.
    static bool IsValidServerText(const QString& serverText);
    static bool HasCommandLineServer();

    void setRestart(bool restart) { m_restart = restart; }
    bool restart() const { return m_restart; }
    bool administrator() const { return m_administrator; }

    void LoadLogin();
    void UpdateState();
    void SaveLogin();
    void DefineAliases(const QString& database, const QString& catalogDatabase);
    // False when the database was to be checked and is not there to work with.
    bool ApplyLogin(bool checkDatabase);
    // A missing database is created, for a user with rights on the machine, by the program
    // named in the machine's value "DatabaseCreator" under SettingsKeyPath("Login"), given the
    // database and this window's id.
    bool EnsureDatabaseExists(const QString& database, const QString& user,
                              const QString& password);
    // Closes every connection and applies the login; the window closes accepted when it could.
    void GroupButtons1Aceptar();
    void BtServerNameClick();

    // Shows the window application-modal until it closes; true when it closed accepted. Without
    // windows, or with a message responder in the user's place, the window stays hidden and the
    // question goes to the responder: its OK presses Aceptar, when Aceptar can be pressed.
    bool ShowModal();
    bool accepted() const { return m_accepted; }

    QLineEdit* EdServerName() const { return m_edServerName; }
    QPushButton* BtServerName() const { return m_btServerName; }
    QLineEdit* EdBaseDatos() const { return m_edBaseDatos; }
    QLineEdit* EdUsuario() const { return m_edUsuario; }
    QLineEdit* EdPassWord() const { return m_edPassWord; }
    QCheckBox* CBGuardar() const { return m_cbGuardar; }
    QCheckBox* CBNoMostrar() const { return m_cbNoMostrar; }
    fw::controls::TGroupButtons* GroupButtons1() const { return m_groupButtons1; }
    bool acceptEnabled() const;

protected:
private:
    void buildControls();
    bool answerWithoutWindow();

    QLabel* m_image;
    QLineEdit* m_edServerName;
    QPushButton* m_btServerName;
    QLineEdit* m_edBaseDatos;
    QLineEdit* m_edUsuario;
    QLineEdit* m_edPassWord;
    QCheckBox* m_cbGuardar;
    QCheckBox* m_cbNoMostrar;
    fw::controls::TGroupButtons* m_groupButtons1;
    bool m_administrator = false;
    bool m_restart = false;
    bool m_accepted = false;
};

}  // namespace fw::login
