#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "tests/support/RecordingConnection.h"
#include "tests/support/RecordingResponder.h"
#include "tests/support/ScopedGlobalSettings.h"
#include "tests/support/ScopedResponder.h"

namespace test {

using namespace Qt::StringLiterals;

// A login test: no aliases, no stored login, no connection, the shared record as at start, and
// a responder in the user's place. The pharmacy alias names server "SRV", user "sa" and the
// default database, as an installed machine has it.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void definePharmacyAliases(const QString& server = u"SRV"_s);
    static void storeLogin(const QString& name, const QString& value);
    static QString storedUserValue(const QString& name);
    static QString storedDefaultUserValue(const QString& name);
    // The server stand-in joins the session as the master alias's connection, answering the
    // database count with `count`.
    RecordingConnection& connectMaster(int count);
    // The titles of the boxes the fixture's responder, or `answered`, was asked.
    QStringList boxTitles() const { return boxTitles(*responder); }
    static QStringList boxTitles(const fw::forms::RecordingResponder& answered);

    test::ScopedResponder<> responder;
    std::shared_ptr<QStringList> sent = std::make_shared<QStringList>();
};

// Stands in for the user and, once an accept has closed every connection, brings the server
// stand-in back: the rights warning of a user without rights is the moment in between.
class ServerAfterWarning : public fw::forms::RecordingResponder {
public:
    explicit ServerAfterWarning(std::function<void()> connect) : m_connect(std::move(connect)) {}
    int answerBox(const fw::forms::MessageRequest& request) override;

private:
    std::function<void()> m_connect;
};

// The machine's settings cannot be written while it lives, as for a user who is no
// administrator; what the session read before stays known.
class NoMachineRights {
public:
    NoMachineRights();

private:
    ScopedGlobalSettings m_settings;
};

}  // namespace test
