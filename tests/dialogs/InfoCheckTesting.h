#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace fw::forms {
class RecordingResponder;
class TFrMsgInfoCheck;
}  // namespace fw::forms

namespace test {

// Every test starts with the real windows, the default sounds and widgets available, and leaves
// them so.
class InfoCheckTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a fresh RecordingResponder as the process's responder and hands it back.
    static fw::forms::RecordingResponder& InstallRecorder();
};

// Runs `action` on the next information-check window once it is open, modal and active. The action
// must close the window.
void OnNextInfoCheck(std::function<void(fw::forms::TFrMsgInfoCheck&)> action);

}  // namespace test
