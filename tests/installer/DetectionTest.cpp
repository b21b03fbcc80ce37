/*
 * Checks the installer's detection helpers. It covers recognising dotted IPv4 text, reducing a
 * server name to its upper-case host, and comparing host names with this machine's name. It also
 * checks deciding from the main alias's server whether this machine is the database server, and
 * replacing the standard runtime package with the alternative one. The server test writes the
 * shared main alias once per case and removes it at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/util/SystemHelpers.h"
#include "installer/IsDatabaseServer.h"
#include "installer/IsIPv4Address.h"
#include "installer/ResolveIPv4.h"
#include "installer/RuntimePackages.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace {

// The main alias naming this server, as the login window defines it.
void defineMainAliasServer(const QString& server) {
    // Each call redefines the same alias, so the last call made is the one the server check reads.
    fw::db::DefineMSSQLAlias(u"RERARAZ"_s, server, u"PC"_s, u"Korvella"_s, u"sa"_s);
}

}  // namespace

// A fifth dotted part is still accepted. Fewer than four parts, an empty part, a value above 255,
// a sign, trailing letters or an empty string are all rejected.
TEST(Detection, AnIPv4AddressIsFourDecimalBytesSeparatedByDots) {
    const struct {
        const char* text;
        bool address;
    } cases[] = {
        {"10.0.0.1", true},  {"10.0.0.1.7", true}, {"255.255.255.255", true},
        {"10.0.0", false},   {"10..0.1", false},   {"10.0.0.256", false},
        {"", false},         {"a.b.c.d", false},   {"10.0.0.", false},
        {"-1.0.0.1", false}, {"10.0.0.1x", false}, {"SERVIDOR", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pendrako::IsIPv4Address(QString::fromUtf8(c.text)), c.address) << c.text;
}

// The leading backslashes and anything after the next backslash are dropped, and the rest is
// upper-cased. An address or "(local)" is kept as written, apart from case.
TEST(Detection, TheServerHostLosesItsBackslashesAndInstance) {
    const struct {
        const char* server;
        const char* host;
    } cases[] = {
        {"\\\\farmacia\\SQLEXPRESS", "FARMACIA"},
        {"farmacia", "FARMACIA"},
        {"\\\\Farmacia", "FARMACIA"},
        {"192.168.1.20", "192.168.1.20"},
        {"(local)", "(LOCAL)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pendrako::ServerHost(QString::fromUtf8(c.server)), QString::fromUtf8(c.host))
            << c.server;
}

// Names match whole, ignoring case, or by first label when one side is a bare name. "SRV0" against
// "srv01" fails because labels are compared whole, not by prefix, and an empty host never matches.
TEST(Detection, HostNamesAreComparedWholeAndByTheirFirstLabel) {
    const struct {
        const char* host;
        const char* local;
        bool same;
    } cases[] = {
        {"FARMACIA-SERVIDOR-01", "farmacia-servidor-01", true},
        {"FARMACIA-SERVIDOR-01", "farmacia-servidor-02", false},
        {"SRV01", "srv01.farm.lan", true},
        {"SRV01.FARM.LAN", "srv01", true},
        {"SRV01.FARM.LAN", "srv01.farm.lan", true},
        {"SRV01.OTRA.LAN", "srv02.farm.lan", false},
        {"SRV0", "srv01.farm.lan", false},
        {"10.0.0.1", "10.0.0.2", false},
        {"", "farmacia", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pendrako::NamesThisMachine(QString::fromUtf8(c.host), QString::fromUtf8(c.local)),
                  c.same)
            << c.host << " / " << c.local;
}

TEST(Detection, ThisMachineIsTheServerByNameOrByItsOwnAddress) {
    const QString local = fw::util::LocalComputerName();
    // This may be empty when the name does not resolve; the address case is then left out below.
    const QString address = pendrako::ResolveIPv4(local);
    struct Case {
        QString server;
        bool isServer;
    };
    // "." and "localhost" are not taken as this machine. The loopback address counts only when the
    // local name itself resolves to it.
    QList<Case> cases = {
        {u"\\\\"_s + local.toLower() + u"\\SQLEXPRESS"_s, true},
        {local, true},
        {u"127.0.0.1"_s, address == u"127.0.0.1"_s},
        {u"."_s, false},
        {u"localhost"_s, false},
        {u"OTRO-SERVIDOR"_s, false},
    };
    if (!address.isEmpty())
        cases << Case{address, true};
    for (const Case& c : cases) {
        defineMainAliasServer(c.server);
        EXPECT_EQ(pendrako::IsDatabaseServer(), c.isServer) << qPrintable(c.server);
    }
    // An alias without a server stands for this machine.
    defineMainAliasServer(QString());
    EXPECT_TRUE(pendrako::IsDatabaseServer());
    // Removed so the alias set here does not reach later tests.
    fw::db::DatabaseSession::instance().aliases().remove(u"RERARAZ"_s);
}

TEST(Detection, TheRuntimePackageIsSwappedOnlyWhenTheStandardOneCouldBeDeleted) {
    QTemporaryDir install;
    const QString program = install.path() + u"/Bin/"_s;
    QDir().mkpath(program);
    auto touch = [&](const QString& name, const QByteArray& content) {
        QFile file(program + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when the lambda returns, so the content is written before the swap
        // reads the folder.
        file.write(content);
    };

    // Without the standard package there is nothing to replace.
    touch(u"vcl70_Vista.bpl"_s, "vista");
    // With only the alternative package present, the call creates no standard package and leaves
    // the alternative in place.
    pendrako::SwapRuntimePackage(install.path());
    EXPECT_FALSE(QFile::exists(program + u"vcl70.bpl"_s));
    EXPECT_TRUE(QFile::exists(program + u"vcl70_Vista.bpl"_s));

    touch(u"vcl70.bpl"_s, "standard");
    pendrako::SwapRuntimePackage(install.path());
    QFile swapped(program + u"vcl70.bpl"_s);
    ASSERT_TRUE(swapped.open(QIODevice::ReadOnly));
    // The standard file now holds the alternative's content, and the alternative file itself is
    // gone.
    EXPECT_EQ(swapped.readAll(), QByteArray("vista"));
    EXPECT_FALSE(QFile::exists(program + u"vcl70_Vista.bpl"_s));
}
