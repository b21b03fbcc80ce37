/*
 * Helpers for the preview tests: one runs the external pdftotext tool to split a printed PDF into
 * page texts, and the other flushes pending deferred deletions so closed windows are really gone.
 */
#include "tests/preview/PreviewTesting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace test {

QStringList PdfPageTexts(const QString& path) {
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    // If the tool fails to start, runs past 30 seconds or exits with an error, the result is an
    // empty list, so callers see no pages rather than an exception.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

void DeleteClosedWindows() {
    // Sending DeferredDelete for every receiver runs the pending deleteLater calls now, without
    // spinning a full event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace test
