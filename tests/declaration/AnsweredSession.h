#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "declaration/DeclarationSession.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/ScopedResponder.h"

namespace test {

// Tests of the declaration session on a fixture database: every message is recorded and
// answered, and the databases are closed at the end.
class AnsweredSession : public ::testing::Test {
protected:
    void TearDown() override;

    // A session whose file dialog answers the given files.
    std::unique_ptr<quorvial::DeclarationSession> makeSession(const QStringList& files,
                                                              qint64 handle = 4242);
    QString list(const QString& name, const QStringList& lines);
    // The values of one column of the session's rows, in their order.
    static QStringList rows(quorvial::DeclarationSession& session, const char* field);

    PharmacyFixture pharmacy;
    ScopedResponder<> messages;
};

}  // namespace test
