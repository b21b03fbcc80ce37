#pragma once

#include <QString>
#include <memory>

namespace fw::report {

class ReportPages;

// The report file the preview saves and opens: a versioned header, the report's table and every
// rendered page as a serialized picture, so that a loaded report shows, prints and exports
// exactly as it did when it was saved.
class ReportFile {
public:
    // Raises fw::Error naming the file; a failed save leaves the file as it was.
    static void save(const ReportPages& pages, const QString& path);
    // Raises fw::Error with a clear Spanish message for a file that is not a report file, is of
    // a later version or is cut short.
    static std::unique_ptr<ReportPages> load(const QString& path);
};

}  // namespace fw::report
