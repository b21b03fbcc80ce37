// A program window under the information-check message window, read back from the screen
// before, while and after the window is open: "antes R G B", "oscurecida R G B",
// "después R G B" for one point of the program window the message window does not cover.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "framework/forms/dialogs/InfoCheckMessages.h"
#include "framework/forms/dialogs/TFrMsgInfoCheck.h"

using namespace Qt::StringLiterals;

namespace {

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QColor readBack(const QPoint& global) {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return screen.pixelColor(global);
}

void print(const char* when, const QColor& color) {
    std::printf("%s %d %d %d\n", when, color.red(), color.green(), color.blue());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget program;
    program.setWindowTitle(u"Programa"_s);
    QPalette palette = program.palette();
    palette.setColor(QPalette::Window, Qt::white);
    program.setPalette(palette);
    program.setAutoFillBackground(true);
    program.setGeometry(100, 100, 400, 300);
    program.show();
    settle(1000);
    // Near the top, where the message window centred over it does not reach.
    const QPoint point = program.mapToGlobal(QPoint(200, 20));
    print("antes", readBack(point));

    int answer = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer waited;
        waited.start();
        QWidget* shown = nullptr;
        while (shown == nullptr && waited.elapsed() < 10000) {
            settle(100);
            shown = QApplication::activeModalWidget();
        }
        settle(500);
        print("oscurecida", readBack(point));
        if (auto* window = qobject_cast<fw::forms::TFrMsgInfoCheck*>(shown))
            window->yesButton()->click();
    });
    answer = fw::forms::infocheck::ShowInfoCheck(u"Atención"_s, u"¿Seguir con la instalación?"_s,
                                                 false, 0, 0);
    settle(500);
    print("después", readBack(point));
    return answer == fw::forms::TFrMsgInfoCheck::AnswerYes ? 0 : 3;
}
