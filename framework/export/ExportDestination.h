#pragma once

#include <QString>
#include <functional>

namespace fw::office {

// Where one Word or Excel export goes and what becomes of it: a file named by the caller
// (headless runs, tests), written and left alone; or a new document in the export folder,
// named after the report title and opened with the desktop's application.
class ExportDestination {
public:
    void setDocumentTitle(const QString& title) { m_title = title; }
    const QString& documentTitle() const { return m_title; }
    void setTargetFile(const QString& path) { m_target = path; }
    bool hasTargetFile() const { return !m_target.isEmpty(); }
    QString producedFile() const { return m_produced; }

    // Without the application and without a target file the export cannot be shown: closes
    // the splash, warns with `notInstalled` and ends the export with fw::AbortError.
    void RequireApplication(const std::function<bool()>& installed,
                            const QString& notInstalled) const;
    // The file the next document is written to.
    QString NextFile(const QString& extension) const;
    // The document was written to `path`: it is shown unless it went to the target file.
    void Written(const QString& path);
    // Whether the produced document is open in front of the user; setting it true opens the
    // last document produced, when it is not open yet and did not go to the target file.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

private:
    QString m_title;
    QString m_target;
    QString m_produced;
    bool m_visible = false;
};

}  // namespace fw::office
