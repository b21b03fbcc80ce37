#pragma once

#include <QByteArray>

#include "framework/report/ReportTable.h"

namespace fw::report {

// The report as a complete UTF-8 HTML document: the title, the date and one table whose heading
// row is its <thead>; subtotal and total cells are bold and underlined.
class HtmlReportWriter {
public:
    static QByteArray write(const ReportTable& table);
};

}  // namespace fw::report
