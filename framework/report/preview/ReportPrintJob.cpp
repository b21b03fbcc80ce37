/*
 * Keeps which pages of a report print and how many copies, then prints them. Page bounds of 0 mean
 * the report's first or last page, and print clips the range to the pages the report actually has.
 * takeFrom reads a confirmed print dialog's printer back into the job.
 */
#include "framework/report/preview/ReportPrintJob.h"

#include <QPrinter>
#include <algorithm>

#include "framework/report/ReportPages.h"
#include "framework/report/ReportPrinting.h"

namespace fw::report {

int ReportPrintJob::dialogFrom() const {
    return m_firstPage == 0 ? 1 : m_firstPage;
}

int ReportPrintJob::dialogTo(int pageCount) const {
    return m_lastPage == 0 ? pageCount : m_lastPage;
}

void ReportPrintJob::takeFrom(const QPrinter& printer, int pageCount) {
    // A copy count below 1 from the printer is treated as one copy.
    m_copies = std::max(1, printer.copyCount());
    if (printer.printRange() == QPrinter::PageRange) {
        m_firstPage = printer.fromPage();
        m_lastPage = printer.toPage();
    } else {
        m_firstPage = 1;
        m_lastPage = pageCount;
    }
}

void ReportPrintJob::print(const ReportPages& pages, QPrinter& printer) const {
    const int count = pages.pageCount();
    // Examples with a 5-page report: a last page of 0 or 8 both print up to page 5. With a first
    // page of 0 printing starts at page 1; with a first page of 7 it starts at page 5.
    const int last = m_lastPage == 0 ? count : std::min(m_lastPage, count);
    // An empty report prints nothing.
    if (last < 1) {
        return;
    }
    const int first = std::clamp(m_firstPage, 1, last);
    // The driver makes the copies: painting the pages again would start a second job.
    printer.setCopyCount(m_copies);
    PaintPages(pages, printer, first, last);
}

}  // namespace fw::report
