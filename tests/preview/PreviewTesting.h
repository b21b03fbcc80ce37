#pragma once

#include <QString>
#include <QStringList>

#include "tests/support/RecordingResponder.h"

namespace test {

// Replaces the message boxes with a recorder for the rest of the test.
fw::forms::RecordingResponder& InstallRecorder();
// The text of each page of a PDF file, as pdftotext reads it.
QStringList PdfPageTexts(const QString& path);
// Deletes the windows that closed and asked to be deleted.
void DeleteClosedWindows();

}  // namespace test
