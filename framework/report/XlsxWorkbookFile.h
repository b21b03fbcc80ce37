#pragma once

#include <xlsxwriter.h>

#include <QByteArray>
#include <QString>
#include <functional>

namespace fw::report {

// What the .xlsx writers share around libxlsxwriter: its errors in Spanish, cell texts cut to
// what a cell holds, and a workbook composed under a scratch name of the library's own whose
// finished file then replaces the target in one step, so a failure never leaves half a
// workbook there.
namespace XlsxWorkbookFile {

// Raises fw::Error naming the file and the reason.
[[noreturn]] void Fail(const QString& path, const QString& reason);
// Raises Fail with libxlsxwriter's error in words, unless there is none.
void Check(lxw_error error, const QString& path);
// The text as a cell holds it: its start when it is longer, never half a surrogate pair.
QByteArray CellBytes(const QString& text);

// Opens a workbook that writes its rows out as they come, lets `compose` fill it, closes it
// and writes the result over `path` whole.
void Write(const QString& path, const std::function<void(lxw_workbook* workbook)>& compose);

}  // namespace XlsxWorkbookFile

}  // namespace fw::report
