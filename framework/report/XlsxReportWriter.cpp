/*
 * Writes a ReportTable to an .xlsx workbook through libxlsxwriter. write() first rejects tables
 * that a sheet can't hold, then passes composeWorkbook to XlsxWorkbookFile::Write, which supplies
 * the open workbook and saves it. composeWorkbook fills one sheet strictly top to bottom: the
 * optional title and date rows, a blank row, the bold headings with widths from columnWidth, then
 * one row per line. That order is needed because the workbook is opened in constant-memory mode. A
 * FormatCache shared across the sheet gives equal looks one workbook format, and each
 * libxlsxwriter result goes through Check, which turns a failure into an error naming the file.
 */
#include "framework/report/XlsxReportWriter.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "framework/report/DisplayNumber.h"
#include "framework/report/XlsxWorkbookFile.h"
#include "framework/util/Termination.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

using XlsxWorkbookFile::CellBytes;
using XlsxWorkbookFile::Check;
using XlsxWorkbookFile::Fail;

// What a spreadsheet can hold: rows and columns of one sheet, characters of one cell.
constexpr qsizetype MaximumRows = LXW_ROW_MAX;
constexpr int MaximumColumns = LXW_COL_MAX;
// Column widths in characters: room for a short heading, no column wider than a screen.
constexpr int MinimumColumnWidth = 6;
constexpr int MaximumColumnWidth = 60;
constexpr int ColumnPadding = 2;
constexpr double TitleFontSize = 14;

uint8_t alignmentOf(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Right:
            return LXW_ALIGN_RIGHT;
        case CellAlignment::Center:
            return LXW_ALIGN_CENTER;
        case CellAlignment::Left:
            break;
    }
    // Left, and any value the switch does not name, falls through to left alignment.
    return LXW_ALIGN_LEFT;
}

// Formats belong to the workbook; one per distinct look, made on first use.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    // The key is the whole look, so a heading, a plain cell and a bold, underlined total cell of
    // one column each get their own format. A repeated look returns the stored pointer rather than
    // calling workbook_add_format again, which would add one more format to the workbook for every
    // cell.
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

// Takes the longest of the heading and every line's cell text, adds the padding and clamps the
// result. For example, a 5-character heading with a 12-character longest cell gives 14; a
// 3-character heading over empty cells gives 5, raised to 6; an 80-character cell is cut to 60.
double columnWidth(const ReportTable& table, int column) {
    qsizetype longest = table.columns.at(column).heading.size();
    for (const ReportLine& line : table.lines)
        longest = std::max(longest, ReportTable::cellText(line, column).size());
    return double(
        std::clamp<qsizetype>(longest + ColumnPadding, MinimumColumnWidth, MaximumColumnWidth));
}

// The report's sheet in the workbook.
void composeWorkbook(const ReportTable& table, const QString& path, lxw_workbook* workbook) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Informe");
    if (!sheet)
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED, path);
    FormatCache formats(workbook);

    // With both a title and a date, they take rows 0 and 1, row 2 stays blank, headings go to row
    // 3 and lines start at row 4. With neither, headings sit in row 0.
    lxw_row_t row = 0;
    if (!table.title.isEmpty()) {
        // The title format is made directly instead of through the cache, because only this one
        // cell uses it.
        lxw_format* titleFormat = workbook_add_format(workbook);
        format_set_bold(titleFormat);
        format_set_font_size(titleFormat, TitleFontSize);
        Check(worksheet_write_string(sheet, row++, 0, CellBytes(table.title).constData(),
                                     titleFormat),
              path);
    }
    if (!table.date.isEmpty())
        Check(worksheet_write_string(sheet, row++, 0, CellBytes(table.date).constData(), nullptr),
              path);
    // A blank row keeps the title apart from the table, so the spreadsheet finds the table's
    // own range for sorting and filtering.
    if (row > 0)
        ++row;

    // Widths are set before any cell is written, and each heading is bold but keeps its column's
    // alignment.
    for (int c = 0; c < table.columnCount(); ++c) {
        const ReportTableColumn& column = table.columns.at(c);
        Check(
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(table, c), nullptr),
            path);
        Check(
            worksheet_write_string(sheet, row, lxw_col_t(c), CellBytes(column.heading).constData(),
                                   formats.get(column.alignment, true, false, {})),
            path);
    }
    // Freezes every row up to and including the headings, so they stay in view while the lines
    // scroll; in the example above, rows 0 to 3.
    worksheet_freeze_panes(sheet, row + 1, 0);
    ++row;

    for (const ReportLine& line : table.lines) {
        util::Termination::Check();
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text = ReportTable::cellText(line, c);
            // An empty cell is not written at all, so it stays blank in the sheet rather than
            // holding an empty string.
            if (text.isEmpty())
                continue;
            const ReportTableColumn& column = table.columns.at(c);
            // Subtotal and total cells marked as emphasised are both bold and underlined.
            const bool emphasised = ReportTable::isEmphasised(line, c);
            // Only numeric columns are parsed. Text there that DisplayNumber::parse rejects, and
            // every cell of other columns, is written as a string.
            const std::optional<DisplayNumber> number =
                column.numeric ? DisplayNumber::parse(text) : std::nullopt;
            if (number) {
                Check(worksheet_write_number(
                          sheet, row, lxw_col_t(c), number->value,
                          formats.get(column.alignment, emphasised, emphasised, number->format)),
                      path);
            } else {
                Check(worksheet_write_string(
                          sheet, row, lxw_col_t(c), CellBytes(text).constData(),
                          formats.get(column.alignment, emphasised, emphasised, {})),
                      path);
            }
        }
        ++row;
    }
}

}  // namespace

void XlsxReportWriter::write(const ReportTable& table, const QString& path) {
    // Title, date, the blank row and the headings come before the lines.
    if (table.lines.size() + 4 > size_t(MaximumRows))
        Fail(path, u"el informe tiene más líneas de las que caben en una hoja de cálculo"_s);
    // The columns are checked against the sheet's limit before anything is composed, so an
    // oversized table fails without creating a workbook.
    if (table.columnCount() > MaximumColumns)
        Fail(path, u"el informe tiene más columnas de las que caben en una hoja de cálculo"_s);

    XlsxWorkbookFile::Write(
        path, [&](lxw_workbook* workbook) { composeWorkbook(table, path, workbook); });
}

}  // namespace fw::report
