#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "framework/report/Sumarization.h"

namespace fw::report {

// One report column as the totals see it.
class TotalsColumn {
public:
    bool Grouped = false;
    TSumarization Sumarization = TSumarization::tsNone;
    // Printed on this column's subtotal lines when it is the grouped one.
    QString GroupCaption;
    // The grid's display format for the column's totals; empty gives the general form.
    QString DisplayFormat;

    int BeginPos() const { return m_beginPos; }
    int EndPos() const { return m_endPos; }
    // Both raise fw::Error and keep the value when the range would be empty or start before 1.
    void setBeginPos(int value);
    void setEndPos(int value);
    // The part of a cell text that a group break compares: the whole text while EndPos is 0.
    QString comparedText(const QString& cell) const;

private:
    int m_beginPos = 1;
    int m_endPos = 0;
};

struct ReportLine {
    enum class Kind { Detail, Subtotal, Total };
    Kind kind = Kind::Detail;
    QStringList cells;
    // Bold and underlined cells: the caption and the totals of subtotal and total lines.
    std::vector<bool> emphasised;
};

// The rows of a report run with its subtotal lines at group breaks and its final total line,
// one line per call as the page renderer asks for them.
class ReportTotals {
public:
    static constexpr double MinStart = 1e12;
    static constexpr double MaxStart = -1e12;
    // Subtotal slots exist for the first columns only; later columns print nothing on
    // subtotal lines.
    static constexpr int SubtotalSlots = 20;

    // Gives the next row's cell texts, or nothing when the source is exhausted.
    using RowSource = std::function<std::optional<QStringList>()>;

    explicit ReportTotals(std::vector<TotalsColumn> columns);

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const TotalsColumn& column(int index) const { return m_columns.at(index); }

    // Resets accumulators, held row and break state for a new run.
    void start();
    // The next line to print; nothing once the final lines are out.
    std::optional<ReportLine> next(const RowSource& source);
    // A whole run over the rows.
    std::vector<ReportLine> run(const std::vector<QStringList>& rows);

    double grandTotal(int column) const { return m_columnState.at(column).grandTotal; }

private:
    struct ColumnState {
        double grandTotal = 0;
        std::array<double, SubtotalSlots> subtotals{};
        QString lastCompared;
        bool seen = false;
        bool breakPending = false;
    };

    static double startValue(TSumarization kind);
    void detectBreaks(const QStringList& cells);
    void accumulate(const QStringList& cells);
    static void addValue(double& accumulator, TSumarization kind, bool isNumber, double value);
    bool anyTotal() const;
    int captionColumn() const;
    // A subtotal line for the grouped column that has a break pending, if any; clears it.
    std::optional<ReportLine> pendingSubtotal();
    ReportLine subtotalLine(int groupedColumn);
    ReportLine totalLine() const;
    QString formatTotal(int column, double value) const;
    ReportLine detailLine(const QStringList& cells);

    std::vector<TotalsColumn> m_columns;
    std::vector<ColumnState> m_columnState;
    std::optional<QStringList> m_heldRow;
    bool m_sourceDone = false;
    bool m_totalPrinted = false;
};

}  // namespace fw::report
