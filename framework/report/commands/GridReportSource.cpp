/*
 * Presents a grid's content and its dataset as a ReportSource. Column titles, alignments and
 * fields come from GridContent, while cell texts follow the dataset's current record. A scan moves
 * that record: BeginScan bookmarks it, holds off the controls and goes to the first record;
 * ScanNext or ScanAdvance walk on; EndScan goes back to the bookmark and re-enables the controls.
 * Each method answers empty, false or zeros when there is no dataset.
 */
#include "framework/report/commands/GridReportSource.h"

#include <QWidget>
#include <algorithm>

#include "framework/grid/GridContent.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NationalCode.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

namespace fw::report {

GridReportSource::GridReportSource(fw::grid::TOrderDBGrid& grid)
    : GridReportSource(grid.content(), [&grid] { return grid.window()->windowTitle(); }) {}

fw::db::Dataset* GridReportSource::dataset() const {
    return m_content.dataset();
}

QString GridReportSource::GetReportTitle() const {
    // With no title callback the title is empty.
    return m_title ? m_title() : QString();
}

QStringList GridReportSource::GetColumnTitles() const {
    QStringList titles;
    for (const fw::grid::TGridColumn& column : m_content.columns())
        titles << column.caption;
    return titles;
}

QString GridReportSource::GetCellText(int column) const {
    fw::db::Dataset* records = dataset();
    // With no dataset, or with the cursor past the last record, the text is empty.
    if (!records || records->eof())
        return {};
    // The grid's text is looked up at the dataset's current record number.
    const QString text = m_content.cellText(records->recNo(), column);
    // The report form is asked first: finding the article column walks every column's name.
    if (fw::util::ReportFormOn() && isArticleColumn(column))
        return fw::util::ReportCode(text);
    // A currency column is reformatted with the money format only when the base currency is the
    // euro and the text is not empty. Thousands separators are stripped first so the text parses
    // as a number.
    if (m_content.states().at(column).currency && fw::util::GlobalMoneda().baseIsEuro &&
        !text.isEmpty())
        return fw::util::FormatFloat(fw::util::GlobalFormat().moneyFormat(),
                                     fw::util::StrToFloatZero(fw::util::RemoveThousands(text)));
    return text;
}

bool GridReportSource::isArticleColumn(int column) const {
    // With no article field name, no column is the article column.
    const QString article = m_content.ArticleFieldName();
    // Field names match regardless of case.
    return !article.isEmpty() &&
           m_content.column(column).fieldName.compare(article, Qt::CaseInsensitive) == 0;
}

QString GridReportSource::GetColumnDisplayFormat(int column) const {
    fw::db::Dataset* records = dataset();
    if (!records)
        return {};
    // A display format is given only for a numeric field that the dataset has. Otherwise the
    // answer is empty.
    const int field = records->fieldIndex(m_content.column(column).fieldName);
    if (field < 0 || !records->fields()[field].isNumeric())
        return {};
    return records->fields()[field].displayFormat;
}

Qt::Alignment GridReportSource::GetColumnAlignment(int column) const {
    return m_content.column(column).alignment;
}

QList<int> GridReportSource::GetColumnTextWidths() const {
    const int columns = int(m_content.columns().size());
    // One zero per column, returned as is when there is no dataset.
    QList<int> widths(columns, 0);
    fw::db::Dataset* records = dataset();
    if (!records)
        return widths;
    // Read by row, so the user's record stays current.
    const qsizetype count = std::min<qsizetype>(records->recordCount(), kMeasuredRecords);
    for (qsizetype row = 0; row < count; ++row) {
        for (int column = 0; column < columns; ++column)
            widths[column] =
                std::max(widths[column], int(m_content.cellText(row, column).trimmed().size()));
    }
    // Article codes print in their report form, with the check digit when one is configured.
    for (int column = 0; column < columns; ++column) {
        // Article columns are never narrower than the report code's length.
        if (isArticleColumn(column))
            widths[column] = std::max(widths[column], fw::util::ReportCodeLength());
    }
    return widths;
}

int GridReportSource::GetOrderColumnIndex() const {
    return m_content.OrderColumnIndex();
}

bool GridReportSource::IsNumericColumn(int column) const {
    fw::db::Dataset* records = dataset();
    if (!records)
        return false;
    const int field = records->fieldIndex(m_content.column(column).fieldName);
    return field >= 0 && records->fields()[field].isNumeric();
}

void GridReportSource::BeginScan() {
    fw::db::Dataset* records = dataset();
    if (!records)
        return;
    // The bookmark is taken before disableControls and first(), so EndScan can go back to the
    // user's record.
    m_bookmark = records->bookmark();
    records->disableControls();
    // The flag tells EndScan that there is a bookmark to return to; EndScan without BeginScan does
    // nothing.
    m_scanning = true;
    records->first();
}

bool GridReportSource::ScanNext() {
    // With one record after BeginScan, the first call moves past it and answers true; the second
    // answers false.
    fw::db::Dataset* records = dataset();
    if (!records || records->eof())
        return false;
    records->next();
    return true;
}

// With one record after BeginScan, the first call already answers false.
bool GridReportSource::ScanAdvance() {
    fw::db::Dataset* records = dataset();
    if (!records)
        return false;
    records->next();
    return !records->eof();
}

void GridReportSource::EndScan() {
    fw::db::Dataset* records = dataset();
    if (!records || !m_scanning)
        return;
    // The cursor goes back before the controls are re-enabled, so they see only the original
    // record.
    records->gotoBookmark(m_bookmark);
    m_scanning = false;
    records->enableControls();
}

}  // namespace fw::report
