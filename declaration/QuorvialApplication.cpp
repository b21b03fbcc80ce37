#include "declaration/QuorvialApplication.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "declaration/CommandLine.h"
#include "declaration/HeadlessCriteria.h"
#include "declaration/HeadlessRun.h"
#include "declaration/TFrQuorvial.h"
#include "declaration/TerminationSignals.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/export/OfficeDetection.h"
#include "framework/forms/feedback/ScriptProgressBridge.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/messages/WidgetSupport.h"
#include "framework/login/LoginFlow.h"
#include "framework/records/ErrorCatchingApplication.h"
#include "framework/util/ApplicationTitle.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/QtDiagnostics.h"
#include "framework/util/RuntimeFolder.h"
#include "framework/util/SpanishQtTexts.h"
#include "framework/util/TemporaryFiles.h"

using namespace Qt::StringLiterals;

namespace quorvial {

const char* const kApplicationTitle = "Declaración de Antibióticos Veterinarios";

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    // A path whose bytes are not UTF-8 must still name its file.
    for (int i = 0; i < argc; ++i)
        arguments << fw::util::FileNameCodec::decode(argv[i]);
    return arguments;
}

}  // namespace

void PrepareApplication(bool headless) {
    QCoreApplication::setApplicationName(u"Quorvial"_s);
    // Not Qt's display name: X11 would append it to every window and box title.
    fw::util::SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
    fw::util::ForceNumberAndDateSeparators();
    fw::util::InstallSpanishQtTexts();
    fw::forms::InstallScriptProgress();
    fw::db::SetWarningPresenter(
        [](const QString& title, const QString& text) { fw::forms::ShowWarning(title, text); });
    fw::forms::SetHeadless(headless);
    fw::login::InstallLoginFlow();
    if (headless)
        fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
}

int RunQuorvial(int argc, char** argv) {
    const CommandLine options = CommandLine::parse(argumentsOf(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", options.error.toLocal8Bit().constData(),
                     CommandLine::usage().toLocal8Bit().constData());
        return HeadlessRun::UsageError;
    }
    fw::util::QtDiagnostics::KeepOnlyFailures();
    fw::util::RuntimeFolder::Prepare();
    std::unique_ptr<QCoreApplication> app;
    if (options.headless && options.report) {
        // The report lays out its pages with fonts, which need the GUI side, but shows nothing.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else if (options.headless) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<fw::records::ErrorCatchingApplication>(argc, argv);
    }
    PrepareApplication(options.headless);
    // What a run ended outright left: hidden files beside its outputs, work folders.
    fw::util::TemporaryFiles::RemoveStray();

    if (options.headless)
        return HeadlessRun(options).run();

    TFrQuorvial window(fw::office::OfficeDetection::Desktop());
    window.setListFiles(options.listFiles);
    if (!window.FormShow())
        return TerminationSignals::received() != 0 ? TerminationSignals::exitStatus()
                                                   : HeadlessRun::StartFailed;
    // The window opens on the rows the column criteria leave, as if they had been typed.
    if (!HeadlessCriteria(options.criteria).apply(window.session())) {
        fw::forms::ShowSplash(QString());
        return HeadlessRun::UsageError;
    }
    window.show();
    int exitCode = 0;
    if (!options.screenshotPath.isEmpty()) {
        // Once the window has been laid out and painted, as the user first sees it.
        QTimer::singleShot(0, &window, [&] {
            if (!window.grab().save(options.screenshotPath, "PNG")) {
                std::fprintf(
                    stderr, "%s\n",
                    u"No se ha podido guardar la imagen en %1."_s.arg(options.screenshotPath)
                        .toLocal8Bit()
                        .constData());
                exitCode = HeadlessRun::OutputFailed;
            }
            window.GBNewResizableCancelar();
        });
    }
    const int result = app->exec();
    return exitCode != 0 ? exitCode : result;
}

}  // namespace quorvial
