/*
 * Turns an ExcelSheet into a one-sheet workbook through libxlsxwriter. write checks the row and
 * column counts against the library's limits, then gives composeWorkbook to
 * XlsxWorkbookFile::Write, which supplies the open workbook. composeWorkbook sets the document
 * title, and SheetComposer first sets every column's width and format, then writes the cells row
 * by row. Each library status passes through Check along with the file path.
 */
#include "framework/export/XlsxSheetWriter.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <optional>

#include "framework/report/DisplayNumber.h"
#include "framework/report/XlsxWorkbookFile.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// Widths are in characters: the longest text plus padding, clamped. A longest text of 10 gives 12,
// an empty column gives 2 and is raised to 4, and 300 is cut to 255.
constexpr int ColumnPadding = 2;
constexpr int MinimumColumnWidth = 4;
constexpr int MaximumColumnWidth = 255;

using fw::report::XlsxWorkbookFile::CellBytes;
using fw::report::XlsxWorkbookFile::Check;
using fw::report::XlsxWorkbookFile::Fail;

// Rows may differ in length, so the widest row sets the column count; a sheet with no rows has
// none.
int columnCount(const ExcelSheet& sheet) {
    qsizetype count = 0;
    for (const QStringList& row : sheet.rows)
        count = std::max(count, row.size());
    return int(count);
}

// Columns past the end of numeric count as text, as the header promises.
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
        // A null worksheet is passed to Check as a memory failure, so it is reported like any
        // other library error.
        lxw_worksheet* worksheet = workbook_add_worksheet(m_workbook, "Hoja1");
        if (worksheet == nullptr)
            Check(LXW_ERROR_MEMORY_MALLOC_FAILED, m_path);
        // The formats are made before the column loop, because worksheet_set_column already needs
        // m_text.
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
            Check(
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
        // In text columns the title also gets the "@" format, so the column's text rule holds in
        // row 0 as well.
        if (row == 0) {
            // The titles are text whatever the column holds.
            Check(worksheet_write_string(worksheet, row, lxw_col_t(column),
                                         CellBytes(text).constData(),
                                         numeric ? m_title : m_textTitle),
                  m_path);
            return;
        }
        // Empty cells are not written at all; the column format still covers them.
        if (text.isEmpty())
            return;
        // Only numeric columns are parsed. A numeric cell that does not parse becomes a plain
        // string with no format, never a formula.
        const std::optional<fw::report::DisplayNumber> number =
            numeric ? fw::report::DisplayNumber::parse(text) : std::nullopt;
        if (number) {
            Check(worksheet_write_number(worksheet, row, lxw_col_t(column), number->value,
                                         numberFormat(number->format)),
                  m_path);
            return;
        }
        Check(worksheet_write_string(worksheet, row, lxw_col_t(column), CellBytes(text).constData(),
                                     numeric ? nullptr : m_text),
              m_path);
    }

    // operator[] adds a null entry the first time a format string is seen, and that is when the
    // format is made. Two cells both using "0.00" then share one lxw_format.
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

// The sheet in the workbook, with the report title as the document's title.
void composeWorkbook(const ExcelSheet& sheet, const QString& path, lxw_workbook* workbook) {
    // The bytes live in a local QByteArray, so properties.title stays valid while
    // workbook_set_properties reads it.
    QByteArray title = sheet.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    Check(workbook_set_properties(workbook, &properties), path);
    SheetComposer(sheet, path, workbook).compose();
}

}  // namespace

void XlsxSheetWriter::write(const ExcelSheet& sheet, const QString& path) {
    // Both limits are checked before any workbook is made, so an oversized sheet fails without
    // composing anything.
    if (sheet.rows.size() > qsizetype(LXW_ROW_MAX))
        Fail(path, u"hay más líneas de las que caben en una hoja de cálculo"_s);
    if (columnCount(sheet) > int(LXW_COL_MAX))
        Fail(path, u"hay más columnas de las que caben en una hoja de cálculo"_s);

    fw::report::XlsxWorkbookFile::Write(
        path, [&](lxw_workbook* workbook) { composeWorkbook(sheet, path, workbook); });
}

}  // namespace fw::office
