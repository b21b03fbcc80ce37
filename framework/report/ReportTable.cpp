/*
 * Reads a line's cell text and emphasis by column, treating columns past the line's end as empty
 * and plain.
 */
#include "framework/report/ReportTable.h"

namespace fw::report {

QString ReportTable::cellText(const ReportLine& line, int column) {
    return column < line.cells.size() ? line.cells.at(column) : QString();
}

bool ReportTable::isEmphasised(const ReportLine& line, int column) {
    return column < static_cast<int>(line.emphasised.size()) && line.emphasised.at(column);
}

}  // namespace fw::report
