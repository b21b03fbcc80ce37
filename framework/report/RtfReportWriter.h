#pragma once

#include <QByteArray>
#include <QString>

#include "framework/report/ReportTable.h"

namespace fw::report {

// The report as an RTF document on an A4 page: the title, the date and one table whose heading
// row repeats on every page; subtotal and total cells are bold and underlined.
class RtfReportWriter {
public:
    static QByteArray write(const ReportTable& table);
    // Text as RTF in the Windows-1252 code page: \'xx for the characters the code page has,
    // \uN? for the rest, and the control characters \ { } escaped.
    static QByteArray escaped(const QString& text);
};

}  // namespace fw::report
