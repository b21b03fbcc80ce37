#include "tests/dialogs/InfoCheckTesting.h"

#include <QApplication>
#include <QTimer>

#include "framework/forms/dialogs/SoundHelper.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"
#include "framework/forms/messages/WidgetSupport.h"

namespace test {

namespace {

void Reset() {
    fw::forms::SetSoundHelper(nullptr);
    fw::forms::SetHeadless(false);
}

void WaitForInfoCheck(std::function<void(fw::forms::TFrMsgInfoCheck&)> action, int attempts) {
    QTimer::singleShot(5, [action = std::move(action), attempts]() mutable {
        auto* window = qobject_cast<fw::forms::TFrMsgInfoCheck*>(QApplication::activeModalWidget());
        // The user meets the window once it is active, as keys go to the active window.
        if (window != nullptr && QApplication::activeWindow() == window) {
            action(*window);
            // A window the action left open would wait for ever.
            if (window->isVisible()) {
                ADD_FAILURE() << "the information-check window was left open";
                window->close();
            }
        } else if (attempts < 1000) {
            WaitForInfoCheck(std::move(action), attempts + 1);
        } else {
            ADD_FAILURE() << "no information-check window opened";
        }
    });
}

}  // namespace

void InfoCheckTest::SetUp() {
    Reset();
}

void InfoCheckTest::TearDown() {
    Reset();
}

void OnNextInfoCheck(std::function<void(fw::forms::TFrMsgInfoCheck&)> action) {
    WaitForInfoCheck(std::move(action), 0);
}

}  // namespace test
