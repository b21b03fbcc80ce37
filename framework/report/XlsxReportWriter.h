#pragma once

#include <QString>

#include "framework/report/ReportTable.h"

namespace fw::report {

// The report as an .xlsx workbook: title, date, headings, rows, subtotal and total lines.
// Cells of numeric columns that read as numbers are numbers with the grid's grouping; every
// other cell is text (codes keep their leading zeros). The file holds the whole workbook or, on
// a failure, is left as it was; failures raise fw::Error with a Spanish message naming the file.
class XlsxReportWriter {
public:
    static void write(const ReportTable& table, const QString& path);
};

}  // namespace fw::report
