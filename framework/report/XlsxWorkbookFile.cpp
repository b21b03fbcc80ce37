/*
 * Builds an .xlsx file out of sight and only then writes it to its target. Write opens a workbook
 * in a fresh scratch folder, lets the caller's compose function fill it, closes it, reads the
 * bytes back and passes them to WholeFileWriter. Any failure before that last step throws before
 * the target path is touched. Fail and Check turn problems into Error with a Spanish message
 * naming the target, and CellBytes cuts text down to what one cell holds.
 */
#include "framework/report/XlsxWorkbookFile.h"

#include <QFile>
#include <memory>

#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/WholeFileWriter.h"
#include "framework/util/WorkFolder.h"

using namespace Qt::StringLiterals;

namespace fw::report::XlsxWorkbookFile {

namespace {

// The largest number of characters a spreadsheet cell holds; QString sizes count UTF-16 units.
constexpr qsizetype MaximumCellChars = 32767;

struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

}  // namespace

void Fail(const QString& path, const QString& reason) {
    throw Error(u"No se puede escribir el fichero \"%1\": %2."_s.arg(path, reason));
}

// Fail always throws, so no case falls through into the next.
void Check(lxw_error error, const QString& path) {
    switch (error) {
        case LXW_NO_ERROR:
            return;
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            Fail(path, u"no hay memoria suficiente"_s);
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_CREATING_XLSX_FILE:
            Fail(path, u"no se puede escribir en la carpeta temporal"_s);
        default:
            Fail(path, u"la hoja de cálculo no se ha podido componer (error %1)"_s.arg(int(error)));
    }
}

QByteArray CellBytes(const QString& text) {
    if (text.size() <= MaximumCellChars)
        return text.toUtf8();
    qsizetype end = MaximumCellChars;
    // If the last kept unit is the first half of a surrogate pair, it is dropped so the pair is
    // never split; the result is then 32766 units.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).toUtf8();
}

void Write(const QString& path, const std::function<void(lxw_workbook* workbook)>& compose) {
    const util::WorkFolder scratch;
    if (!scratch.isValid())
        Fail(path, u"no se puede crear una carpeta temporal"_s);
    const QString workbookFile = scratch.filePath(u"libro.xlsx"_s);
    {
        // Kept in a named variable because options.tmpdir points into its bytes, which must stay
        // alive until workbook_close has run.
        QByteArray temporaryFolder = util::FileNameCodec::encode(scratch.path());
        lxw_workbook_options options{};
        // Rows go out in order, so each can be written to disk as soon as the next begins:
        // the memory stays flat however many rows there are.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = temporaryFolder.data();
        std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(
            workbook_new_opt(util::FileNameCodec::encode(workbookFile).constData(), &options));
        if (!workbook)
            Check(LXW_ERROR_MEMORY_MALLOC_FAILED, path);
        // If compose throws, the unique_ptr frees the workbook without writing the file.
        compose(workbook.get());
        // workbook_close writes the file and frees the workbook itself, so ownership is released
        // first and the deleter does not free it a second time.
        Check(workbook_close(workbook.release()), path);
    }
    QFile composed(workbookFile);
    if (!composed.open(QIODevice::ReadOnly))
        Fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    const QByteArray content = composed.readAll();
    if (composed.error() != QFileDevice::NoError)
        Fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    util::WholeFileWriter::write(path, content);
}

}  // namespace fw::report::XlsxWorkbookFile
