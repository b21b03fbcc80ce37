#pragma once

#include <memory>

namespace fw::forms {

// Where the message windows make their sounds. Tests put a counting helper in place; the default
// one asks the platform for its beep, the only sound every desktop offers.
class SoundHelper {
public:
    virtual ~SoundHelper();
    // The system's default sound.
    virtual void playDefault();
    // A tone of `hertz` lasting `milliseconds`; without a tone generator, a beep that takes as
    // long.
    virtual void playTone(int hertz, int milliseconds);
    // Silence between tones.
    virtual void pause(int milliseconds);
};

// Replaces the process-wide helper; nullptr brings the default back.
void SetSoundHelper(std::unique_ptr<SoundHelper> helper);
SoundHelper& CurrentSoundHelper();

}  // namespace fw::forms
