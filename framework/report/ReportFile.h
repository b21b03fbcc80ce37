#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace fw::report {

class ReportPages;

// The report file the preview saves and opens: a versioned header, then the report's table and
// each page as the texts, lines and boxes it paints, with the fonts it was laid out in. A
// loaded report shows, prints and exports as it did when it was saved, on any machine; nothing
// in the file is ever run, and every value is checked as it is read.
class ReportFile {
public:
    // The whole file of `pages`.
    static QByteArray bytes(const ReportPages& pages);
    // Raises fw::Error naming the file; a failed save leaves the file as it was.
    static void save(const ReportPages& pages, const QString& path);
    // Raises fw::Error with a clear Spanish message for a file that is not a report file, is of
    // another version, is cut short or holds anything a saved report cannot.
    static std::unique_ptr<ReportPages> load(const QString& path);
};

}  // namespace fw::report
