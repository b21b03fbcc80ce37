#include "framework/export/ExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/report/preview/ReportSaveFormats.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// Most file systems take names of 255 bytes; the counter and the extension need room as well.
constexpr qsizetype MaximumBaseLength = 150;

QString baseName(const QString& title) {
    QString name = fw::report::ReportSaveFormats::SafeFileName(title).simplified();
    // A leading dot would hide the document from the user.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.left(MaximumBaseLength).trimmed();
    return name.isEmpty() ? u"Informe"_s : name;
}

}  // namespace

QString ExportFolder::Path() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Quorvial"_s;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw Error(u"No se puede crear la carpeta \"%1\"."_s.arg(folder));
    return folder;
}

QString ExportFolder::NewDocumentPath(const QString& title, const QString& extension) {
    const QDir folder(Path());
    const QString base = baseName(title);
    QString candidate = folder.filePath(base + u'.' + extension);
    for (int copy = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++copy)
        candidate = folder.filePath(u"%1 (%2).%3"_s.arg(base).arg(copy).arg(extension));
    return candidate;
}

}  // namespace fw::office
