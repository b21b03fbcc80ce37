/*
 * Keeps one process-wide SoundHelper, made on first use, through which the message windows play.
 * The default sounds are the platform beep, with blocking sleeps standing in for tone length and
 * pauses.
 */
#include "framework/forms/dialogs/SoundHelper.h"

#include <QApplication>
#include <QThread>

namespace fw::forms {

namespace {

std::unique_ptr<SoundHelper>& installedHelper() {
    static std::unique_ptr<SoundHelper> helper = std::make_unique<SoundHelper>();
    return helper;
}

}  // namespace

SoundHelper::~SoundHelper() = default;

void SoundHelper::playDefault() {
    QApplication::beep();
}

// The pitch is ignored. The beep is followed by sleeping for the whole duration, which blocks the
// calling thread.
void SoundHelper::playTone(int /*hertz*/, int milliseconds) {
    QApplication::beep();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SoundHelper::pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SetSoundHelper(std::unique_ptr<SoundHelper> helper) {
    // A null helper installs a fresh default, so CurrentSoundHelper always has an object to
    // return.
    installedHelper() = helper ? std::move(helper) : std::make_unique<SoundHelper>();
}

SoundHelper& CurrentSoundHelper() {
    return *installedHelper();
}

}  // namespace fw::forms
