/*
 * Decides for each export whether a document goes to the caller's target file or to a new file in
 * the export folder, and tracks whether the written document was opened for the user.
 */
#include "framework/export/ExportDestination.h"

#include "framework/export/DesktopDocument.h"
#include "framework/export/ExportFolder.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/Errors.h"

namespace fw::office {

void ExportDestination::RequireApplication(const std::function<bool()>& installed,
                                           const QString& notInstalled) const {
    // A document for a file of the caller's own needs no application; finding out what is
    // installed may start one.
    if (hasTargetFile() || installed())
        return;
    fw::forms::ShowSplash(QString());
    fw::forms::ShowWarning(QString(), notInstalled);
    throw AbortError(notInstalled);
}

QString ExportDestination::NextFile(const QString& extension) const {
    return hasTargetFile() ? m_target : ExportFolder::NewDocumentPath(m_title, extension);
}

void ExportDestination::Written(const QString& path) {
    m_produced = path;
    // Visible only when the desktop actually opened the document; a target file is never opened.
    m_visible = !hasTargetFile() && DesktopDocument::Open(path);
}

void ExportDestination::setVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Setting false only records the flag; setting true opens the last produced document, and a
    // failed open leaves visible false.
    if (visible && !m_produced.isEmpty() && !hasTargetFile())
        m_visible = DesktopDocument::Open(m_produced);
}

}  // namespace fw::office
