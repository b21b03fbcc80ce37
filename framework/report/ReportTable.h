#pragma once

#include <QString>
#include <vector>

#include "framework/report/ReportTotals.h"

namespace fw::report {

enum class CellAlignment { Left, Right, Center };

struct ReportTableColumn {
    QString heading;
    CellAlignment alignment = CellAlignment::Left;
    // The column holds numbers (as the grid's field says); its cells are written as numbers
    // where the format allows.
    bool numeric = false;
};

// The report as the export filters see it: the printed lines in a table, without the page layout.
struct ReportTable {
    QString title;
    // The printed date text; empty when the report prints none.
    QString date;
    std::vector<ReportTableColumn> columns;
    std::vector<ReportLine> lines;

    int columnCount() const { return static_cast<int>(columns.size()); }
    // A line shorter than the headings leaves its remaining cells empty and plain.
    static QString cellText(const ReportLine& line, int column);
    static bool isEmphasised(const ReportLine& line, int column);
};

}  // namespace fw::report
