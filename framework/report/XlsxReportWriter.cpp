#include "framework/report/XlsxReportWriter.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "framework/report/DisplayNumber.h"
#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// What a spreadsheet can hold: rows and columns of one sheet, characters of one cell.
constexpr qsizetype MaximumRows = LXW_ROW_MAX;
constexpr int MaximumColumns = LXW_COL_MAX;
constexpr qsizetype MaximumCellChars = 32767;
// Column widths in characters: room for a short heading, no column wider than a screen.
constexpr int MinimumColumnWidth = 6;
constexpr int MaximumColumnWidth = 60;
constexpr int ColumnPadding = 2;
constexpr double TitleFontSize = 14;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw Error(u"No se puede escribir el fichero \"%1\": %2."_s.arg(path, reason));
}

QString reason(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            return u"no hay memoria suficiente"_s;
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_CREATING_XLSX_FILE:
            return u"no se puede escribir en la carpeta temporal"_s;
        default:
            return u"la hoja de cálculo no se ha podido componer (error %1)"_s.arg(int(error));
    }
}

uint8_t alignmentOf(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Right:
            return LXW_ALIGN_RIGHT;
        case CellAlignment::Center:
            return LXW_ALIGN_CENTER;
        case CellAlignment::Left:
            break;
    }
    return LXW_ALIGN_LEFT;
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

// Formats belong to the workbook; one per distinct look, made on first use.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    lxw_format* get(CellAlignment alignment, bool bold, bool underlined,
                    const QByteArray& numberFormat) {
        const Key key{alignment, bold, underlined, numberFormat};
        if (const auto found = m_formats.find(key); found != m_formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(m_workbook);
        format_set_align(format, alignmentOf(alignment));
        if (bold)
            format_set_bold(format);
        if (underlined)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        m_formats.emplace(key, format);
        return format;
    }

private:
    using Key = std::tuple<CellAlignment, bool, bool, QByteArray>;
    lxw_workbook* m_workbook;
    std::map<Key, lxw_format*> m_formats;
};

struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

double columnWidth(const ReportTable& table, int column) {
    qsizetype longest = table.columns.at(column).heading.size();
    for (const ReportLine& line : table.lines)
        longest = std::max(longest, ReportTable::cellText(line, column).size());
    return double(
        std::clamp<qsizetype>(longest + ColumnPadding, MinimumColumnWidth, MaximumColumnWidth));
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        fail(path, reason(error));
}

// The workbook into a file of its own; libxlsxwriter names the file itself.
void composeWorkbook(const ReportTable& table, const QString& path, const QString& scratchFolder,
                     const QString& workbookFile) {
    QByteArray temporaryFolder = util::FileNameCodec::encode(scratchFolder);
    lxw_workbook_options options{};
    // Rows go out in order, so each can be written to disk as soon as the next begins: the
    // memory stays flat however long the report.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporaryFolder.data();
    std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(
        workbook_new_opt(util::FileNameCodec::encode(workbookFile).constData(), &options));
    if (!workbook)
        fail(path, reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Informe");
    if (!sheet)
        fail(path, reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    FormatCache formats(workbook.get());

    lxw_row_t row = 0;
    if (!table.title.isEmpty()) {
        lxw_format* titleFormat = workbook_add_format(workbook.get());
        format_set_bold(titleFormat);
        format_set_font_size(titleFormat, TitleFontSize);
        check(worksheet_write_string(sheet, row++, 0, cellBytes(table.title).constData(),
                                     titleFormat),
              path);
    }
    if (!table.date.isEmpty())
        check(worksheet_write_string(sheet, row++, 0, cellBytes(table.date).constData(), nullptr),
              path);
    // A blank row keeps the title apart from the table, so the spreadsheet finds the table's
    // own range for sorting and filtering.
    if (row > 0)
        ++row;

    for (int c = 0; c < table.columnCount(); ++c) {
        const ReportTableColumn& column = table.columns.at(c);
        check(
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(table, c), nullptr),
            path);
        check(
            worksheet_write_string(sheet, row, lxw_col_t(c), cellBytes(column.heading).constData(),
                                   formats.get(column.alignment, true, false, {})),
            path);
    }
    worksheet_freeze_panes(sheet, row + 1, 0);
    ++row;

    for (const ReportLine& line : table.lines) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text = ReportTable::cellText(line, c);
            if (text.isEmpty())
                continue;
            const ReportTableColumn& column = table.columns.at(c);
            const bool emphasised = ReportTable::isEmphasised(line, c);
            const std::optional<DisplayNumber> number =
                column.numeric ? DisplayNumber::parse(text) : std::nullopt;
            if (number) {
                check(worksheet_write_number(
                          sheet, row, lxw_col_t(c), number->value,
                          formats.get(column.alignment, emphasised, emphasised, number->format)),
                      path);
            } else {
                check(worksheet_write_string(
                          sheet, row, lxw_col_t(c), cellBytes(text).constData(),
                          formats.get(column.alignment, emphasised, emphasised, {})),
                      path);
            }
        }
        ++row;
    }
    check(workbook_close(workbook.release()), path);
}

}  // namespace

void XlsxReportWriter::write(const ReportTable& table, const QString& path) {
    // Title, date, the blank row and the headings come before the lines.
    if (table.lines.size() + 4 > size_t(MaximumRows))
        fail(path, u"el informe tiene más líneas de las que caben en una hoja de cálculo"_s);
    if (table.columnCount() > MaximumColumns)
        fail(path, u"el informe tiene más columnas de las que caben en una hoja de cálculo"_s);

    // libxlsxwriter writes to a name of its own choosing; the finished workbook then replaces
    // the target in one step, so a failure never leaves half a workbook there.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(path, u"no se puede crear una carpeta temporal"_s);
    const QString workbookFile = scratch.filePath(u"informe.xlsx"_s);
    composeWorkbook(table, path, scratch.path(), workbookFile);

    QFile composed(workbookFile);
    if (!composed.open(QIODevice::ReadOnly))
        fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    const QByteArray content = composed.readAll();
    if (composed.error() != QFileDevice::NoError)
        fail(path, u"no se puede leer la hoja de cálculo compuesta en la carpeta temporal"_s);
    util::WholeFileWriter::write(path, content);
}

}  // namespace fw::report
