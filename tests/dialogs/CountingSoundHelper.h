#pragma once

#include <vector>

#include "framework/forms/dialogs/SoundHelper.h"

namespace test {

// Keeps every sound asked for instead of making it, with whether a message window was on screen
// at that moment.
class CountingSoundHelper : public fw::forms::SoundHelper {
public:
    struct Sound {
        enum class Kind { Default, Tone, Pause };
        Kind kind;
        int hertz = 0;
        int milliseconds = 0;
        bool messageWindowShown = false;

        bool operator==(const Sound&) const = default;
    };

    void playDefault() override;
    void playTone(int hertz, int milliseconds) override;
    void pause(int milliseconds) override;

    std::vector<Sound> sounds;
};

// Installs a fresh counting helper as the process's sound helper and hands it back.
CountingSoundHelper& InstallCountingSounds();

}  // namespace test
