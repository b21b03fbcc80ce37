// An installer written with Qt Widgets, as the caller matrix runs it. It loads the library with
// dlopen and calls it before it makes its own application (--order before) or from within its
// running event loop (--order after): from the main thread, from a worker while the event loop
// runs (--thread worker), or from a worker while the main thread waits for it and runs no event
// loop (--thread blocked). It checks that its locale, its event loop and its application are
// as it left them, and returns 3 when they are not.
#include <dlfcn.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Options {
    bool before = false;
    QString thread = u"main"_s;
    bool ownWindow = false;
    bool closeLibrary = false;
    QByteArray platform;
};

void* handle = nullptr;
int window = 0;

template <typename Function>
Function* exported(const char* name) {
    return reinterpret_cast<Function*>(dlsym(handle, name));
}

void print(const QByteArray& line) {
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

void callLibrary() {
    char buffer[4096] = "";
    print("CheckInstalledKorvella " +
          QByteArray::number(exported<int(int)>("CheckInstalledKorvella")(0)));
    print("EsServidor " + QByteArray::number(exported<int()>("EsServidor")()));
    const int answer = exported<int(int, char*)>("ReadInstallPath")(0, buffer);
    print("ReadInstallPath " + QByteArray::number(answer) + ' ' + buffer);
    print("CheckUseBDE " + QByteArray::number(exported<int(int)>("CheckUseBDE")(window)));
}

QString sample() {
    return QLocale().toString(1234.5);
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument = argv[i];
        const QByteArray next = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        if (argument == "--order")
            options.before = next == "before";
        else if (argument == "--thread")
            options.thread = QString::fromLatin1(next);
        else if (argument == "--window")
            options.ownWindow = next == "own";
        else if (argument == "--platform")
            options.platform = next;
        else if (argument == "--dlclose") {
            options.closeLibrary = true;
            continue;
        } else
            continue;
        ++i;
    }
    return options;
}

std::unique_ptr<QApplication> makeApplication(const Options& options, int& argc, char** argv) {
    static std::vector<char*> arguments;
    static QByteArray platformOption = "-platform";
    static QByteArray platform;
    arguments.assign(argv, argv + argc);
    if (!options.platform.isEmpty()) {
        platform = options.platform;
        arguments.push_back(platformOption.data());
        arguments.push_back(platform.data());
    }
    static int count = 0;
    count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return std::make_unique<QApplication>(count, arguments.data());
}

// Every event of the application passes the application's event filters: one left behind by
// an unloaded library would end the process here.
void sendEvents() {
    QLineEdit edit;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
    QApplication::sendEvent(&edit, &press);
    QEvent tip(QEvent::ToolTip);
    QApplication::sendEvent(&edit, &tip);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    handle = dlopen(qgetenv("PENDRAKO_LIBRARY").constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 5;
    }
    const QString locale = sample();

    if (options.before) {
        callLibrary();
        if (options.closeLibrary)
            dlclose(handle);
        // Its own application, after the library made and deleted one of its own.
        const std::unique_ptr<QApplication> application = makeApplication(options, argc, argv);
        QWidget own;
        own.show();
        sendEvents();
        if (sample() != locale) {
            print("locale cambiado: " + sample().toUtf8());
            return 3;
        }
        print("fin");
        return 0;
    }

    const std::unique_ptr<QApplication> application = makeApplication(options, argc, argv);
    QWidget own;
    own.setWindowTitle(u"Instalador"_s);
    if (options.ownWindow) {
        own.resize(500, 400);
        own.show();
        window = static_cast<int>(own.winId());
        print("ventana " + QByteArray::number(window));
    }
    bool alive = false;
    std::thread worker;
    const std::function<void()> afterwards = [&] {
        if (options.closeLibrary)
            dlclose(handle);
        sendEvents();
        // Still running a while after the library's windows closed.
        QTimer::singleShot(300, [&] {
            alive = true;
            QApplication::quit();
        });
    };
    QTimer::singleShot(0, [&] {
        if (options.thread == u"main"_s) {
            callLibrary();
            afterwards();
        } else if (options.thread == u"worker"_s) {
            worker = std::thread([&] {
                callLibrary();
                QMetaObject::invokeMethod(application.get(), afterwards, Qt::QueuedConnection);
            });
        } else {
            std::thread([] { callLibrary(); }).join();
            afterwards();
        }
    });
    QApplication::exec();
    if (worker.joinable())
        worker.join();
    if (!alive) {
        print("el bucle de eventos terminó con la ventana de la biblioteca");
        return 3;
    }
    if (sample() != locale) {
        print("locale cambiado: " + sample().toUtf8());
        return 3;
    }
    print("fin");
    return 0;
}
