/*
 * Collects report rows as text, with cells split by tabs and rows ended by CR, and turns them into
 * one Word table. Cells go in directly through AddCell and EndRow, by position through StageCell
 * and WriteStagedRow, or as summaries through SetSummaryCell and WriteSummaryRow, which ends its
 * own row. Produce splits the text back into rows and adds the chosen format and the right or
 * centre alignments. It then hands the table to DocxWriter and the destination. setActive(false)
 * and the destructor drop the collected text.
 */
#include "framework/export/TOleWord.h"

#include <QScopeGuard>
#include <algorithm>

#include "framework/export/DocxWriter.h"
#include "framework/export/TFrExportaWord.h"
#include "framework/export/WordTableFormats.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

const QString SplashTitle = u"Exportación a Microsoft Word"_s;
constexpr QChar Tab = u'\t';
using fw::util::CR;
constexpr int SplashEvery = 10;

// These bounds apply to the fixed arrays; the setters ignore a column outside 0..128.
bool isColumn(int column) {
    return column >= 0 && column < TOleWord::MaximumColumns;
}

// The collected text as the word processor turns it into a table: a row at every CR, a cell
// at every tab. The CR that ends the last row starts no row of its own.
QList<QStringList> tableRows(const QString& text) {
    QList<QStringList> rows;
    // For example, "a\tb\rc\r" splits into "a\tb", "c" and "", which gives two rows; an empty text
    // gives none.
    const QStringList lines = text.split(CR);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only an empty final piece is dropped; an empty row in the middle stays as a row with one
        // empty cell.
        if (i == lines.size() - 1 && lines.at(i).isEmpty())
            break;
        rows.append(lines.at(i).split(Tab));
    }
    return rows;
}

}  // namespace

// The format stays Cuadrícula 1 until AskTableFormat or Produce picks another.
TOleWord::TOleWord(fw::report::OfficeApplications office)
    : m_tableFormat(TFrExportaWord::PreselectedFormat), m_office(std::move(office)) {}

TOleWord::~TOleWord() {
    setActive(false);
}

void TOleWord::setActive(bool active) {
    if (active) {
        activate();
        return;
    }
    m_active = false;
    // Only the text and the counts are cleared; the alignments, staged cells and summary cells are
    // kept.
    m_text.clear();
    m_cellsInRow = 0;
    m_columns = 0;
    m_rows = 0;
}

void TOleWord::activate() {
    if (m_active)
        return;
    m_destination.RequireApplication([this] { return m_office.installed().word; },
                                     u"Microsoft Word no se encuentra instalado en esta máquina"_s);
    m_active = true;
}

void TOleWord::AddCell(const QString& text) {
    if (m_cellsInRow > 0)
        m_text += Tab;
    m_text += text;
    ++m_cellsInRow;
    // m_columns is the widest row so far, and WriteSummaryRow writes that many cells.
    m_columns = std::max(m_columns, m_cellsInRow);
}

void TOleWord::SetColumnAlignment(int column, int alignment) {
    if (isColumn(column))
        m_alignments[size_t(column)] = alignment;
}

void TOleWord::EndRow() {
    m_text += CR;
    m_cellsInRow = 0;
    ++m_rows;
    // The splash shows the line count every tenth row: 10, 20, and so on.
    if (m_rows % SplashEvery == 0) {
        fw::forms::ShowSplash(SplashTitle);
        fw::forms::SetSplashText(u"Línea: "_s + QString::number(m_rows));
    }
}

void TOleWord::StageCell(const QString& text, int column) {
    if (!isColumn(column))
        return;
    m_staged[size_t(column)] = text;
    // Staging columns 0 and 3 gives a count of 4, so columns 1 and 2 go out empty.
    m_stagedCount = std::max(m_stagedCount, column + 1);
}

void TOleWord::WriteStagedRow() {
    // The width restarts from this row, so a following summary row matches it and not an earlier,
    // wider row. The caller ends the row.
    m_columns = m_stagedCount;
    for (int c = 0; c < m_stagedCount; ++c) {
        AddCell(m_staged[size_t(c)]);
        // Each staged cell is cleared, so a column the next row does not stage comes out empty.
        m_staged[size_t(c)].clear();
    }
    m_stagedCount = 0;
}

void TOleWord::SetSummaryCell(int column, const QString& text) {
    if (isColumn(column))
        m_summary[size_t(column)] = text;
}

void TOleWord::WriteSummaryRow() {
    const int count = std::min(m_columns, MaximumColumns);
    for (int c = 0; c < count; ++c)
        AddCell(m_summary[size_t(c)]);
    EndRow();
}

bool TOleWord::AskTableFormat() {
    int format = TFrExportaWord::PreselectedFormat;
    // On cancel m_tableFormat keeps its previous value.
    if (!TFrExportaWord::Ask(format)) {
        fw::forms::ShowSplash(QString());
        return false;
    }
    m_tableFormat = format;
    return true;
}

void TOleWord::Produce(int tableFormat) {
    // The format is checked before activate, so an unknown number fails even where Word is
    // missing.
    if (!WordTableFormats::IsValid(tableFormat))
        throw Error(u"El formato de tabla %1 de Microsoft Word no existe."_s.arg(tableFormat));
    activate();
    fw::forms::ShowSplash(SplashTitle);
    // The guard closes the splash on every exit, including a throw from DocxWriter.
    const auto closeSplash = qScopeGuard([] { fw::forms::ShowSplash(QString()); });

    fw::forms::SetSplashText(u"Asignando contenidos..."_s);
    WordTable table;
    table.rows = tableRows(m_text);
    table.format = tableFormat;
    table.title = m_destination.documentTitle();
    // The column count comes from the parsed rows, not from m_columns.
    qsizetype columns = 0;
    for (const QStringList& row : table.rows)
        columns = std::max(columns, row.size());
    const int aligned = int(std::min<qsizetype>(columns, MaximumColumns));
    table.alignments.assign(size_t(aligned), 0);
    for (int c = 0; c < aligned; ++c) {
        const int code = m_alignments[size_t(c)];
        // Only right (1) and centre (2) are copied; any other code stays left (0).
        if (code != 1 && code != 2)
            continue;
        fw::forms::SetSplashText(u"Asignando formato a la columna: "_s + QString::number(c + 1));
        table.alignments[size_t(c)] = code;
    }
    const QString file = m_destination.NextFile(u"docx"_s);
    DocxWriter::write(table, file);

    fw::forms::SetSplashText(u"Mostrando Microsoft Word..."_s);
    m_destination.Written(file);
}

void TOleWord::ProduceAskingFormat() {
    // A cancelled choice also drops the collected rows.
    if (!AskTableFormat()) {
        setActive(false);
        return;
    }
    Produce(m_tableFormat);
}

}  // namespace fw::office
