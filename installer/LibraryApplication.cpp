#include "installer/LibraryApplication.h"

#include <unistd.h>
#include <QApplication>
#include <QThread>
#include <cstdio>
#include <memory>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/db/DatabaseSession.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/login/LoginFlow.h"
#include "framework/util/ApplicationProvider.h"
#include "framework/util/GlobalSettings.h"
#include "installer/DisplayProbe.h"

using namespace Qt::StringLiterals;

namespace pendrako {

namespace {

std::recursive_mutex& CallLock() {
    static std::recursive_mutex lock;
    return lock;
}

int depth = 0;
bool headless = false;
// The platform the call's own application starts on.
QString platform;
// The application made for the running call, if it needed one.
QApplication* owned = nullptr;

// QApplication keeps references to its arguments for its whole life.
int argumentCount = 3;
char programName[] = "pendrako";
char platformOption[] = "-platform";
QByteArray platformArgument;
char* arguments[] = {programName, platformOption, nullptr, nullptr};

QtMessageHandler previousHandler = nullptr;
bool otherThread = false;

// Qt warns when an application is made on another thread than the one that first used Qt,
// where it shows no window; the library takes the warning as its answer.
void WithoutThreadWarning(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (message.startsWith(u"WARNING: QApplication was not created in the main()"_s)) {
        otherThread = true;
        return;
    }
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

QCoreApplication* MakeApplication() {
    if (depth == 0)
        return nullptr;
    if (owned == nullptr) {
        platformArgument = (headless ? u"offscreen"_s : platform).toLocal8Bit();
        arguments[2] = platformArgument.data();
        argumentCount = 3;
        previousHandler = qInstallMessageHandler(WithoutThreadWarning);
        owned = new QApplication(argumentCount, arguments);
        qInstallMessageHandler(previousHandler);
        // The library's windows are modal questions: closing one never ends anything.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    return owned;
}

// Whether this thread can show windows: Qt runs them on the thread that first used it only, and
// the display's client library corrupts memory when that thread is not the process's own main
// thread. A throwaway application asks Qt.
bool OnQtMainThread() {
    if (::gettid() != ::getpid())
        return false;
    otherThread = false;
    previousHandler = qInstallMessageHandler(WithoutThreadWarning);
    {
        int count = 1;
        const QCoreApplication probe(count, arguments);
    }
    qInstallMessageHandler(previousHandler);
    return !otherThread;
}

void SayNoWindowsFromThisThread() {
    std::fputs(
        "Pendrako: este hilo no puede mostrar ventanas: solo el hilo principal del proceso "
        "las muestra; los mensajes se escriben aquí y se responden "
        "con su botón predeterminado.\n",
        stderr);
    std::fflush(stderr);
}

void PrepareOnce() {
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The installer's command line is not ours: the login window never takes a server from it,
    // and the aliases it defines are saved for every program of the machine.
    fw::db::SetCommandLineIgnored(true);
    fw::login::InstallLoginFlow();
    fw::db::SetWarningPresenter(
        [](const QString& title, const QString& text) { fw::forms::ShowWarning(title, text); });
    fw::util::SetApplicationProvider(MakeApplication);
}

// The display the call's own application would use, probed once per process: the notice of
// an unreachable display is given once.
const DisplayProbe::Result& ProbedDisplay() {
    static const DisplayProbe::Result result = [] {
        DisplayProbe::Result probed = DisplayProbe::Probe();
        if (probed.platform.isEmpty() && !probed.unreachable.isEmpty()) {
            const QString notice = u"Pendrako: no se puede conectar con la pantalla ("_s +
                                   probed.unreachable +
                                   u"); los mensajes se escriben aquí y se responden "
                                   "con su botón predeterminado.\n"_s;
            std::fputs(notice.toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
        return probed;
    }();
    return result;
}

}  // namespace

LibraryApplication::LibraryApplication() : m_lock(CallLock()) {
    m_outermost = depth++ == 0;
    if (m_outermost)
        begin();
}

LibraryApplication::~LibraryApplication() {
    if (m_outermost)
        end();
    --depth;
}

void LibraryApplication::begin() {
    PrepareOnce();
    QCoreApplication* caller = QCoreApplication::instance();
    auto* callerWidgets = qobject_cast<QApplication*>(caller);
    if (qEnvironmentVariable("PENDRAKO_HEADLESS") == u"1"_s) {
        headless = true;
    } else if (caller != nullptr) {
        // A program without widgets, or one whose windows nobody sees, has nobody to ask.
        const QString shownOn = QGuiApplication::platformName();
        headless = callerWidgets == nullptr || shownOn == u"offscreen"_s || shownOn == u"minimal"_s;
    } else {
        platform = ProbedDisplay().platform;
        headless = platform.isEmpty();
        if (!headless && !OnQtMainThread()) {
            headless = true;
            SayNoWindowsFromThisThread();
        }
    }
    fw::forms::SetHeadless(headless);
    // A caller that answers the windows itself keeps doing so.
    if (headless && fw::forms::CurrentMessageResponder() == nullptr) {
        fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
        m_ownResponder = true;
    }
    if (callerWidgets != nullptr && callerWidgets->thread() == QThread::currentThread()) {
        // The caller's event loop must not end when the last library window closes.
        m_callerWidgets = true;
        m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    if (caller == nullptr) {
        // The framework's fixed separators, for this call only: a program that makes its own
        // application later finds its locale as it was.
        m_locale = QLocale();
        m_localeSet = true;
        fw::util::ForceNumberAndDateSeparators();
    }
}

void LibraryApplication::end() {
    if (owned != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete owned;
        owned = nullptr;
    } else {
        // Nothing of the library's may stay with an application that outlives the call: the
        // library may be unloaded before it ends.
        fw::db::DatabaseSession::LeaveApplication();
    }
    if (m_localeSet)
        QLocale::setDefault(m_locale);
    if (m_callerWidgets)
        QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    if (m_ownResponder)
        fw::forms::SetMessageResponder(nullptr);
    fw::forms::SetHeadless(false);
    headless = false;
}

}  // namespace pendrako
