/*
 * Tests how server names are listed from FreeTDS configuration, the ServerPicker dialog that
 * offers them, and the login window's "..." button. That button asks the responder for a server
 * and writes the answer back into the server edit.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "framework/controls/TGroupButtons.h"
#include "framework/login/FreeTdsServers.h"
#include "framework/login/ServerPicker.h"
#include "framework/login/TFrLogin.h"
#include "tests/login/LoginTesting.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using fw::controls::TNavigateBtnText;
using fw::login::FreeTdsServers;

namespace {

// The sample text shows the parser's rules. Sections count once, ignoring case ("farmacia" after
// "Farmacia"), trimmed inside and outside the brackets. "[global]" and "[GLOBAL]" are dropped, as
// are lines starting with ';' or '#', an empty "[]", and lines not starting with '['. Order of
// first appearance is kept, and "\r\n" endings are handled.
TEST(FreeTdsServers, ListsTheSectionsOnceWithoutGlobalOrComments) {
    const QString text =
        u"; a comment [Comentado]\n"
        "[global]\n"
        "\ttds version = 7.4\n"
        "# [Tambien]\n"
        "[Farmacia]\n"
        "\thost = 10.0.0.5\n"
        "  [ Almacen ]  \r\n"
        "[GLOBAL]\n"
        "[farmacia]\n"
        "[]\n"
        "host = [no es seccion\n"
        "[Oficina2]"_s;
    EXPECT_EQ(FreeTdsServers::parse(text),
              (QStringList{u"Farmacia"_s, u"Almacen"_s, u"Oficina2"_s}));
    EXPECT_TRUE(FreeTdsServers::parse(QString()).isEmpty());
}

TEST(FreeTdsServers, ReadsTheFileNamedByFreeTdsConf) {
    const QString path = test::TestEnvironment::instance().makeFolder(u"freetds"_s) + u"/f.conf"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[global]\n[Central]\n\tport = 1433\n[Sucursal]\n");
    file.close();
    // FREETDSCONF names the single config file read; a missing file yields an empty list.
    qputenv("FREETDSCONF", QFile::encodeName(path));
    EXPECT_EQ(FreeTdsServers::configFiles(), QStringList{path});
    EXPECT_EQ(FreeTdsServers::configured(), (QStringList{u"Central"_s, u"Sucursal"_s}));
    qputenv("FREETDSCONF", QFile::encodeName(path + u".falta"_s));
    EXPECT_TRUE(FreeTdsServers::configured().isEmpty());
    qunsetenv("FREETDSCONF");
    // Unset, the lookup falls back to two candidate files.
    EXPECT_EQ(FreeTdsServers::configFiles().size(), 2);
}

TEST(ServerPicker, OffersTheKnownServersAndAcceptsOnlyAName) {
    // The current server is matched ignoring case, so "sucursal" preselects "Sucursal".
    fw::login::ServerPicker picker({u"Central"_s, u"Sucursal"_s}, u"sucursal"_s, nullptr);
    EXPECT_EQ(picker.windowTitle(), u"Selección de Servidor SQLServer"_s);
    EXPECT_EQ(picker.serverList()->count(), 2);
    EXPECT_EQ(picker.serverList()->currentItem()->text(), u"Sucursal"_s);
    QAbstractButton* accept = picker.buttons()->button(TNavigateBtnText::nbtPost);
    // A blank typed name disables accept; choosing a row makes the list's name the result.
    picker.nameEdit()->setText(u"  "_s);
    EXPECT_FALSE(accept->isEnabled());
    picker.serverList()->setCurrentRow(0);
    EXPECT_EQ(picker.serverName(), u"Central"_s);
    EXPECT_TRUE(accept->isEnabled());
    // The typed name wins over the list and is trimmed.
    picker.nameEdit()->setText(u" OTRO "_s);
    EXPECT_EQ(picker.serverName(), u"OTRO"_s);
}

class ServerButton : public test::LoginTest {};

TEST_F(ServerButton, AChosenServerFillsTheServerEditAllSelected) {
    fw::login::TFrLogin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.EdServerName()->setText(u"\\\\ANTES"_s);

    // A cancelled input answer leaves the edit as it was.
    responder->queueInputAnswer(std::nullopt);
    window.BtServerName()->click();
    EXPECT_EQ(window.EdServerName()->text(), u"\\\\ANTES"_s);

    responder->queueInputAnswer(u"Central"_s);
    window.BtServerName()->click();
    ASSERT_EQ(responder->requests.size(), 2u);
    EXPECT_EQ(responder->requests[1].caption, u"Selección de Servidor SQLServer"_s);
    EXPECT_EQ(responder->requests[1].prompt,
              u"Seleccione el servidor en el que esta ejecutandose SQLServer."_s);
    // The prompt gets the server without its backslashes, and the answer gets them back, all
    // selected and focused.
    EXPECT_EQ(responder->requests[1].inputText, u"ANTES"_s);
    EXPECT_EQ(window.EdServerName()->text(), u"\\\\Central"_s);
    EXPECT_EQ(window.EdServerName()->selectedText(), u"\\\\Central"_s);
    EXPECT_TRUE(window.EdServerName()->hasFocus());
}

}  // namespace
