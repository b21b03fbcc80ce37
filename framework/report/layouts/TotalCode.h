#pragma once

#include <QString>

#include "framework/report/Sumarization.h"

namespace fw::report {

// The three-letter codes a stored layout keeps for a column's total: "NON", "SUM", "CON", "MIN"
// and "MAX". Any other text, the empty one included, reads as no total.
QString TotalCode(TSumarization total);
TSumarization TotalOfCode(const QString& code);

}  // namespace fw::report
