#pragma once

#include <QString>

namespace fw::office {

// Where exported documents are written when no file is named: the user's documents
// folder, "Quorvial" below it.
class ExportFolder {
public:
    // The folder, created when missing; raises fw::Error when it cannot be created.
    static QString Path();
    // A file of the folder for a new document named after the report title, not yet taken:
    // "Title.docx", else "Title (2).docx", "Title (3).docx"...
    static QString NewDocumentPath(const QString& title, const QString& extension);
};

}  // namespace fw::office
