/*
 * Maps each save format to its dialog filter and file extension, turns a report title into a
 * usable file name, and writes a report in a chosen format. One table, in the same order as the
 * enum, feeds the filter list. Its position is the filter index that FormatOfFilter reads back.
 */
#include "framework/report/preview/ReportSaveFormats.h"

#include <QFileInfo>
#include <iterator>

#include "framework/report/HtmlReportWriter.h"
#include "framework/report/PdfReportWriter.h"
#include "framework/report/ReportFile.h"
#include "framework/report/ReportPages.h"
#include "framework/report/RtfReportWriter.h"
#include "framework/report/XlsxReportWriter.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// One row of the format table: the enum value, the filter text the file dialogs show, and the
// extension without its dot.
struct FormatEntry {
    ReportSaveFormat format;
    const char16_t* filter;
    const char16_t* extension;
};

// Excel is written as a real .xlsx workbook, so its filter names that extension.
constexpr FormatEntry Formats[] = {
    {ReportSaveFormat::ReportFile, u"Fichero de QuickReport (*.QR)", u"QR"},
    {ReportSaveFormat::Pdf, u"Documento PDF de Adobe (*.pdf)", u"pdf"},
    {ReportSaveFormat::Html, u"Página WEB (*.html)", u"html"},
    {ReportSaveFormat::Excel, u"Libro de Microsoft Office Excel (*.xlsx)", u"xlsx"},
    {ReportSaveFormat::Rtf, u"Formato RTF (*.rtf)", u"rtf"},
};

// A linear search over the table; a format not listed falls back to the first row, the report
// file.
const FormatEntry& EntryOf(ReportSaveFormat format) {
    for (const FormatEntry& entry : Formats) {
        if (entry.format == format) {
            return entry;
        }
    }
    return Formats[0];
}

}  // namespace

// The position of each filter matches its row in the table, and this is what lets FormatOfFilter
// turn a chosen filter index back into a format.
QStringList ReportSaveFormats::SaveFilters() {
    QStringList filters;
    for (const FormatEntry& entry : Formats) {
        filters << QString::fromUtf16(entry.filter);
    }
    return filters;
}

QString ReportSaveFormats::ReportFileFilter() {
    return QString::fromUtf16(EntryOf(ReportSaveFormat::ReportFile).filter);
}

ReportSaveFormat ReportSaveFormats::FormatOfFilter(int filterIndex) {
    // A negative index, or one past the table, such as -1 from a dialog with no selected filter,
    // saves as a report file.
    if (filterIndex < 0 || filterIndex >= static_cast<int>(std::size(Formats))) {
        return ReportSaveFormat::ReportFile;
    }
    return Formats[filterIndex].format;
}

QString ReportSaveFormats::Extension(ReportSaveFormat format) {
    return QString::fromUtf16(EntryOf(format).extension);
}

QString ReportSaveFormats::SafeFileName(const QString& title) {
    QString name;
    name.reserve(title.size());
    // Example: "Ventas 1/2: total?" becomes "Ventas 1-2  total". The slash becomes a dash, the
    // colon becomes a blank next to the existing one, and the question mark is dropped.
    for (const QChar c : title) {
        switch (c.unicode()) {
            case u'/':
            case u'\\':
            case u'|':
                name += u'-';
                break;
            case u':':
                name += u' ';
                break;
            case u'*':
            case u'?':
            case u'"':
            case u'<':
            case u'>':
                break;
            default:
                name += c;
        }
    }
    return name;
}

QString ReportSaveFormats::WithExtension(const QString& fileName, ReportSaveFormat format) {
    // Any suffix at all keeps the name as typed, so "informe.v2" saved as PDF stays "informe.v2",
    // while "informe" becomes "informe.pdf".
    if (!QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName + u'.' + Extension(format);
}

void ReportSaveFormats::Write(const ReportPages& pages, ReportSaveFormat format,
                              const QString& path) {
    switch (format) {
        case ReportSaveFormat::ReportFile:
            ReportFile::save(pages, path);
            break;
        case ReportSaveFormat::Pdf:
            PdfReportWriter::write(pages, path);
            break;
        case ReportSaveFormat::Html:
            // The HTML and RTF writers return the document's contents, which are then written to
            // the file in one piece; the other writers write to the path themselves. The HTML and
            // Excel writers work from the report's table rather than from its pages.
            fw::util::WholeFileWriter::write(path, HtmlReportWriter::write(pages.table()));
            break;
        case ReportSaveFormat::Excel:
            XlsxReportWriter::write(pages.table(), path);
            break;
        case ReportSaveFormat::Rtf:
            fw::util::WholeFileWriter::write(path, RtfReportWriter::write(pages));
            break;
    }
}

}  // namespace fw::report
