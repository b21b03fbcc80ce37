#pragma once

#include <QString>

namespace fw::report {

class ReportPages;

// Every page of the report as a PDF file. The file holds the whole report or, on a failure, is
// left as it was; failures raise fw::Error with a Spanish message naming the file.
class PdfReportWriter {
public:
    static void write(const ReportPages& pages, const QString& path);
};

}  // namespace fw::report
