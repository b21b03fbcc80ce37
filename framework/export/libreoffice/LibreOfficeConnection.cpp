#include "framework/export/libreoffice/LibreOfficeConnection.h"

#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <rtl/bootstrap.hxx>

#include "framework/export/libreoffice/OfficePipe.h"
#include "framework/export/libreoffice/OfficeWait.h"
#include "framework/export/libreoffice/PipeConnection.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/Errors.h"
#include "framework/util/SystemHelpers.h"
#include "framework/util/TemporaryFiles.h"
#include "framework/util/Termination.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::XComponentContext;

namespace fw::office {

namespace {

constexpr int PollIntervalMs = 250;
// An office asked to end saves nothing and is gone in a moment.
constexpr int EndTimeoutMs = 10000;

struct Bridge {
    QString pipe;
    Reference<XComponentContext> context;
    // The office's process, when the program started it, and the private pipe it listens on.
    pid_t office = 0;
    bool started = false;
    QString privatePipe;
    QString folder;
};

// The UNO objects of this file are never destroyed: releasing them while the process exits, after
// the UNO runtime has shut down its threads, crashes.
Bridge& bridge() {
    static auto* current = new Bridge();
    return *current;
}

QString programFolder() {
    return QString::fromUtf8(QUORVIAL_LIBREOFFICE_PROGRAM);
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

// The office's component context over a connected, verified socket; raises fw::Error with the
// reason when the bridge cannot be made or the office does not answer in time.
Reference<XComponentContext> contextOver(int fd, pid_t office) {
    OfficeWait::ClearFailure();
    const OfficeWait wait;
    try {
        const Reference<css::connection::XConnection> connection(new PipeConnection(fd, office));
        const auto bridge =
            css::bridge::BridgeFactory::create(localContext())
                ->createBridge(rtl::OUString(), ToUno(u"urp"_s), connection, nullptr);
        return Reference<XComponentContext>(
            bridge->getInstance(ToUno(u"StarOffice.ComponentContext"_s)), css::uno::UNO_QUERY);
    } catch (const css::uno::Exception& error) {
        fw::util::Termination::Check();
        const QString failure = OfficeWait::Failure();
        throw fw::Error(u"No se pudo conectar con LibreOffice: "_s +
                        (failure.isEmpty() ? FromUno(error.Message) : failure));
    }
}

// The private pipe's folder of an office the program no longer speaks to.
void dropPrivateFolder(Bridge& current) {
    if (current.folder.isEmpty())
        return;
    QDir(current.folder).removeRecursively();
    fw::util::TemporaryFiles::Forget(current.folder);
    current.folder.clear();
}

// The processes started to listen on the private pipe: the office and its launcher. An office
// that was already running and took the request over is none of them.
QList<pid_t> listeningOn(const QString& privatePipe) {
    QList<pid_t> found;
    const QByteArray argument = (u"name="_s + privatePipe + u';').toUtf8();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const pid_t pid = pid_t(entry.toInt(&isProcess));
        QFile cmdline(u"/proc/%1/cmdline"_s.arg(entry));
        if (isProcess && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(argument))
            found << pid;
    }
    return found;
}

bool processGone(pid_t process) {
    QFile stat(u"/proc/%1/stat"_s.arg(process));
    // A zombie has ended; only its parent has not looked yet.
    return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
}

bool alive(const Reference<XComponentContext>& context) {
    try {
        const OfficeWait wait;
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
    fw::util::Termination::Check();
    Bridge& current = bridge();
    const QString pipe = PipeName();
    if (current.context.is() && current.pipe == pipe && alive(current.context))
        return current.context;
    current.context.clear();
    current.pipe = pipe;
    OfficeWait::ClearFailure();
    int fd = -1;
    pid_t office = 0;
    // An office of this user on the well-known pipe is taken as it is and left running.
    if (OfficePipe::Connect(pipe, fd, office) == OfficePipe::State::Connected) {
        current.context = contextOver(fd, office);
        current.office = office;
        current.started = false;
        return current.context;
    }
    // Otherwise one of the program's own, on a pipe no one else can reach or take first. An
    // office already running with the same user installation takes these arguments over and
    // starts listening; the new process then ends at once.
    if (SofficeProgram().isEmpty())
        throw fw::Error(u"No se encontró LibreOffice en esta máquina."_s);
    dropPrivateFolder(current);
    const OfficePipe::Private privatePipe = OfficePipe::MakePrivate();
    fw::util::TemporaryFiles::Remember(privatePipe.folder);
    current.folder = privatePipe.folder;
    current.privatePipe = privatePipe.pipeName;
    try {
        startOffice(privatePipe.pipeName);
        const QDeadlineTimer deadline(startTimeoutMs);
        while (!deadline.hasExpired()) {
            QThread::msleep(PollIntervalMs);
            fw::util::Termination::Check();
            if (OfficePipe::Connect(privatePipe.pipeName, fd, office) ==
                OfficePipe::State::Connected) {
                current.context = contextOver(fd, office);
                current.office = office;
                current.started = listeningOn(privatePipe.pipeName).contains(office);
                return current.context;
            }
        }
        throw fw::Error(
            u"LibreOffice no ha empezado a responder en %1 segundos."_s.arg(startTimeoutMs / 1000));
    } catch (const fw::Error&) {
        // An office still starting would be left running with no one to speak to it.
        EndStartedOffice();
        throw;
    }
}

void LibreOfficeConnection::EndStartedOffice() {
    Bridge& current = bridge();
    // An office that still answers is asked to end; one that stopped answering, or any after a
    // signal, is ended at once: it is the program's own and holds nothing else.
    if (current.started && fw::util::Termination::Received() == 0 &&
        OfficeWait::Failure().isEmpty() && current.context.is()) {
        try {
            const OfficeWait wait;
            css::frame::Desktop::create(current.context)->terminate();
        } catch (const css::uno::Exception&) {
            // The bridge goes down with the office, which may end the call with an error.
        }
        const QDeadlineTimer deadline(EndTimeoutMs);
        while (!processGone(current.office) && !deadline.hasExpired())
            QThread::msleep(PollIntervalMs / 5);
    }
    if (!current.privatePipe.isEmpty()) {
        for (const pid_t process : listeningOn(current.privatePipe))
            ::kill(process, SIGKILL);
    }
    current.context.clear();
    current.started = false;
    current.office = 0;
    current.privatePipe.clear();
    dropPrivateFolder(current);
}

QString LibreOfficeConnection::Failure() {
    return OfficeWait::Failure();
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
    // Accounts without a passwd entry would all share one name: theirs is their id.
    if (::getpwuid(::getuid()) == nullptr)
        return u"quorvial_uid%1"_s.arg(::getuid());
    QString user = fw::util::LocalUserName();
    user.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return u"quorvial_"_s + user;
}

}  // namespace fw::office
