/*
 * Records each sound request, with whether a message window was visible at that moment. It also
 * installs such a recorder as the framework's sound helper.
 */
#include "tests/dialogs/CountingSoundHelper.h"

#include <QApplication>
#include <algorithm>
#include <memory>

#include "framework/forms/dialogs/TFrMsgInfoCheck.h"

namespace test {

namespace {

bool MessageWindowShown() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Only a visible info-check window counts; hidden windows and other top-level widgets are
    // ignored.
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const fw::forms::TFrMsgInfoCheck*>(window) != nullptr &&
               window->isVisible();
    });
}

}  // namespace

void CountingSoundHelper::playDefault() {
    sounds.push_back({Sound::Kind::Default, 0, 0, MessageWindowShown()});
}

void CountingSoundHelper::playTone(int hertz, int milliseconds) {
    sounds.push_back({Sound::Kind::Tone, hertz, milliseconds, MessageWindowShown()});
}

void CountingSoundHelper::pause(int milliseconds) {
    sounds.push_back({Sound::Kind::Pause, 0, milliseconds, MessageWindowShown()});
}

CountingSoundHelper& InstallCountingSounds() {
    auto helper = std::make_unique<CountingSoundHelper>();
    // The reference is taken before ownership moves to the framework. It stays usable for as long
    // as the framework holds the helper.
    CountingSoundHelper& installed = *helper;
    fw::forms::SetSoundHelper(std::move(helper));
    return installed;
}

}  // namespace test
