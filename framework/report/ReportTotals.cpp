/*
 * Turns a stream of row cell texts into report lines: detail rows, a subtotal line whenever a
 * grouped column's compared text changes, and one total line at the end. next keeps state between
 * calls: a row held back behind its group's subtotal, per-column break flags, grand totals and
 * each grouped column's subtotals. Because of that state, start must run before each pass; the
 * constructor and run call it. A row is added to the totals only when its detail line is emitted.
 */
#include "framework/report/ReportTotals.h"

#include "framework/util/Errors.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::report {

void TotalsColumn::setBeginPos(int value) {
    // m_endPos starts at 0, so setEndPos must come first; before it, setBeginPos always throws.
    if (value <= 0 || value > m_endPos)
        throw fw::Error(u"BeginPos ha de ser > 0 y <= que EndPos"_s);
    m_beginPos = value;
}

void TotalsColumn::setEndPos(int value) {
    if (value <= 0 || value < m_beginPos)
        throw fw::Error(u"EndPos ha de ser > 0 y >= que BeginPos"_s);
    m_endPos = value;
}

QString TotalsColumn::comparedText(const QString& cell) const {
    if (m_endPos == 0)
        return cell;
    // Example: positions 3 to 5 of "AB1234" compare "123".
    return cell.mid(m_beginPos - 1, m_endPos - m_beginPos + 1);
}

ReportTotals::ReportTotals(std::vector<TotalsColumn> columns)
    : m_columns(std::move(columns)), m_columnState(m_columns.size()) {
    start();
}

double ReportTotals::startValue(TSumarization kind) {
    switch (kind) {
        case TSumarization::tsMin:
            // Minima start high and maxima low so that the first number replaces them.
            return MinStart;
        case TSumarization::tsMax:
            return MaxStart;
        default:
            return 0;
    }
}

void ReportTotals::start() {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        ColumnState& state = m_columnState[i];
        state = ColumnState();
        state.grandTotal = startValue(m_columns[i].Sumarization);
        // Slot c of a grouped column's subtotals starts from column c's own kind.
        for (size_t slot = 0; slot < state.subtotals.size() && slot < m_columns.size(); ++slot)
            state.subtotals[slot] = startValue(m_columns[slot].Sumarization);
    }
    m_heldRow.reset();
    m_sourceDone = false;
    m_totalPrinted = false;
}

std::optional<ReportLine> ReportTotals::next(const RowSource& source) {
    // Lines come out in this order: pending subtotals, the held row, new rows, the subtotals that
    // close the last groups, and the total.
    if (auto subtotal = pendingSubtotal())
        return subtotal;
    if (m_heldRow) {
        ReportLine line = detailLine(*m_heldRow);
        m_heldRow.reset();
        return line;
    }
    if (!m_sourceDone) {
        if (std::optional<QStringList> row = source()) {
            // Short rows are padded so that indexing cells by column stays in range.
            while (row->size() < columnCount())
                row->append(QString());
            detectBreaks(*row);
            if (auto subtotal = pendingSubtotal()) {
                // The row that opens the new group prints after its predecessor's subtotal.
                m_heldRow = std::move(row);
                return subtotal;
            }
            return detailLine(*row);
        }
        // Once the source returns nothing, it is not asked again.
        m_sourceDone = true;
        // The last group closes with the source.
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].Grouped && m_columnState[i].seen)
                m_columnState[i].breakPending = true;
        }
        // Only one subtotal comes out per call; the first check of later calls emits the rest.
        if (auto subtotal = pendingSubtotal())
            return subtotal;
    }
    // The total line comes only when some column is summarised, and only once.
    if (!m_totalPrinted && anyTotal()) {
        m_totalPrinted = true;
        return totalLine();
    }
    return std::nullopt;
}

std::vector<ReportLine> ReportTotals::run(const std::vector<QStringList>& rows) {
    start();
    size_t index = 0;
    const RowSource source = [&rows, &index]() -> std::optional<QStringList> {
        if (index == rows.size())
            return std::nullopt;
        return rows[index++];
    };
    std::vector<ReportLine> lines;
    while (std::optional<ReportLine> line = next(source))
        lines.push_back(std::move(*line));
    return lines;
}

void ReportTotals::detectBreaks(const QStringList& cells) {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_columns[i].Grouped)
            continue;
        ColumnState& state = m_columnState[i];
        const QString compared = m_columns[i].comparedText(cells[static_cast<int>(i)]);
        // A column's first row sets the baseline without a break.
        if (state.seen && compared != state.lastCompared)
            state.breakPending = true;
        state.lastCompared = compared;
        state.seen = true;
    }
}

