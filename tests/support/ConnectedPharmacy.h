#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/PharmacyFixture.h"

namespace test {

// A fixture database connected as the main alias, the way the program connects it, so that
// statements run through the session's own helpers and dialect.
class ConnectedPharmacy : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of every row the query answers, as text.
    QStringList column(const QString& sql);

    PharmacyFixture pharmacy;
};

}  // namespace test
