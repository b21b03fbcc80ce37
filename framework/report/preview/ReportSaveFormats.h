#pragma once

#include <QString>
#include <QStringList>

namespace fw::report {

class ReportPages;

// The formats the preview writes a report in, in the order its save dialog lists them.
enum class ReportSaveFormat { ReportFile, Pdf, Html, Excel, Rtf };

class ReportSaveFormats {
public:
    // The save dialog's filters, one per format in enum order.
    static QStringList SaveFilters();
    // The open dialog's only filter.
    static QString ReportFileFilter();
    // The format of a filter of SaveFilters (0-based); any other index saves a report file.
    static ReportSaveFormat FormatOfFilter(int filterIndex);
    // The extension (without the dot) that the format's filter shows.
    static QString Extension(ReportSaveFormat format);

    // The report title as a file name: "/", "\" and "|" become "-", ":" a blank, and "*",
    // "?", the double quote, "<" and ">" are dropped.
    static QString SafeFileName(const QString& title);
    // A name typed without an extension gets the format's one.
    static QString WithExtension(const QString& fileName, ReportSaveFormat format);

    // Raises fw::Error with the writer's Spanish message; the file is left as it was.
    static void Write(const ReportPages& pages, ReportSaveFormat format, const QString& path);
};

}  // namespace fw::report