void ReportTotals::addValue(double& accumulator, TSumarization kind, bool isNumber, double value) {
    switch (kind) {
        case TSumarization::tsNone:
            break;
        case TSumarization::tsCount:
            // Counts every row, numeric or not.
            accumulator += 1;
            break;
        case TSumarization::tsSum:
            if (isNumber)
                accumulator += value;
            break;
        case TSumarization::tsMin:
            if (isNumber && value < accumulator)
                accumulator = value;
            break;
        case TSumarization::tsMax:
            if (isNumber && value > accumulator)
                accumulator = value;
            break;
    }
}

void ReportTotals::accumulate(const QStringList& cells) {
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const TSumarization kind = m_columns[c].Sumarization;
        if (kind == TSumarization::tsNone)
            continue;
        // An empty cell reads as 0; text that is no number leaves sums, minima and maxima alone.
        const QString text = fw::util::RemoveThousands(cells[static_cast<int>(c)]);
        const bool isNumber = fw::util::IsNumber(text);
        const double value = isNumber ? fw::util::StrToFloatZero(text) : 0;
        addValue(m_columnState[c].grandTotal, kind, isNumber, value);
        // Columns from SubtotalSlots on reach only the grand total.
        if (c >= SubtotalSlots)
            continue;
        // Each grouped column keeps its own subtotals, so nested groups total independently.
        for (size_t g = 0; g < m_columns.size(); ++g) {
            if (m_columns[g].Grouped)
                addValue(m_columnState[g].subtotals[c], kind, isNumber, value);
        }
    }
}

bool ReportTotals::anyTotal() const {
    return std::any_of(m_columns.begin(), m_columns.end(), [](const TotalsColumn& column) {
        return column.Sumarization != TSumarization::tsNone;
    });
}

int ReportTotals::captionColumn() const {
    for (int i = 0; i < columnCount(); ++i) {
        if (m_columns[i].Sumarization == TSumarization::tsNone)
            return i;
    }
    // When every column is summarised, column 0 gets the caption and its figure then overwrites
    // it.
    return 0;
}

std::optional<ReportLine> ReportTotals::pendingSubtotal() {
    // With several breaks pending, the lowest grouped column's subtotal comes first.
    for (int g = 0; g < columnCount(); ++g) {
        if (m_columnState[g].breakPending) {
            m_columnState[g].breakPending = false;
            return subtotalLine(g);
        }
    }
    return std::nullopt;
}

ReportLine ReportTotals::subtotalLine(int groupedColumn) {
    ReportLine line;
    line.kind = ReportLine::Kind::Subtotal;
    for (int i = 0; i < columnCount(); ++i)
        line.cells.append(QString());
    line.emphasised.assign(m_columns.size(), false);
    const int caption = captionColumn();
    line.cells[caption] = m_columns[groupedColumn].GroupCaption;
    line.emphasised[caption] = true;
    auto& subtotals = m_columnState[groupedColumn].subtotals;
    for (int c = 0; c < columnCount() && c < SubtotalSlots; ++c) {
        const TSumarization kind = m_columns[c].Sumarization;
        if (kind == TSumarization::tsNone)
            continue;
        line.cells[c] = formatTotal(c, subtotals[c]);
        line.emphasised[c] = true;
        // Reset after printing so that the next group starts afresh; the grand total keeps
        // running.
        subtotals[c] = startValue(kind);
    }
    return line;
}

ReportLine ReportTotals::totalLine() const {
    ReportLine line;
    line.kind = ReportLine::Kind::Total;
    for (int i = 0; i < columnCount(); ++i)
        line.cells.append(QString());
    line.emphasised.assign(m_columns.size(), false);
    const int caption = captionColumn();
    line.cells[caption] = u"Total..."_s;
    line.emphasised[caption] = true;
    for (int c = 0; c < columnCount(); ++c) {
        if (m_columns[c].Sumarization == TSumarization::tsNone)
            continue;
        line.cells[c] = formatTotal(c, m_columnState[c].grandTotal);
        line.emphasised[c] = true;
    }
    return line;
}

QString ReportTotals::formatTotal(int column, double value) const {
    return fw::util::FormatFloat(m_columns[column].DisplayFormat, value);
}

ReportLine ReportTotals::detailLine(const QStringList& cells) {
    // Accumulating here, at emission, keeps a held row out of the subtotal printed before it.
    accumulate(cells);
    ReportLine line;
    line.cells = cells;
    line.emphasised.assign(m_columns.size(), false);
    return line;
}

}  // namespace fw::report
