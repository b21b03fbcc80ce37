/*
 * Shares one detection result and one Writer-format request among all copies of an
 * OfficeApplications through their common Shared object. installed() runs the detector on first
 * use and keeps its answer. WriterTableFormatNames() calls installed() and then takes the shared
 * future from askWriterFormats, which runs the lister on the global thread pool. The answer
 * reaches the caller through a QFutureWatcher owned by the receiver.
 */
#include "framework/report/OfficeApplications.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <optional>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

struct OfficeApplications::Shared {
    Detector detect;
    FormatLister listWriterFormats;
    std::optional<InstalledOffice> known;
    // The office's answer, asked once and shared by every window that waits for it.
    QFuture<WriterFormats> writerFormats;

    QFuture<WriterFormats> askWriterFormats(const InstalledOffice& installed) {
        // A finished future with a result and no failure is kept for good; a failed one falls
        // through and is asked again.
        const bool answered = writerFormats.isValid() && writerFormats.isFinished() &&
                              writerFormats.resultCount() > 0 &&
                              writerFormats.result().failure.isEmpty();
        // A request that is still running is shared rather than started twice.
        if (answered || (writerFormats.isValid() && !writerFormats.isFinished()))
            return writerFormats;
        // The promise is shared with the worker task, which outlives this call.
        auto promise = std::make_shared<QPromise<WriterFormats>>();
        writerFormats = promise->future();
        promise->start();
        // Without OpenOffice or a lister, the future finishes at once with an empty list and no
        // failure, which later calls treat as answered.
        if (!installed.openOffice || !listWriterFormats) {
            promise->addResult(WriterFormats{});
            promise->finish();
            return writerFormats;
        }
        // The task holds its own copies of the promise and the lister, not the Shared object.
        QThreadPool::globalInstance()->start([promise, lister = listWriterFormats] {
            WriterFormats answer;
            try {
                answer.names = lister();
            } catch (const fw::Error& error) {
                answer.failure = error.message();
            }
            promise->addResult(answer);
            promise->finish();
        });
        return writerFormats;
    }
};

OfficeApplications::OfficeApplications(Detector detect, FormatLister listWriterFormats)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->detect = std::move(detect);
    m_shared->listWriterFormats = std::move(listWriterFormats);
}

OfficeApplications OfficeApplications::Known(const InstalledOffice& installed,
                                             FormatLister listWriterFormats) {
    return OfficeApplications([installed] { return installed; }, std::move(listWriterFormats));
}

InstalledOffice OfficeApplications::installed() const {
    // Finding out may start an office application: once is enough.
    if (!m_shared->known)
        m_shared->known = m_shared->detect ? m_shared->detect() : InstalledOffice{};
    return *m_shared->known;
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

void OfficeApplications::WriterTableFormatNames(
    QObject* receiver, std::function<void(const WriterFormats&)> done) const {
    // The watcher is parented to the receiver, so deleting the receiver deletes the watcher and
    // its connection, and done never runs.
    auto* watcher = new QFutureWatcher<WriterFormats>(receiver);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            // A future without a result gives an empty WriterFormats rather than calling result()
            // on nothing.
            done(watcher->future().resultCount() > 0 ? watcher->result() : WriterFormats{});
        });
    // The connection is made before setFuture, so a future that has already finished still reaches
    // done.
    watcher->setFuture(m_shared->askWriterFormats(installed()));
}

}  // namespace fw::report
