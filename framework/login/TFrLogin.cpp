/*
 * The database login window. It fills its fields from the command line, the stored last login and
 * the aliases, and keeps Aceptar enabled only for a usable server and user. On Aceptar it saves
 * the login, redefines the aliases when they differ, and makes sure the database exists, creating
 * it with a configured program when allowed. ShowModal either runs the window or, with a message
 * responder or without widgets, answers it in one step; its result is m_accepted, which only a
 * fully applied Aceptar sets.
 */
#include "framework/login/TFrLogin.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

#include "framework/controls/TGroupButtons.h"
#include "framework/db/Connections.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/window/ModalLoop.h"
#include "framework/login/ServerPicker.h"
#include "framework/settings/Registry.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "framework/util/SystemHelpers.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;
using fw::controls::TGroupButtons;
using fw::controls::TNavigateBtnText;

namespace fw::login {

namespace {

const QString Title = u"Conexión con Base de Datos"_s;
// The server edit holds the name behind these two characters: "\\SRV1" means server SRV1.
// ServerNameOf, IsValidServerText and the alias comparison all rely on this.
const QString Backslashes = u"\\\\"_s;
using fw::util::CR;
// The show mode passed to RunAndWait for the database creator.
constexpr int ShowNormal = 1;
constexpr int ImageSize = 32;
// Room between a button's caption and its border, on either side.
constexpr int ButtonEdgeRoom = 4;

// One value of the last-login key, looked up by ReadUserOrMachineValue in the user's or the
// machine's settings.
QString storedValue(const QString& name) {
    QString value;
    fw::db::ReadUserOrMachineValue(TFrLogin::LastLoginKey(), name, value);
    return value;
}

// The form in which the check boxes are stored, and compared against on loading.
QString flag(bool on) {
    return on ? u"1"_s : u"0"_s;
}

QString noRightsText(const QString& advice) {
    return u"El usuario "_s + fw::util::LocalUserName() +
           u" no tiene derechos de administración sobre esta máquina."_s + CR + advice;
}

// The pharmacy product's database-creation program, as its installer records it on the machine.
QString databaseCreatorProgram() {
    // An empty result, including a key that cannot be opened, means no creator program is
    // configured.
    fw::util::Registry machine(fw::util::RootKey::LocalMachine);
    if (!machine.openKeyReadOnly(fw::db::SettingsKeyPath(u"Login"_s)))
        return {};
    return machine.readString(u"DatabaseCreator"_s).trimmed();
}

// A database drum: the window's picture.
QPixmap databaseImage() {
    // Both ends are 22 by 8 ellipses. The outline runs down the left side, along the bottom's
    // lower half, up the right side and back along the top's lower half. Two lower-half arcs mark
    // the bands, and the whole top ellipse is painted last, lighter, as the lid.
    QPixmap image(ImageSize, ImageSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor body(0x2F, 0x6D, 0xB5);
    const QColor rim(0x1C, 0x45, 0x7A);
    const QRectF top(5, 3, 22, 8);
    const QRectF bottom(5, 21, 22, 8);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(body);
    QPainterPath drum;
    drum.moveTo(top.left(), top.center().y());
    drum.lineTo(bottom.left(), bottom.center().y());
    drum.arcTo(bottom, 180, 180);
    drum.lineTo(top.right(), top.center().y());
    drum.arcTo(top, 0, -180);
    painter.drawPath(drum);
    painter.setBrush(Qt::NoBrush);
    for (const qreal y : {13.0, 19.0}) {
        QPainterPath band;
        band.arcMoveTo(QRectF(5, y - 4, 22, 8), 180);
        band.arcTo(QRectF(5, y - 4, 22, 8), 180, 180);
        painter.drawPath(band);
    }
    painter.setBrush(body.lighter(140));
    painter.drawEllipse(top);
    return image;
}

// The buddy lets the label's & mnemonic move focus to its field.
QLabel* fieldLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* fieldEdit(const QString& name, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

}  // namespace

// All controls are created on the base's panels here. buildControls lays them out and wires
// UpdateState before LoadLogin fills them, so the loaded texts already decide Aceptar's state.
TFrLogin::TFrLogin(QWidget* parent)
    : TFrNewResizableFormBD(u"FrLogin"_s, QSize(301, 239), parent),
      m_image(new QLabel(PnGeneral())),
      m_edServerName(fieldEdit(
          u"EdServerName"_s, u"Servidor de Base de Datos SQLServer con el que se quiere trabajar"_s,
          PnGeneral())),
      m_btServerName(new QPushButton(u"..."_s, PnGeneral())),
      m_edBaseDatos(fieldEdit(
          u"EdBaseDatos"_s, u"Base de datos con la que se desea trabajar. Habitualmente Korvella"_s,
          PnGeneral())),
      m_edUsuario(fieldEdit(u"EdUsuario"_s,
                            u"Nombre de usuario para inicio de sesión ( 'sa' = Administrador )"_s,
                            PnGeneral())),
      m_edPassWord(
          fieldEdit(u"EdPassWord"_s, u"Contraseña para acceder al servidor"_s, PnGeneral())),
      m_cbGuardar(new QCheckBox(u"&Guardar usuario y contraseña"_s, PnGeneral())),
      m_cbNoMostrar(new QCheckBox(u"&No volver a mostrar esta ventana"_s, PnGeneral())),
      m_groupButtons1(new TGroupButtons(Panel2())) {
    setWindowTitle(Title);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(301, 239);
    buildControls();
    LoadLogin();
}

void TFrLogin::buildControls() {
    m_image->setObjectName(u"Image1"_s);
    m_image->setFixedSize(ImageSize, ImageSize);
    m_image->setPixmap(databaseImage());
    m_btServerName->setObjectName(u"BtServerName"_s);
    m_btServerName->setAutoDefault(false);
    m_btServerName->setFixedWidth(25);
    m_edPassWord->setEchoMode(QLineEdit::Password);
    // The password shows as asterisks, whatever the style's own masking character.
    m_edPassWord->setStyleSheet(u"lineedit-password-character: 42"_s);
    m_cbGuardar->setObjectName(u"CBGuardar"_s);
    m_cbGuardar->setToolTip(
        u"Los datos de la conexión serán guardados para el próximo inicio de sesión"_s);
    m_cbNoMostrar->setObjectName(u"CBNoMostrar"_s);
    m_cbNoMostrar->setToolTip(
        u"No se mostrará de nuevo esta ventana. Se asumirán los datos de "
        u"la última conexión"_s);

    auto* grid = new QGridLayout(PnGeneral());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // The picture spans the four field rows in column 0. Labels sit in column 1, and fields in
    // column 2, which takes all extra width.
    grid->addWidget(m_image, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(fieldLabel(u"&Servidor:"_s, m_edServerName, PnGeneral()), 0, 1);
    auto* serverRow = new QHBoxLayout;
    serverRow->setSpacing(2);
    serverRow->addWidget(m_edServerName, 1);
    serverRow->addWidget(m_btServerName);
    grid->addLayout(serverRow, 0, 2);
    grid->addWidget(fieldLabel(u"&Base de Datos:"_s, m_edBaseDatos, PnGeneral()), 1, 1);
    grid->addWidget(m_edBaseDatos, 1, 2);
    grid->addWidget(fieldLabel(u"&Inicio de sesión:"_s, m_edUsuario, PnGeneral()), 2, 1);
    grid->addWidget(m_edUsuario, 2, 2);
    grid->addWidget(fieldLabel(u"&Contraseña:"_s, m_edPassWord, PnGeneral()), 3, 1);
    grid->addWidget(m_edPassWord, 3, 2);
    grid->addWidget(m_cbGuardar, 4, 1, 1, 2);
    grid->addWidget(m_cbNoMostrar, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // The empty row 6 takes the extra height, so the fields stay at the top.
    grid->setRowStretch(6, 1);

    // The login window has its own Aceptar / Cancelar group in place of the base's.
    GBNewResizable()->releaseCloseEvent();
    GBNewResizable()->setModal(false);
    GBNewResizable()->hide();
    m_groupButtons1->setObjectName(u"GroupButtons1"_s);
    m_groupButtons1->Loaded();
    m_groupButtons1->setOrientation(fw::controls::TSentido::tsHorizontal);
    m_groupButtons1->setVisibleButtons({TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel});
    // Each caption and its image with room at both edges: the group's usual width leaves
    // "Cancelar" touching its button's border in this font.
    int buttonWidth = m_groupButtons1->ButtonWidth();
    for (const TNavigateBtnText kind : {TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel})
        buttonWidth = std::max(
            buttonWidth, m_groupButtons1->button(kind)->sizeHint().width() + 2 * ButtonEdgeRoom);
    m_groupButtons1->setButtonWidth(buttonWidth);
    // Cancelar closes without setting m_accepted, so ShowModal then returns false.
    m_groupButtons1->setHandler(TNavigateBtnText::nbtPost, [this] { GroupButtons1Aceptar(); });
    m_groupButtons1->setHandler(TNavigateBtnText::nbtCancel, [this] { close(); });
    m_groupButtons1->releaseCloseEvent();
    Panel2()->layout()->addWidget(m_groupButtons1);
    setPartner(m_groupButtons1);

    setTabOrder(m_edServerName, m_btServerName);
    setTabOrder(m_btServerName, m_edBaseDatos);
    setTabOrder(m_edBaseDatos, m_edUsuario);
    setTabOrder(m_edUsuario, m_edPassWord);
    setTabOrder(m_edPassWord, m_cbGuardar);
    setTabOrder(m_cbGuardar, m_cbNoMostrar);
    setTabOrder(m_cbNoMostrar, m_groupButtons1);

    // The password is left out because it never affects whether Aceptar is usable. Toggling either
    // box also runs UpdateState, so checking No volver a mostrar checks Guardar.
    for (QLineEdit* edit : {m_edServerName, m_edBaseDatos, m_edUsuario})
        connect(edit, &QLineEdit::textChanged, this, &TFrLogin::UpdateState);
    connect(m_cbGuardar, &QCheckBox::toggled, this, &TFrLogin::UpdateState);
    connect(m_cbNoMostrar, &QCheckBox::toggled, this, &TFrLogin::UpdateState);
    connect(m_btServerName, &QPushButton::clicked, this, &TFrLogin::BtServerNameClick);
    // Sets the starting state before any text arrives.
    UpdateState();
}

QString TFrLogin::LastLoginKey() {
    return fw::db::SettingsKeyPath(u"LastLogin"_s);
}

// Drops the first two characters whatever they are; IsValidServerText is what checks that they are
// backslashes.
QString TFrLogin::ServerNameOf(const QString& serverText) {
    return serverText.mid(2);
}

bool TFrLogin::IsValidServerText(const QString& serverText) {
    return serverText.size() >= 3 && serverText.startsWith(Backslashes) && !serverText[2].isSpace();
}

bool TFrLogin::HasCommandLineServer() {
    return fw::db::HasCommandLineServer();
}

bool TFrLogin::acceptEnabled() const {
    return !m_groupButtons1->isForcedDisabled(TNavigateBtnText::nbtPost);
}

void TFrLogin::LoadLogin() {
    // Read once per window. It later decides both whether aliases may be defined and whether a
    // skip of the next prompt is stored.
    m_administrator = fw::db::CanWriteMachineSettings();
    m_cbGuardar->setChecked(storedValue(u"SaveWindow"_s) == u"1"_s);
    // Anything but "0", an absent value included, checks the box. Its toggled signal runs
    // UpdateState, which checks Guardar as well before the user and password are read below.
    m_cbNoMostrar->setChecked(storedValue(u"NoShowWindow"_s) != u"0"_s);

    // Command-line arguments 1 and 2 take precedence over the stored server and database. The
    // server is given without backslashes and gets them here.
    const std::optional<QString> server = fw::db::CommandLineLoginArgument(1);
    const std::optional<QString> database = fw::db::CommandLineLoginArgument(2);
    m_edServerName->setText(server ? Backslashes + *server : storedValue(u"ServerName"_s));
    m_edBaseDatos->setText(database ? *database : storedValue(u"DataBaseName"_s));
    // A server or database text containing ":" or ";" clears both, so they are filled from the
    // aliases and defaults below instead.
    const auto unusable = [](const QString& text) {
        return text.contains(u':') || text.contains(u';');
    };
    if (unusable(m_edServerName->text()) || unusable(m_edBaseDatos->text())) {
        m_edServerName->clear();
        m_edBaseDatos->clear();
    }

    // The saved user and password are used only when Guardar is checked; an empty saved user falls
    // back to the alias's user.
    if (m_cbGuardar->isChecked()) {
        m_edUsuario->setText(storedValue(u"UserName"_s));
        m_edPassWord->setText(storedValue(u"PassWord"_s));
        if (m_edUsuario->text().isEmpty())
            m_edUsuario->setText(fw::db::GetAliasUserName());
    }

    const fw::db::TGlobalDataBase& record = fw::db::GlobalDataBase();
    // If the alias has no server either, the text is just the two backslashes, which keeps Aceptar
    // disabled until a server is given.
    if (m_edServerName->text().isEmpty())
        m_edServerName->setText(Backslashes + fw::db::GetAliasServerName());
    if (m_edUsuario->text().isEmpty())
        m_edUsuario->setText(record.UserName);
    if (m_edBaseDatos->text().isEmpty())
        m_edBaseDatos->setText(record.DefaultDatabase);
}

void TFrLogin::UpdateState() {
    // A window that is not shown again needs a saved login, so No volver a mostrar forces Guardar.
    if (m_cbNoMostrar->isChecked())
        m_cbGuardar->setChecked(true);
    // Only a non-empty user and a valid server text are required; the database and password may be
    // empty.
    const bool usable = !m_edUsuario->text().isEmpty() && IsValidServerText(m_edServerName->text());
    m_groupButtons1->setForcedDisabled(TNavigateBtnText::nbtPost, !usable);
}

void TFrLogin::SaveLogin() {
    const QString key = LastLoginKey();
    // These three go to the user's root and to the default user's root alike.
    const QList<std::pair<QString, QString>> login = {
        {u"ServerName"_s, m_edServerName->text()},
        {u"UserName"_s, m_edUsuario->text()},
        {u"DataBaseName"_s, m_edBaseDatos->text()},
    };
    for (const auto& [name, value] : login) {
        fw::db::WriteUserValue(key, name, value);
        fw::db::WriteDefaultUserValue(key, name, value);
    }
    // The default user's root is read by every user of the machine: the password stays in the
    // user's own root, which only its owner can read.
    fw::db::WriteUserValue(key, u"PassWord"_s, m_edPassWord->text());
    fw::db::WriteUserValue(key, u"SaveWindow"_s, flag(m_cbGuardar->isChecked()));
    fw::db::WriteUserValue(key, u"NoShowWindow"_s, flag(m_cbNoMostrar->isChecked()));
    // The skip is stored only for an administrator's login that restarts the program. The login
    // flow uses it once and then resets it to "0".
    fw::db::WriteUserValue(key, u"NoNextPrompt"_s, flag(m_administrator && m_restart));
}

void TFrLogin::DefineAliases(const QString& database, const QString& catalogDatabase) {
    // Without machine rights, the aliases are defined only when a server came on the command line;
    // otherwise a warning is shown and nothing changes.
    if (!m_administrator && !HasCommandLineServer()) {
        fw::forms::ShowWarning(
            u"Atención"_s,
            noRightsText(u"Contacte con su administrador para hacer cambios en el Registro."_s));
        return;
    }
    const QString server = ServerNameOf(m_edServerName->text());
    const QString host = fw::util::LocalComputerName();
    const QString user = m_edUsuario->text();
    const fw::db::TGlobalDataBase& record = fw::db::GlobalDataBase();
    // The master alias points at the Master database and the main alias at the chosen one. The
    // catalog alias is defined only when a catalog database is given.
    fw::db::DefineMSSQLAlias(fw::db::MasterAliasName(), server, host, u"Master"_s, user);
    fw::db::DefineMSSQLAlias(record.MainAlias, server, host, database, user);
    if (!catalogDatabase.isEmpty())
        fw::db::DefineMSSQLAlias(record.CatalogAlias, server, host, catalogDatabase, user);
}

bool TFrLogin::ApplyLogin(bool checkDatabase) {
    // A server from the command line leaves the stored login as it was.
    if (!HasCommandLineServer())
        SaveLogin();
    // Any difference from the current aliases, or a master alias without a server, redefines all
    // of them.
    const bool aliasesMatch =
        m_edServerName->text() == Backslashes + fw::db::GetAliasServerName() &&
        m_edUsuario->text() == fw::db::GetAliasUserName() &&
        m_edBaseDatos->text() == fw::db::GetAliasDatabaseName() &&
        fw::db::AliasHasServer(fw::db::MasterAliasName());
    if (!aliasesMatch) {
        // A catalog database is given only while the main alias is RERARAZ.
        const bool defaultMain = fw::db::GlobalDataBase().MainAlias == u"RERARAZ"_s;
        DefineAliases(m_edBaseDatos->text(), defaultMain ? u"Riravaz"_s : QString());
    }
    // With checkDatabase false, the result is true whatever the database.
    return !checkDatabase ||
           EnsureDatabaseExists(m_edBaseDatos->text(), m_edUsuario->text(), m_edPassWord->text());
}

bool TFrLogin::EnsureDatabaseExists(const QString& database, const QString& user,
                                    const QString& password) {
    const QString master = fw::db::MasterAliasName();
    // The check runs as the typed user on the master alias. Any outcome other than Connected
    // returns false, and from Aceptar the window then stays open.
    if (fw::db::ConnectAlias(master, user, password, false) != fw::db::Connected)
        return false;
    int count = 0;
    {
        // The guard releases the master database on every way out of this block, including the
        // early return from the catch.
        const auto release = qScopeGuard([&master] { fw::db::ReleaseDatabase(master); });
        try {
            const auto query =
                fw::db::OpenSQLOn(master, u"Select Count(*) from SysDataBases Where Name="_s +
                                              fw::util::QuotedSQL(database));
            // The count is the first column of the single row the query returns.
            count = query->dataset().value(0).toInt();
        } catch (const fw::Error& error) {
            // A database that cannot be checked keeps the window open, as a refused connection.
            fw::forms::ShowWarning(Title, error.message());
            return false;
        }
    }
    if (count > 0)
        return true;
    // Only someone who may write machine settings runs the creator. Its command line is the
    // program, the database name and the window's id. The result is true once the program has run,
    // without counting again.
    if (fw::db::CanWriteMachineSettings()) {
        const QString program = databaseCreatorProgram();
        if (program.isEmpty()) {
            fw::forms::ShowWarning(u"Creación de Base de Datos"_s,
                                   u"La base de datos "_s + database +
                                       u" no existe y no hay ningún programa configurado para "
                                       u"crearla."_s);
            return false;
        }
        fw::util::RunAndWait(program + u' ' + database + u' ' + QString::number(quintptr(winId())),
                             ShowNormal);
        return true;
    }
    fw::forms::ShowWarning(
        u"Creación de Base de Datos"_s,
        noRightsText(u"Contacte con su administrador para Crear nuevas Bases de Datos."_s));
    return false;
}

void TFrLogin::GroupButtons1Aceptar() {
    // Every open database is closed first, whether or not the login then applies.
    fw::db::CloseAllDatabases();
    try {
        if (!ApplyLogin(true))
            return;
    } catch (const fw::Error& error) {
        // A settings write refused keeps the window open with its message, as every failed
        // accept does: an error let through would end the window unanswered.
        fw::forms::ShowWarning(Title, error.message());
        return;
    }
    // The one place m_accepted becomes true: after ApplyLogin succeeded, database check included.
    m_accepted = true;
    close();
}

void TFrLogin::BtServerNameClick() {
    // The picker works on the bare name. The backslashes are put back, and the text is selected so
    // that typing replaces it.
    QString name = ServerNameOf(m_edServerName->text());
    if (!PickServer(this, name))
        return;
    m_edServerName->setText(Backslashes + name);
    m_edServerName->setFocus();
    m_edServerName->selectAll();
}

bool TFrLogin::ShowModal() {
    // Reset so that a window closed any way other than a successful Aceptar reports false.
    m_accepted = false;
    if (fw::forms::CurrentMessageResponder() != nullptr || !fw::forms::WidgetsAvailable())
        return answerWithoutWindow();
    fw::forms::RunModal(*this);
    return m_accepted;
}

bool TFrLogin::answerWithoutWindow() {
    // One press of the preselected button: a login that cannot be applied is not asked again,
    // so no run without a user waits for ever.
    const bool canAccept = acceptEnabled();
    // Without a responder, the press happens whenever Aceptar is enabled.
    bool pressAccept = canAccept;
    if (fw::forms::MessageResponder* responder = fw::forms::CurrentMessageResponder()) {
        fw::forms::MessageRequest request;
        request.kind = fw::forms::MessageRequest::Kind::Box;
        request.title = Title;
        request.text = u"Servidor: "_s + ServerNameOf(m_edServerName->text()) + CR +
                       u"Base de Datos: "_s + m_edBaseDatos->text() + CR + u"Inicio de sesión: "_s +
                       m_edUsuario->text();
        // When Aceptar is disabled, the second button, Cancel, is the default.
        request.style = fw::forms::MessageStyle::OkCancel | fw::forms::MessageStyle::IconQuestion |
                        (canAccept ? 0u : fw::forms::MessageStyle::DefaultSecond);
        const int answer = responder->answerBox(request);
        // An Ok given to a login that Aceptar would refuse still presses nothing.
        pressAccept = canAccept && answer == fw::forms::MessageAnswer::Ok;
    }
    if (pressAccept)
        GroupButtons1Aceptar();
    return m_accepted;
}

}  // namespace fw::login
