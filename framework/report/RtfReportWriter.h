#pragma once

#include <QByteArray>
#include <QString>

#include "framework/report/ReportLayout.h"
#include "framework/report/ReportTable.h"

namespace fw::report {

class ReportPages;

// The report as an RTF document on A4 paper turned as the report's pages: the title, the date and
// one table whose heading row repeats on every page, its columns as wide and its font as large as
// the printed report fits them, and a text cut where the printed report cuts it; subtotal and
// total cells are bold and underlined.
class RtfReportWriter {
public:
    static QByteArray write(const ReportPages& pages);
    static QByteArray write(const ReportTable& table, PageOrientation orientation);
    // Text as RTF in the Windows-1252 code page: \'xx for the characters the code page has,
    // \uN? for the rest, and the control characters \ { } escaped.
    static QByteArray escaped(const QString& text);
};

}  // namespace fw::report
