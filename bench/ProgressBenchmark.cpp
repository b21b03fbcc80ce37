// What showing progress costs a long loop on the main thread: the same 30,000 steps of work
// (each about as long as one list line's lookup and insert) with no window, and with the
// progress window shown and kept painted, side by side in one run. Runs on the offscreen
// platform unless a display is given.

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/forms/feedback/SplashHelpers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kSteps = 30000;

// About 50 microseconds of work, the cost of one imported line on the embedded engine.
void OneLine() {
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < 50000) {
    }
}

double RunLoop(bool withProgress) {
    return bench::wallSeconds([&] {
        if (withProgress) {
            fw::forms::ShowSplash(u"Importando"_s);
            fw::forms::ProgressStart(u"Cargando lista de Productos"_s, kSteps);
        }
        for (int i = 0; i < kSteps; ++i) {
            OneLine();
            if (withProgress)
                fw::forms::ProgressStep();
        }
        if (withProgress) {
            fw::forms::ProgressEnd();
            fw::forms::ShowSplash(QString());
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double plain = 1e9;
    double shown = 1e9;
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, RunLoop(false));
        shown = std::min(shown, RunLoop(true));
    }
    std::printf("%d steps: no window %.3f s, progress window and splash %.3f s, ratio %.3f\n",
                kSteps, plain, shown, shown / plain);
    return 0;
}
