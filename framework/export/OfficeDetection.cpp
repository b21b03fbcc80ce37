#include "framework/export/OfficeDetection.h"

#include <QProcess>
#include <QStandardPaths>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/TOleOOWriter.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

const QString kWordDocument =
    u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s;
const QString kExcelWorkbook =
    u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s;

// How long the configuration dialog's question for the Writer table formats waits for an office
// that does not answer; the question runs on a worker thread, so no window waits for it.
constexpr int FormatProbeTimeoutMs = 10000;

bool registered(const QString& desktopEntry) {
    return !desktopEntry.isEmpty() && !OfficeDetection::IsLibreOffice(desktopEntry);
}

}  // namespace

fw::report::InstalledOffice OfficeDetection::Installed(const Answers& answers) {
    fw::report::InstalledOffice installed;
    installed.openOffice = answers.libreOffice;
    installed.word = registered(answers.wordApplication);
    installed.excel = registered(answers.excelApplication);
    return installed;
}

bool OfficeDetection::IsLibreOffice(const QString& desktopEntry) {
    return desktopEntry.contains(u"libreoffice"_s, Qt::CaseInsensitive) ||
           desktopEntry.contains(u"soffice"_s, Qt::CaseInsensitive);
}

QString OfficeDetection::DefaultApplication(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {u"query"_s, u"default"_s, mimeType});
    if (!query.waitForFinished(2000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

fw::report::OfficeApplications OfficeDetection::Desktop() {
    const auto detect = [] {
        Answers answers;
        // Present is enough to count, as a registered automation class was; whether the office
        // answers is found out when it is needed, away from the window.
        answers.libreOffice = !LibreOfficeConnection::SofficeProgram().isEmpty();
        answers.wordApplication = DefaultApplication(kWordDocument);
        answers.excelApplication = DefaultApplication(kExcelWorkbook);
        return Installed(answers);
    };
    const auto listWriterFormats = [] {
        // Raises with the reason when the office does not answer in time.
        LibreOfficeConnection::Reach(FormatProbeTimeoutMs);
        QStringList names;
        TOleOOWriter::TableAutoFormatNames(names);
        return names;
    };
    return fw::report::OfficeApplications(detect, listWriterFormats);
}

}  // namespace fw::office
