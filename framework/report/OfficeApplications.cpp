#include "framework/report/OfficeApplications.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <memory>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

std::optional<InstalledOffice>& knownApplications() {
    static std::optional<InstalledOffice> known;
    return known;
}

OfficeApplications::Detector& detector() {
    static OfficeApplications::Detector detect;
    return detect;
}

OfficeApplications::FormatLister& writerFormatLister() {
    static OfficeApplications::FormatLister lister;
    return lister;
}

// The office's answer, asked once and shared by every window that waits for it.
QFuture<WriterFormats>& writerFormats() {
    static QFuture<WriterFormats> formats;
    return formats;
}

QFuture<WriterFormats> askWriterFormats() {
    QFuture<WriterFormats>& formats = writerFormats();
    const bool known = formats.isValid() && formats.isFinished() && formats.resultCount() > 0 &&
                       formats.result().failure.isEmpty();
    if (known || (formats.isValid() && !formats.isFinished()))
        return formats;
    auto promise = std::make_shared<QPromise<WriterFormats>>();
    formats = promise->future();
    promise->start();
    const OfficeApplications::FormatLister lister = writerFormatLister();
    if (!OfficeApplications::installed().openOffice || !lister) {
        promise->addResult(WriterFormats{});
        promise->finish();
        return formats;
    }
    QThreadPool::globalInstance()->start([promise, lister] {
        WriterFormats answer;
        try {
            answer.names = lister();
        } catch (const fw::Error& error) {
            answer.failure = error.message();
        }
        promise->addResult(answer);
        promise->finish();
    });
    return formats;
}

}  // namespace

InstalledOffice OfficeApplications::installed() {
    std::optional<InstalledOffice>& known = knownApplications();
    if (!known) {
        // Finding out may start an office application: once per process is enough.
        if (!detector())
            return {};
        known = detector()();
    }
    return *known;
}

void OfficeApplications::setInstalled(const std::optional<InstalledOffice>& installed) {
    knownApplications() = installed;
}

void OfficeApplications::setDetector(Detector detect) {
    detector() = std::move(detect);
    knownApplications().reset();
}

void OfficeApplications::setWriterFormatLister(FormatLister lister) {
    writerFormatLister() = std::move(lister);
    writerFormats() = QFuture<WriterFormats>();
}

QStringList OfficeApplications::TableFormatNames() {
    return {u"Ninguno"_s,      u"Básico 1"_s,     u"Básico 2"_s,     u"Básico 3"_s,
            u"Clásico 1"_s,    u"Clásico 2"_s,    u"Clásico 3"_s,    u"Clásico 4"_s,
            u"Vistoso 1"_s,    u"Vistoso 2"_s,    u"Vistoso 3"_s,    u"Columnas 1"_s,
            u"Columnas 2"_s,   u"Columnas 3"_s,   u"Columnas 4"_s,   u"Columnas 5"_s,
            u"Cuadrícula 1"_s, u"Cuadrícula 2"_s, u"Cuadrícula 3"_s, u"Cuadrícula 4"_s,
            u"Cuadrícula 5"_s, u"Cuadrícula 6"_s, u"Cuadrícula 7"_s, u"Cuadrícula 8"_s,
            u"Lista 1"_s,      u"Lista 2"_s,      u"Lista 3"_s,      u"Lista 4"_s,
            u"Lista 5"_s,      u"Lista 6"_s,      u"Lista 7"_s,      u"Lista 8"_s,
            u"Efectos 3D 1"_s, u"Efectos 3D 2"_s, u"Efectos 3D 3"_s, u"Moderno"_s,
            u"Elegante"_s,     u"Profesional"_s,  u"Sutil 1"_s,      u"Sutil 2"_s};
}

void OfficeApplications::WriterTableFormatNames(QObject* receiver,
                                                std::function<void(const WriterFormats&)> done) {
    auto* watcher = new QFutureWatcher<WriterFormats>(receiver);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            done(watcher->future().resultCount() > 0 ? watcher->result() : WriterFormats{});
        });
    watcher->setFuture(askWriterFormats());
}

}  // namespace fw::report
