/*
 * Opens a document with the desktop's handler for its type, falling back to xdg-open, and warns
 * the user where the file was saved when neither starts.
 */
#include "framework/export/DesktopDocument.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include "framework/forms/messages/MessageHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::office {

bool DesktopDocument::Open(const QString& path) {
    // Platforms without desktop services (a virtual display, say) still have xdg-open.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ||
        QProcess::startDetached(u"xdg-open"_s, {path})) {
        return true;
    }
    // A carriage return separates the two sentences, and the path is shown with the platform's
    // native separators.
    fw::forms::ShowWarning(QString(), u"No se ha podido abrir el documento."_s + QChar(13) +
                                          u"El documento se ha guardado en "_s +
                                          QDir::toNativeSeparators(path) + u'.');
    return false;
}

}  // namespace fw::office
