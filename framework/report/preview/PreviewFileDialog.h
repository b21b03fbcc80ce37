#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace fw::report {

// What the preview asks of a file dialog.
struct FileDialogRequest {
    enum class Mode { Save, Open };
    Mode mode = Mode::Save;
    QString caption;
    QString folder;
    // The name the dialog proposes.
    QString fileName;
    QStringList filters;
    int selectedFilter = 0;
};

// The file and the filter (0-based) the user confirmed.
struct FileChoice {
    QString fileName;
    int filterIndex = 0;
};

// Asks the user for a file; nothing when cancelled. Tests put their own answer in its place.
using PreviewFileDialog =
    std::function<std::optional<FileChoice>(QWidget* parent, const FileDialogRequest& request)>;

// The real dialog, in Spanish. Saving, a name typed without an extension gets the selected
// filter's one; an existing file is replaced only after the user agrees.
std::optional<FileChoice> ChooseFileWithDialog(QWidget* parent, const FileDialogRequest& request);

}  // namespace fw::report
