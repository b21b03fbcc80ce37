#pragma once

#include <QString>
#include <QStringList>

namespace test {

// The text of each page of a PDF file, as pdftotext reads it.
QStringList PdfPageTexts(const QString& path);
// Deletes the windows that closed and asked to be deleted.
void DeleteClosedWindows();

}  // namespace test
