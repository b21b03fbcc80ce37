#include "framework/export/XlsxSheetWriter.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "framework/report/DisplayNumber.h"
#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

constexpr qsizetype MaximumCellChars = 32767;
constexpr int ColumnPadding = 2;
constexpr int MinimumColumnWidth = 4;
constexpr int MaximumColumnWidth = 255;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw Error(u"No se puede escribir el fichero \"%1\": %2."_s.arg(path, reason));
}

void check(lxw_error error, const QString& path) {
    if (error == LXW_NO_ERROR)
        return;
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            fail(path, u"no hay memoria suficiente"_s);
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_CREATING_XLSX_FILE:
            fail(path, u"no se puede escribir en la carpeta temporal"_s);
        default:
            fail(path, u"la hoja de cálculo no se ha podido componer (error %1)"_s.arg(int(error)));
    }
}

QByteArray cellBytes(const QString& text) {
    if (text.size() <= MaximumCellChars)
        return text.toUtf8();
    // A longer text does not fit a cell; its start is kept, never half a surrogate pair.
    qsizetype end = MaximumCellChars;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).toUtf8();
}

struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

int columnCount(const ExcelSheet& sheet) {
    qsizetype count = 0;
    for (const QStringList& row : sheet.rows)
        count = std::max(count, row.size());
    return int(count);
}

bool isNumeric(const ExcelSheet& sheet, int column) {
    return size_t(column) < sheet.numeric.size() && sheet.numeric[size_t(column)];
}

double columnWidth(const ExcelSheet& sheet, int column) {
    qsizetype longest = 0;
    for (const QStringList& row : sheet.rows) {
        if (column < row.size())
            longest = std::max(longest, row.at(column).size());
    }
    return double(
        std::clamp<qsizetype>(longest + ColumnPadding, MinimumColumnWidth, MaximumColumnWidth));
}

class SheetComposer {
public:
    SheetComposer(const ExcelSheet& sheet, const QString& path, lxw_workbook* workbook)
        : m_sheet(sheet), m_path(path), m_workbook(workbook) {}

    void compose() {
        lxw_worksheet* worksheet = workbook_add_worksheet(m_workbook, "Hoja1");
        if (worksheet == nullptr)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED, m_path);
        m_text = workbook_add_format(m_workbook);
        format_set_num_format(m_text, "@");
        m_title = workbook_add_format(m_workbook);
        format_set_bold(m_title);
        format_set_underline(m_title, LXW_UNDERLINE_SINGLE);
        m_textTitle = workbook_add_format(m_workbook);
        format_set_bold(m_textTitle);
        format_set_underline(m_textTitle, LXW_UNDERLINE_SINGLE);
        format_set_num_format(m_textTitle, "@");

        const int columns = columnCount(m_sheet);
        for (int c = 0; c < columns; ++c) {
            // The whole column is text, so what is typed into it later stays text as well.
            check(
                worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), columnWidth(m_sheet, c),
                                     isNumeric(m_sheet, c) ? nullptr : m_text),
                m_path);
        }
        for (qsizetype r = 0; r < m_sheet.rows.size(); ++r) {
            const QStringList& row = m_sheet.rows.at(r);
            for (int c = 0; c < row.size(); ++c)
                writeCell(worksheet, lxw_row_t(r), c, row.at(c));
        }
    }

private:
    void writeCell(lxw_worksheet* worksheet, lxw_row_t row, int column, const QString& text) {
        const bool numeric = isNumeric(m_sheet, column);
        if (row == 0) {
            // The titles are text whatever the column holds.
            check(worksheet_write_string(worksheet, row, lxw_col_t(column),
                                         cellBytes(text).constData(),
                                         numeric ? m_title : m_textTitle),
                  m_path);
            return;
        }
        if (text.isEmpty())
            return;
        const std::optional<fw::report::DisplayNumber> number =
            numeric ? fw::report::DisplayNumber::parse(text) : std::nullopt;
        if (number) {
            check(worksheet_write_number(worksheet, row, lxw_col_t(column), number->value,
                                         numberFormat(number->format)),
                  m_path);
            return;
        }
        check(worksheet_write_string(worksheet, row, lxw_col_t(column), cellBytes(text).constData(),
                                     numeric ? nullptr : m_text),
              m_path);
    }

    lxw_format* numberFormat(const QByteArray& format) {
        lxw_format*& made = m_numberFormats[format];
        if (made == nullptr) {
            made = workbook_add_format(m_workbook);
            format_set_num_format(made, format.constData());
        }
        return made;
    }

    const ExcelSheet& m_sheet;
    const QString& m_path;
    lxw_workbook* m_workbook;
    lxw_format* m_text = nullptr;
    lxw_format* m_title = nullptr;
    lxw_format* m_textTitle = nullptr;
    std::map<QByteArray, lxw_format*> m_numberFormats;
};

// The workbook into a file of its own; libxlsxwriter names the file itself.
void composeWorkbook(const ExcelSheet& sheet, const QString& path, const QString& scratchFolder,
                     const QString& workbookFile) {
    QByteArray temporaryFolder = util::FileNameCodec::encode(scratchFolder);
    lxw_workbook_options options{};
    // Rows go out in order, so each is written to disk as soon as the next begins.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporaryFolder.data();
    std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(
        workbook_new_opt(util::FileNameCodec::encode(workbookFile).constData(), &options));
    if (!workbook)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED, path);
    QByteArray title = sheet.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    check(workbook_set_properties(workbook.get(), &properties), path);
    SheetComposer(sheet, path, workbook.get()).compose();
    check(workbook_close(workbook.release()), path);
}

}  // namespace

void XlsxSheetWriter::write(const ExcelSheet& sheet, const QString& path) {
    if (sheet.rows.size() > qsizetype(LXW_ROW_MAX))
        fail(path, u"hay más líneas de las que caben en una hoja de cálculo"_s);
    if (columnCount(sheet) > int(LXW_COL_MAX))
        fail(path, u"hay más columnas de las que caben en una hoja de cálculo"_s);

    // libxlsxwriter writes to a name of its own choosing; the finished workbook then replaces
    // the target in one step, so a failure never leaves half a workbook there.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(path, u"no se puede crear una carpeta temporal"_s);
    const QString workbookFile = scratch.filePath(u"libro.xlsx"_s);
    composeWorkbook(sheet, path, scratch.path(), workbookFile);

    QFile composed(workbookFile);
    if (!composed.open(QIODevice::ReadOnly))
        fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    const QByteArray content = composed.readAll();
    if (composed.error() != QFileDevice::NoError)
        fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    util::WholeFileWriter::write(path, content);
}

}  // namespace fw::office
