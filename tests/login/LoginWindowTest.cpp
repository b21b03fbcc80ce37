/*
 * Drives the login window through the LoginTest fixture. The tests cover its layout and hints,
 * which server texts enable accept, how stored logins and aliases prefill the edits, what
 * SaveLogin and DefineAliases write, and the accept path that counts the database on the master
 * alias. Message boxes go to the fixture's recording responder instead of the screen, so tests
 * compare their titles and texts. The SQL reaching the recorded connection piles up in `sent`.
 * Machine rights are removed with NoMachineRights scopes, and refused writes are forced by SQLite
 * triggers on the user's hive.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "framework/controls/TGroupButtons.h"
#include "framework/db/AliasStore.h"
#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/SettingsHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/login/TFrLogin.h"
#include "framework/settings/Registry.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/SystemHelpers.h"
#include "tests/login/LoginTesting.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;
using fw::login::TFrLogin;

namespace {

using fw::util::CR;

// Builds the rights warning the window is expected to show: the local user's name inside the first
// sentence, then CR and the advice that differs per action (registry changes or database
// creation).
QString noRights(const QString& advice) {
    return u"El usuario "_s + fw::util::LocalUserName() +
           u" no tiene derechos de administración sobre esta máquina."_s + CR + advice;
}

// Finds the caption tied to a control through QLabel::buddy. It returns an empty string when no
// label names the control, so a missing buddy fails the comparison instead of crashing.
QString labelFor(const TFrLogin& window, const QWidget* buddy) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == buddy)
            return label->text();
    }
    return {};
}

// Empty subclass, so these tests get their own suite name while keeping LoginTest's setup and
// teardown.
class LoginWindow : public test::LoginTest {};

// The window is shown and exposed before anything is measured, because hidden children report
// isVisible false and have no settled geometry.
TEST_F(LoginWindow, HasItsControlsHintsAndTabOrder) {
    TFrLogin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), u"Conexión con Base de Datos"_s);
    EXPECT_EQ(window.size(), QSize(301, 239));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(window.findChild<QLabel*>(u"Image1"_s)->size(), QSize(32, 32));
    // The icon must sit left of the server edit; both positions are mapped into window coordinates
    // so different parents compare fairly.
    EXPECT_LT(window.findChild<QLabel*>(u"Image1"_s)->mapTo(&window, QPoint()).x(),
              window.EdServerName()->mapTo(&window, QPoint()).x());

    struct Field {
        QWidget* widget;
        const char16_t* name;
        const char16_t* label;
        const char16_t* hint;
    };
    // Each row is checked for object name, the caption reached through its buddy (the ampersand
    // marks the mnemonic), and the tooltip.
    const Field fields[] = {
        {window.EdServerName(), u"EdServerName", u"&Servidor:",
         u"Servidor de Base de Datos SQLServer con el que se quiere trabajar"},
        {window.EdBaseDatos(), u"EdBaseDatos", u"&Base de Datos:",
         u"Base de datos con la que se desea trabajar. Habitualmente Korvella"},
        {window.EdUsuario(), u"EdUsuario", u"&Inicio de sesión:",
         u"Nombre de usuario para inicio de sesión ( 'sa' = Administrador )"},
        {window.EdPassWord(), u"EdPassWord", u"&Contraseña:",
         u"Contraseña para acceder al servidor"},
    };
    for (const Field& field : fields) {
        EXPECT_EQ(field.widget->objectName(), QString::fromUtf16(field.name));
        EXPECT_EQ(labelFor(window, field.widget), QString::fromUtf16(field.label));
        EXPECT_EQ(field.widget->toolTip(), QString::fromUtf16(field.hint));
    }
    EXPECT_EQ(window.EdPassWord()->echoMode(), QLineEdit::Password);
    // The mask character is asked from the style for this very edit, since Password echo mode
    // alone does not fix which character is drawn.
    EXPECT_EQ(window.EdPassWord()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                      nullptr, window.EdPassWord()),
              int(u'*'));
    // Each caption with its image and room to spare inside its button.
    for (const TNavigateBtnText kind : {TNavigateBtnText::nbtPost, TNavigateBtnText::nbtCancel}) {
        const QAbstractButton* button = window.GroupButtons1()->button(kind);
        EXPECT_GE(button->width(), button->sizeHint().width() + 8) << qPrintable(button->text());
    }
    EXPECT_EQ(window.BtServerName()->objectName(), u"BtServerName"_s);
    EXPECT_EQ(window.BtServerName()->text(), u"..."_s);
    EXPECT_EQ(window.CBGuardar()->text(), u"&Guardar usuario y contraseña"_s);
    EXPECT_EQ(window.CBGuardar()->toolTip(),
              u"Los datos de la conexión serán guardados para el próximo inicio de sesión"_s);
    EXPECT_EQ(window.CBNoMostrar()->text(), u"&No volver a mostrar esta ventana"_s);
    EXPECT_EQ(window.CBNoMostrar()->toolTip(),
              u"No se mostrará de nuevo esta ventana. Se asumirán los datos de la última "
              u"conexión"_s);
    EXPECT_EQ(window.GroupButtons1()->objectName(), u"GroupButtons1"_s);
    EXPECT_TRUE(window.GroupButtons1()->button(TNavigateBtnText::nbtPost)->isVisible());
    EXPECT_TRUE(window.GroupButtons1()->button(TNavigateBtnText::nbtCancel)->isVisible());
    // The resizable group stays hidden while both the accept and cancel buttons show.
    EXPECT_FALSE(window.GBNewResizable()->isVisible());
    EXPECT_EQ(window.partner(), window.GroupButtons1());

    const QList<QWidget*> order = {
        window.EdServerName(), window.BtServerName(), window.EdBaseDatos(), window.EdUsuario(),
        window.EdPassWord(),   window.CBGuardar(),    window.CBNoMostrar()};
    // The loop stops one short of the end, so each control's successor in the focus chain is
    // checked; what follows CBNoMostrar is left unchecked.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << qPrintable(order[i]->objectName());
    // The whole window, controls included, lies inside its client area.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Hidden children are skipped, because their geometry need not fit the window.
        if (!child->isVisible())
            continue;
        EXPECT_TRUE(window.rect().contains(QRect(child->mapTo(&window, QPoint()), child->size())))
            << qPrintable(child->objectName());
    }
}

// The cases ask for two backslashes followed by a non-blank character. Inner spaces ("\\\\S RV")
// and an instance part pass, but a leading space, blanks only, one backslash, none, or forward
// slashes fail. An empty user fails whatever the server.
TEST_F(LoginWindow, OnlyAServerTextWithBackslashesAndANameEnablesAccept) {
    struct Case {
        const char16_t* server;
        const char16_t* user;
        bool enabled;
    };
    const Case cases[] = {
        {u"\\\\SRV", u"sa", true},   {u"\\\\S", u"sa", true},    {u"\\\\SRV\\INST", u"sa", true},
        {u"\\\\S RV", u"sa", true},  {u"", u"sa", false},        {u"\\\\", u"sa", false},
        {u"\\\\ SRV", u"sa", false}, {u"\\\\   ", u"sa", false}, {u"\\SRV", u"sa", false},
        {u"SRV", u"sa", false},      {u"//SRV", u"sa", false},   {u"\\\\SRV", u"", false},
    };
    // One window serves every case, so each edit must flip acceptEnabled() and the button's
    // enabled state both ways without any further call.
    TFrLogin window;
    QAbstractButton* accept = window.GroupButtons1()->button(TNavigateBtnText::nbtPost);
    for (const Case& c : cases) {
        window.EdServerName()->setText(QString::fromUtf16(c.server));
        window.EdUsuario()->setText(QString::fromUtf16(c.user));
        EXPECT_EQ(window.acceptEnabled(), c.enabled) << qPrintable(QString::fromUtf16(c.server));
        EXPECT_EQ(accept->isEnabled(), c.enabled) << qPrintable(QString::fromUtf16(c.server));
    }
}

TEST_F(LoginWindow, LoadsTheStoredLoginAndChecksGuardarWithNoMostrar) {
    definePharmacyAliases();
    storeLogin(u"ServerName"_s, u"\\\\GUARDADO"_s);
    storeLogin(u"DataBaseName"_s, u"Farmacia2"_s);
    storeLogin(u"UserName"_s, u"maria"_s);
    storeLogin(u"PassWord"_s, u"secreta"_s);
    storeLogin(u"SaveWindow"_s, u"0"_s);
    {
        // A missing "NoShowWindow" leaves No mostrar checked, and Guardar follows it.
        TFrLogin window;
        EXPECT_TRUE(window.CBNoMostrar()->isChecked());
        EXPECT_TRUE(window.CBGuardar()->isChecked());
        // With Guardar checked, all four stored values fill the edits, the password included, even
        // though SaveWindow is "0".
        EXPECT_EQ(window.EdServerName()->text(), u"\\\\GUARDADO"_s);
        EXPECT_EQ(window.EdBaseDatos()->text(), u"Farmacia2"_s);
        EXPECT_EQ(window.EdUsuario()->text(), u"maria"_s);
        EXPECT_EQ(window.EdPassWord()->text(), u"secreta"_s);
        // No NoMachineRights scope is active here, so the session counts as administrator.
        EXPECT_TRUE(window.administrator());
    }
    // A stored "0" unchecks No mostrar, and Guardar then reads the stored SaveWindow "0".
    storeLogin(u"NoShowWindow"_s, u"0"_s);
    {
        // Without Guardar the login comes from the shared record, the password stays empty.
        fw::db::GlobalDataBase().UserName = u"pedro"_s;
        TFrLogin window;
        EXPECT_FALSE(window.CBNoMostrar()->isChecked());
        EXPECT_FALSE(window.CBGuardar()->isChecked());
        // The user name comes from GlobalDataBase's UserName, not from the stored "maria".
        EXPECT_EQ(window.EdUsuario()->text(), u"pedro"_s);
        EXPECT_TRUE(window.EdPassWord()->text().isEmpty());
    }
    // SaveWindow "1" brings the stored password back, while the now empty stored user name gives
    // way to "sa".
    storeLogin(u"SaveWindow"_s, u"1"_s);
    storeLogin(u"UserName"_s, QString());
    {
        TFrLogin window;
        EXPECT_EQ(window.EdUsuario()->text(), u"sa"_s);
        EXPECT_EQ(window.EdPassWord()->text(), u"secreta"_s);
    }
}

// One bad field replaces both edits. The first case keeps a valid database, "Farmacia", yet still
// ends with the alias value "Korvella", and the server becomes the alias's "\\\\CENTRAL".
TEST_F(LoginWindow, AServerOrDatabaseWithSeparatorsGivesWayToTheAliasValues) {
    definePharmacyAliases(u"CENTRAL"_s);
    struct Case {
        const char16_t* server;
        const char16_t* database;
    };
    const Case cases[] = {{u"\\\\SRV;x", u"Farmacia"},
                          {u"\\\\SRV", u"Farmacia:1"},
                          {u"\\\\tcp:SRV", u"Farmacia"},
                          {u"\\\\SRV", u"a;b"}};
    for (const Case& c : cases) {
        storeLogin(u"ServerName"_s, QString::fromUtf16(c.server));
        storeLogin(u"DataBaseName"_s, QString::fromUtf16(c.database));
        TFrLogin window;
        EXPECT_EQ(window.EdServerName()->text(), u"\\\\CENTRAL"_s)
            << qPrintable(QString::fromUtf16(c.server));
        EXPECT_EQ(window.EdBaseDatos()->text(), u"Korvella"_s)
            << qPrintable(QString::fromUtf16(c.database));
    }
    // Without an alias the server is this computer.
    fw::db::DatabaseSession::instance().aliases().remove(u"RERARAZ"_s);
    // The stored values are still the rejected "a;b" case, so with the alias gone the server falls
    // back to two backslashes plus this computer's name.
    TFrLogin window;
    EXPECT_EQ(window.EdServerName()->text(), u"\\\\"_s + fw::util::LocalComputerName());
}

// SaveLogin writes both to the user's own settings and to the default user's copy, and the two are
// compared name by name.
TEST_F(LoginWindow, SaveLoginKeepsThePasswordInTheUsersOwnRoot) {
    TFrLogin window;
    window.EdServerName()->setText(u"\\\\SRV"_s);
    window.EdBaseDatos()->setText(u"Farmacia"_s);
    window.EdUsuario()->setText(u"maria"_s);
    window.EdPassWord()->setText(u"secreta"_s);
    window.CBNoMostrar()->setChecked(false);
    window.CBGuardar()->setChecked(false);
    window.SaveLogin();
    const std::pair<const char16_t*, const char16_t*> values[] = {
        {u"ServerName", u"\\\\SRV"},
        {u"DataBaseName", u"Farmacia"},
        {u"UserName", u"maria"},
    };
    for (const auto& [name, value] : values) {
        EXPECT_EQ(storedUserValue(QString::fromUtf16(name)), QString::fromUtf16(value));
        EXPECT_EQ(storedDefaultUserValue(QString::fromUtf16(name)), QString::fromUtf16(value));
    }
    EXPECT_EQ(storedUserValue(u"PassWord"_s), u"secreta"_s);
    EXPECT_EQ(storedDefaultUserValue(u"PassWord"_s), u"<none>"_s);
    // With both boxes unchecked and no restart, all three flags are written as "0".
    EXPECT_EQ(storedUserValue(u"SaveWindow"_s), u"0"_s);
    EXPECT_EQ(storedUserValue(u"NoShowWindow"_s), u"0"_s);
    EXPECT_EQ(storedUserValue(u"NoNextPrompt"_s), u"0"_s);

    // One skip of the window is stored only by an administrator who restarts.
    window.CBNoMostrar()->setChecked(true);
    window.setRestart(true);
    window.SaveLogin();
    EXPECT_EQ(storedUserValue(u"SaveWindow"_s), u"1"_s);
    EXPECT_EQ(storedUserValue(u"NoShowWindow"_s), u"1"_s);
    EXPECT_EQ(storedUserValue(u"NoNextPrompt"_s), u"1"_s);
    {
        // A second window without machine rights saves with restart asked, and NoNextPrompt drops
        // back to "0".
        test::NoMachineRights noRights;
        TFrLogin user;
        user.setRestart(true);
        user.SaveLogin();
    }
    EXPECT_EQ(storedUserValue(u"NoNextPrompt"_s), u"0"_s);
}

// The first window lives in its own block, so the rights scope ends before the alias store and the
// responder are checked.
TEST_F(LoginWindow, DefineAliasesNeedsRightsOnTheMachine) {
    definePharmacyAliases();
    const fw::db::AliasStore before = fw::db::DatabaseSession::instance().aliases();
    {
        test::NoMachineRights noMachineRights;
        TFrLogin window;
        window.EdServerName()->setText(u"\\\\OTRO"_s);
        window.DefineAliases(u"Nueva"_s, u"Riravaz"_s);
    }
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(responder->requests[0].title, u"Atención"_s);
    EXPECT_EQ(responder->requests[0].text,
              noRights(u"Contacte con su administrador para hacer cambios en el Registro."_s));
    // A refused definition leaves the aliases unchanged, compared through their serialized form.
    EXPECT_EQ(fw::db::DatabaseSession::instance().aliases().serialize(), before.serialize());

    TFrLogin window;
    window.EdServerName()->setText(u"\\\\OTRO"_s);
    window.EdUsuario()->setText(u"maria"_s);
    window.DefineAliases(u"Nueva"_s, u"Riravaz"_s);
    // With rights there is no further box; the count stays at the earlier warning.
    EXPECT_EQ(responder->requests.size(), 1u);
    const QString host = fw::util::LocalComputerName();
    const std::pair<const char16_t*, const char16_t*> defined[] = {
        {u"MasterSQL", u"Master"}, {u"RERARAZ", u"Nueva"}, {u"BOT98", u"Riravaz"}};
    // Reloading through AliasStore::load checks what was persisted, not just the session's copy.
    const fw::db::AliasStore saved = fw::db::AliasStore::load();
    for (const auto& [alias, database] : defined) {
        // Every alias gets the same parameters except DATABASE NAME. SERVER NAME drops the leading
        // backslashes, so "\\\\OTRO" becomes "OTRO", and MasterSQL always points at "Master"
        // rather than at either argument.
        const QStringList expected = {u"TYPE=MSSQL"_s,
                                      u"HOST NAME="_s + host,
                                      u"APPLICATION NAME=Korvella"_s,
                                      u"SERVER NAME=OTRO"_s,
                                      u"DATABASE NAME="_s + QString::fromUtf16(database),
                                      u"LANGDRIVER=DBWINUS0"_s,
                                      u"DATE MODE=1"_s,
                                      u"USER NAME=maria"_s,
                                      u"TDS PACKET SIZE=4096"_s,
                                      u"ENABLE SCHEMA CACHE=FALSE"_s,
                                      u"MAX QUERY TIME=3600"_s};
        ASSERT_TRUE(saved.contains(QString::fromUtf16(alias)));
        EXPECT_EQ(saved.find(QString::fromUtf16(alias))->parameters, expected);
    }
}

TEST_F(LoginWindow, EnsureDatabaseExistsCountsOnTheMasterAliasAndCreatesWhenAllowed) {
    const QString folder = test::TestEnvironment::instance().makeFolder(u"creador"_s);
    const QString argumentsFile = QDir(folder).filePath(u"argumentos"_s);
    const QString program = QDir(folder).filePath(u"crear-bd"_s);
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its arguments to a file, so the test can read how the window launched
        // the creation program.
        script.write("#!/bin/sh\necho \"$@\" > \"" + QFile::encodeName(argumentsFile) + "\"\n");
        script.close();
        // Owner execute permission is needed, or launching the script would fail.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TFrLogin window;

    // A count of 1 means the database exists: the call returns true after a single query.
    connectMaster(1);
    EXPECT_TRUE(window.EnsureDatabaseExists(u"Farmacia"_s, u"sa"_s, QString()));
    EXPECT_EQ(*sent, QStringList{u"Select Count(*) from SysDataBases Where Name='Farmacia'"_s});
    // After counting, MasterSQL is no longer registered in the session, so the master connection
    // does not outlive the check.
    EXPECT_EQ(fw::db::DatabaseSession::instance().findDatabase(u"MasterSQL"_s), nullptr);

    // No creation program configured: the user is told and nothing is created.
    connectMaster(0);
    // The apostrophe is doubled in the SQL literal: D'Nueva becomes 'D''Nueva'.
    EXPECT_FALSE(window.EnsureDatabaseExists(u"D'Nueva"_s, u"sa"_s, QString()));
    EXPECT_EQ(sent->last(), u"Select Count(*) from SysDataBases Where Name='D''Nueva'"_s);
    ASSERT_EQ(responder->requests.size(), 1u);
    EXPECT_EQ(responder->requests[0].title, u"Creación de Base de Datos"_s);
    EXPECT_EQ(responder->requests[0].text,
              u"La base de datos D'Nueva no existe y no hay ningún programa configurado para "
              u"crearla."_s);

    fw::util::Registry machine(fw::util::RootKey::LocalMachine);
    ASSERT_TRUE(machine.openKey(fw::db::SettingsKeyPath(u"Login"_s), true));
    // DatabaseCreator under the machine's Login key names the program launched when the count is
    // 0.
    machine.writeString(u"DatabaseCreator"_s, program);
    connectMaster(0);
    EXPECT_TRUE(window.EnsureDatabaseExists(u"Nueva"_s, u"sa"_s, QString()));
    QFile written(argumentsFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // echo joins the arguments with a space: the database name, then the window's native id in
    // decimal.
    EXPECT_EQ(written.readAll().trimmed(), "Nueva " + QByteArray::number(quintptr(window.winId())));
    // A successful creation adds no box.
    EXPECT_EQ(responder->requests.size(), 1u);

    // A count that fails keeps the window, after the server's text.
    connectMaster(1).failWhen = [](const QString&) { return true; };
    // The server's error text is shown under the window's title, the call returns false, and the
    // master alias is released all the same.
    EXPECT_FALSE(window.EnsureDatabaseExists(u"Farmacia"_s, u"sa"_s, QString()));
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[1].title, u"Conexión con Base de Datos"_s);
    EXPECT_EQ(responder->requests[1].text, u"Error simulado del servidor"_s);
    EXPECT_EQ(fw::db::DatabaseSession::instance().findDatabase(u"MasterSQL"_s), nullptr);
}

TEST_F(LoginWindow, AcceptingAMissingDatabaseWithoutRightsKeepsTheWindowOpen) {
    definePharmacyAliases();
    // This responder replaces the fixture's. When a box is answered it reconnects with a count of
    // 0, so the accept finds the database missing.
    test::ScopedResponder<test::ServerAfterWarning> scripted([this] { connectMaster(0); });
    test::NoMachineRights noMachineRights;

    TFrLogin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.EdServerName()->setText(u"\\\\SRV"_s);
    window.EdBaseDatos()->setText(u"Nueva"_s);
    window.EdUsuario()->setText(u"sa"_s);
    window.GroupButtons1()->button(TNavigateBtnText::nbtPost)->click();

    EXPECT_EQ(*sent, QStringList{u"Select Count(*) from SysDataBases Where Name='Nueva'"_s});
    // The second box, under the creation title, carries the rights text about creating databases;
    // the window then stays open and unaccepted.
    EXPECT_EQ(boxTitles(*scripted), (QStringList{u"Atención"_s, u"Creación de Base de Datos"_s}));
    EXPECT_EQ(scripted->requests[1].text,
              noRights(u"Contacte con su administrador para Crear nuevas Bases de Datos."_s));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.accepted());
    // The login typed is kept for the next start even so.
    EXPECT_EQ(storedUserValue(u"DataBaseName"_s), u"Nueva"_s);
}

TEST_F(LoginWindow, ASettingsWriteRefusedKeepsTheWindowOpenWithItsMessage) {
    definePharmacyAliases();
    // The stored login's key exists; the user's settings then refuse every value written.
    storeLogin(u"ServerName"_s, u"\\\\SRV"_s);
    // Triggers on the hive's vals table abort every INSERT and UPDATE, so each settings write on
    // accept is refused at the SQLite level.
    sqlite3* hive = nullptr;
    const QByteArray path =
        (test::TestEnvironment::instance().userDir() + u"/user.hive"_s).toUtf8();
    ASSERT_EQ(sqlite3_open(path.constData(), &hive), SQLITE_OK);
    for (const char* when : {"INSERT", "UPDATE"}) {
        const QByteArray trigger = QByteArray("CREATE TRIGGER refused_") + when + " BEFORE " +
                                   when + " ON vals BEGIN SELECT RAISE(ABORT, 'rechazado'); END";
        EXPECT_EQ(sqlite3_exec(hive, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(hive);

    TFrLogin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.EdUsuario()->setText(u"sa"_s);
    window.GroupButtons1()->button(TNavigateBtnText::nbtPost)->click();

    // The refused write is reported in a single box under the window's title, and the window stays
    // open.
    EXPECT_EQ(boxTitles(), QStringList{u"Conexión con Base de Datos"_s});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.accepted());

    // The triggers are dropped, so the hive takes writes again after this test.
    ASSERT_EQ(sqlite3_open(path.constData(), &hive), SQLITE_OK);
    sqlite3_exec(hive, "DROP TRIGGER refused_INSERT; DROP TRIGGER refused_UPDATE", nullptr, nullptr,
                 nullptr);
    sqlite3_close(hive);
}

TEST_F(LoginWindow, AcceptingAnExistingDatabaseClosesTheWindowAccepted) {
    definePharmacyAliases();
    test::ScopedResponder<test::ServerAfterWarning> scripted([this] { connectMaster(1); });
    test::NoMachineRights noMachineRights;

    TFrLogin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.EdBaseDatos()->setText(u"Otra"_s);
    window.EdUsuario()->setText(u"sa"_s);
    // F10 triggers accept; the server edit keeps what the window filled in from the alias.
    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_EQ(*sent, QStringList{u"Select Count(*) from SysDataBases Where Name='Otra'"_s});
    // A count of 1 after the warning finds the database, so the window closes accepted.
    EXPECT_TRUE(window.accepted());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
