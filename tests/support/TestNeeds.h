#pragma once

#include <gtest/gtest.h>

#include <QString>

namespace test {

// Under CI (CI=true) a test that lacks a program, a Python module or a font fails: a machine
// that skips it would pass without checking anything.
bool MissingFails();
// Notes what the running tests use, one "kind what" line in the file $QUORVIAL_TEST_NEEDS
// names, so that CI can tell which packages bring it.
void RecordNeed(const QString& kind, const QString& what);
// The program's path on the PATH (or in /usr/bin), noted as used; empty when it is missing.
QString FindProgram(const QString& name);

}  // namespace test

// Ends the test for want of `what`: a skip on a developer's machine, a failure under CI.
#define QUORVIAL_MISSING(what)                                              \
    do {                                                                    \
        if (::test::MissingFails()) {                                       \
            FAIL() << (what) << " is missing, and CI needs every test run"; \
        } else {                                                            \
            GTEST_SKIP() << (what) << " is not installed";                  \
        }                                                                   \
    } while (false)
