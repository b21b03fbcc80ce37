#include "installer/LibraryApplication.h"

#include <QApplication>
#include <memory>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/login/LoginFlow.h"
#include "framework/util/GlobalSettings.h"

// The C++ runtime's own registration of what runs at exit or when a library is unloaded.
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* library);
extern "C" void* __dso_handle;

namespace pendrako {

namespace {

// QApplication keeps references to its arguments for its whole life.
int argumentCount = 1;
char programName[] = "pendrako";
char platformOption[] = "-platform";
char offscreenPlatform[] = "offscreen";
char* arguments[] = {programName, platformOption, offscreenPlatform, nullptr};

bool prepared = false;
bool headless = false;

// The application the library made, if it made one.
QApplication* owned = nullptr;

void releaseOwned(void*) {
    delete owned;
    owned = nullptr;
}

bool displayMissing() {
    if (qEnvironmentVariable("PENDRAKO_HEADLESS") == QStringLiteral("1"))
        return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

void LibraryApplication::Ensure() {
    if (QCoreApplication::instance() == nullptr) {
        headless = displayMissing();
        // The platform given on the command line wins over the caller's environment.
        argumentCount = headless ? 3 : 1;
        owned = new QApplication(argumentCount, arguments);
    } else if (!prepared) {
        headless = displayMissing() ||
                   qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr;
    }
    if (prepared)
        return;
    prepared = true;
    fw::util::ForceNumberAndDateSeparators();
    // The installer's command line is not ours: the login window never takes a server from it,
    // and the aliases it defines are saved for every program of the machine.
    fw::db::SetCommandLineIgnored(true);
    fw::login::InstallLoginFlow();
    fw::db::SetWarningPresenter(
        [](const QString& title, const QString& text) { fw::forms::ShowWarning(title, text); });
    fw::forms::SetHeadless(headless);
    // A caller that answers the windows itself keeps doing so.
    if (headless && fw::forms::CurrentMessageResponder() == nullptr)
        fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
}

void LibraryApplication::ScheduleRelease() {
    if (owned != nullptr)
        __cxa_atexit(releaseOwned, nullptr, &__dso_handle);
}

bool LibraryApplication::Headless() {
    return headless;
}

}  // namespace pendrako
