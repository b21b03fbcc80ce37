#pragma once

#include <gtest/gtest.h>

#include "tests/support/TestNeeds.h"

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "tests/libreoffice/TestOffice.h"

namespace test {

// Runs against the shared test office; skips where LibreOffice is not installed.
class OfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestOffice();
        if (!fw::office::LibreOfficeConnection::Available())
            QUORVIAL_MISSING("LibreOffice");
    }
};

}  // namespace test
