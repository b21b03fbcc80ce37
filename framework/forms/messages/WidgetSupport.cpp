/*
 * Keeps the process-wide headless flag and decides whether this thread may show widgets;
 * qobject_cast rejects a bare QCoreApplication, and a call from another thread also answers false.
 */
#include "framework/forms/messages/WidgetSupport.h"

#include <QApplication>
#include <QThread>

namespace fw::forms {

namespace {

bool& headlessProcess() {
    static bool headless = false;
    return headless;
}

}  // namespace

bool WidgetsAvailable() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return !headlessProcess() && app != nullptr && QThread::currentThread() == app->thread();
}

void SetHeadless(bool headless) {
    headlessProcess() = headless;
}

bool HeadlessProcess() {
    return headlessProcess();
}

}  // namespace fw::forms
