#include "framework/forms/feedback/ProgressHelpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "framework/forms/feedback/PaintPump.h"
#include "framework/forms/feedback/ProgressTracker.h"
#include "framework/forms/feedback/TFrBar.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/forms/messages/WindowPlacement.h"

namespace fw::forms {

namespace {

constexpr int RaiseEvery = 100;

struct Progress {
    // Declared first so that it outlives the window showing it.
    std::unique_ptr<ProgressTracker> tracker;
    std::unique_ptr<TFrBar> window;
};

Progress& State() {
    static Progress progress;
    return progress;
}

// Brings the window up to date and lets it paint. Painting a progress bar costs far more than
// a step of most loops, so a step does it only once a frame is due, and when the bar is full.
void RefreshWindow(bool now) {
    Progress& state = State();
    if (!state.window) {
        return;
    }
    const bool full = state.tracker->position() >= state.tracker->maximum();
    if (!now && !full && !PaintIsDue()) {
        return;
    }
    state.window->showProgress();
    PaintPendingWindows();
}

// A window still open when the application goes down must go before the application does.
void EndProgressAtExit() {
    ProgressEnd();
}

void OpenWindow(const QString& caption) {
    static const bool cleanupRegistered = [] {
        qAddPostRoutine(EndProgressAtExit);
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    Progress& state = State();
    state.window = std::make_unique<TFrBar>(*state.tracker);
    TFrBar* window = state.window.get();
    window->setWindowTitle(caption);
    CenterWindow(window, MainWindow());
    window->show();
    state.tracker->setChangeHandler([] { RefreshWindow(false); });
    RefreshWindow(true);
}

}  // namespace

void ProgressStart(const QString& caption, int maximum) {
    ProgressEnd();
    Progress& state = State();
    // The pause at the end only lets the user see the full bar; without a window it is waste.
    const bool windowed = WidgetsAvailable();
    state.tracker = std::make_unique<ProgressTracker>(
        maximum, ProgressTracker::SystemClock(),
        windowed ? ProgressTracker::SleepPause() : ProgressTracker::Pause([](int) {}));
    state.tracker->setHeader(caption);
    if (windowed) {
        OpenWindow(caption);
    }
}

void ProgressStep() {
    Progress& state = State();
    if (!state.tracker) {
        return;
    }
    const int position = state.tracker->position() + 1;
    state.tracker->setPosition(position);
    if (state.window && position % RaiseEvery == 0 &&
        QGuiApplication::applicationState() == Qt::ApplicationActive) {
        state.window->raise();
    }
}

void ProgressSetPosition(int position) {
    if (ProgressTracker* tracker = State().tracker.get()) {
        tracker->setPosition(position);
    }
}

void ProgressText(const QString& text) {
    if (ProgressTracker* tracker = State().tracker.get()) {
        tracker->setHeader(text);
        RefreshWindow(true);
    }
}

void ProgressDetail(const QString& text) {
    if (ProgressTracker* tracker = State().tracker.get()) {
        tracker->setDetail(text);
        RefreshWindow(true);
    }
}

void ProgressEnd() {
    Progress& state = State();
    state.window.reset();
    state.tracker.reset();
}

bool ProgressActive() {
    return State().tracker != nullptr;
}

const ProgressTracker* CurrentProgress() {
    return State().tracker.get();
}

TFrBar* CurrentProgressBar() {
    return State().window.get();
}

}  // namespace fw::forms
