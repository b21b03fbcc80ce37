#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fw::util {

// A folder of the program's own in the temporary folder, that only the user can enter, removed
// with its content when the object goes; the next start removes one a process ended outright
// left behind.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString errorString() const { return m_folder.errorString(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

}  // namespace fw::util
