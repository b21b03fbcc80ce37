#include "framework/forms/window/ApplicationHooks.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "framework/forms/platform/SuspensionWatch.h"
#include "framework/forms/window/TCHintWindow.h"
#include "framework/forms/window/WindowHotKeys.h"

namespace fw::forms {

namespace {

// Windows live on the application's thread only, so plain counting is enough.
int windows = 0;

std::vector<QPointer<QObject>>& Hooks() {
    static std::vector<QPointer<QObject>> hooks;
    return hooks;
}

}  // namespace

void ApplicationHooks::WindowCreated() {
    if (windows++ > 0)
        return;
    for (QObject* hook : {TCHintWindow::InstallAsApplicationHint(), WindowHotKeys::Install(),
                          static_cast<QObject*>(SuspensionWatch::Install())}) {
        if (hook == nullptr)
            continue;
        // A window still open when the application goes takes its hooks with it.
        hook->setParent(QCoreApplication::instance());
        Hooks().emplace_back(hook);
    }
}

void ApplicationHooks::WindowDestroyed() {
    if (--windows > 0)
        return;
    for (const QPointer<QObject>& hook : Hooks()) {
        if (hook == nullptr)
            continue;
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(hook);
        delete hook.data();
    }
    Hooks().clear();
}

bool ApplicationHooks::Installed() {
    return !Hooks().empty();
}

}  // namespace fw::forms
