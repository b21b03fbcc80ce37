#include "framework/export/libreoffice/LibreOfficeConnection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <rtl/bootstrap.hxx>

#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/Errors.h"
#include "framework/util/SystemHelpers.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::XComponentContext;

namespace fw::office {

namespace {

constexpr int PollIntervalMs = 250;

struct Bridge {
    QString pipe;
    Reference<XComponentContext> context;
};

// The UNO objects of this file are never destroyed: releasing them while the process exits, after
// the UNO runtime has shut down its threads, crashes.
Bridge& bridge() {
    static auto* current = new Bridge();
    return *current;
}

QString programFolder() {
    return QStringLiteral(QUORVIAL_LIBREOFFICE_PROGRAM);
}

Reference<XComponentContext> localContext();

// Ends the bridges to the office before the process's static objects go. The bridge's writer
// thread sends the releases of remote objects after the calls that dropped them have returned;
// one still sending while the UNO runtime's type descriptions are destroyed at exit crashes.
// Disposing a bridge waits for its threads.
void disposeBridges() {
    try {
        const auto bridges =
            css::bridge::BridgeFactory::create(localContext())->getExistingBridges();
        for (const Reference<css::bridge::XBridge>& existing : bridges) {
            const Reference<css::lang::XComponent> component(existing, css::uno::UNO_QUERY);
            if (component.is())
                component->dispose();
        }
    } catch (const css::uno::Exception&) {
        // Nothing is left to wait for.
    }
}

// The client side of UNO, bootstrapped from the installation the program was built against.
Reference<XComponentContext> localContext() {
    static auto* local = new Reference<XComponentContext>();
    if (local->is())
        return *local;
    const QString folder = QUrl::fromLocalFile(programFolder()).toString(QUrl::FullyEncoded);
    try {
        // The office's own types besides the URE's: the bridge needs them to marshal calls.
        rtl::Bootstrap::set(ToUno(u"URE_MORE_TYPES"_s), ToUno(u"<"_s + folder + u"/types>*"_s));
        *local = cppu::defaultBootstrap_InitialComponentContext(ToUno(folder + u"/unorc"_s));
        // Registered after the runtime's own statics, so it runs before they are destroyed.
        std::atexit(disposeBridges);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(u"No se pudo iniciar UNO: "_s + FromUno(error.Message));
    }
    return *local;
}

Reference<XComponentContext> resolve(const QString& pipe) {
    const auto resolver = css::bridge::UnoUrlResolver::create(localContext());
    try {
        return Reference<XComponentContext>(
            resolver->resolve(
                ToUno(u"uno:pipe,name="_s + pipe + u";urp;StarOffice.ComponentContext"_s)),
            css::uno::UNO_QUERY);
    } catch (const css::connection::NoConnectException&) {
        return {};
    }
}

bool alive(const Reference<XComponentContext>& context) {
    try {
        return context->getServiceManager().is();
    } catch (const css::uno::RuntimeException&) {
        return false;
    }
}

bool displayAvailable() {
    if (qGuiApp != nullptr) {
        const QString platform = QGuiApplication::platformName();
        if (platform == u"offscreen"_s || platform == u"minimal"_s)
            return false;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void startOffice(const QString& pipe) {
    const QString program = LibreOfficeConnection::SofficeProgram();
    if (program.isEmpty())
        throw fw::Error(u"No se encontró LibreOffice en esta máquina."_s);
    QStringList arguments{u"--accept=pipe,name="_s + pipe + u";urp;StarOffice.ComponentContext"_s,
                          u"--norestore"_s, u"--nologo"_s, u"--nodefault"_s};
    if (!displayAvailable())
        arguments << u"--headless"_s << u"--invisible"_s;
    const QString profile = qEnvironmentVariable("QUORVIAL_LIBREOFFICE_PROFILE");
    if (!profile.isEmpty())
        arguments << u"-env:UserInstallation="_s +
                         QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Our own platform choice (offscreen in tests) must not hide the office's windows.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached())
        throw fw::Error(u"No se pudo iniciar LibreOffice: "_s + program);
}

}  // namespace

Reference<XComponentContext> LibreOfficeConnection::Context(int startTimeoutMs) {
    // The configuration dialog asks for the table formats on a worker thread.
    static std::mutex turns;
    const std::lock_guard<std::mutex> turn(turns);
    Bridge& current = bridge();
    const QString pipe = PipeName();
    if (current.context.is() && current.pipe == pipe && alive(current.context))
        return current.context;
    current.context.clear();
    current.pipe = pipe;
    try {
        current.context = resolve(pipe);
        if (current.context.is())
            return current.context;
        // An office already running with the same user installation takes these arguments
        // over and starts listening; the new process then ends at once.
        startOffice(pipe);
        const QDeadlineTimer deadline(startTimeoutMs);
        while (!deadline.hasExpired()) {
            QThread::msleep(PollIntervalMs);
            current.context = resolve(pipe);
            if (current.context.is())
                return current.context;
        }
    } catch (const css::uno::Exception& error) {
        throw fw::Error(u"No se pudo conectar con LibreOffice: "_s + FromUno(error.Message));
    }
    throw fw::Error(u"LibreOffice no respondió a tiempo."_s);
}

bool LibreOfficeConnection::ShowsWindows() {
    if (!displayAvailable())
        return false;
    const QString program = QFileInfo(SofficeProgram()).canonicalFilePath();
    const QDir folder(program.isEmpty() ? programFolder() : QFileInfo(program).absolutePath());
    return !folder.entryList({u"libvclplug_*"_s}, QDir::Files).isEmpty();
}

void LibreOfficeConnection::Reach(int startTimeoutMs) {
    Context(startTimeoutMs);
}

bool LibreOfficeConnection::Available() {
    static std::optional<bool> available;
    if (!available) {
        try {
            available = Context().is();
        } catch (const fw::Error&) {
            available = false;
        }
    }
    return *available;
}

QString LibreOfficeConnection::SofficeProgram() {
    const auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    if (qEnvironmentVariableIsSet("QUORVIAL_LIBREOFFICE_SOFFICE")) {
        const QString chosen = qEnvironmentVariable("QUORVIAL_LIBREOFFICE_SOFFICE");
        return executable(chosen) ? chosen : QString();
    }
    const QString onPath = QStandardPaths::findExecutable(u"soffice"_s);
    if (!onPath.isEmpty())
        return onPath;
    const QString installed = programFolder() + u"/soffice"_s;
    return executable(installed) ? installed : QString();
}

QString LibreOfficeConnection::PipeName() {
    const QString chosen = qEnvironmentVariable("QUORVIAL_LIBREOFFICE_PIPE");
    if (!chosen.isEmpty())
        return chosen;
    QString user = fw::util::LocalUserName();
    user.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return u"quorvial_"_s + user;
}

}  // namespace fw::office
