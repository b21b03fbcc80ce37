#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace fw::forms {
class TFrMsgInfoCheck;
}  // namespace fw::forms

namespace test {

// Every test starts with the default sounds and the widgets available, and leaves them so.
class InfoCheckTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs `action` on the next information-check window once it is open, modal and active. The action
// must close the window.
void OnNextInfoCheck(std::function<void(fw::forms::TFrMsgInfoCheck&)> action);

}  // namespace test
