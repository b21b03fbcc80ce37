#pragma once

class QPrinter;

namespace fw::report {

class ReportPages;

// Which pages of a report print and how many copies, as the printer set-up chose them. A page
// bound of 0 stands for the report's first or last page, so a job made before the report is
// known prints it whole.
class ReportPrintJob {
public:
    int firstPage() const { return m_firstPage; }
    int lastPage() const { return m_lastPage; }
    int copies() const { return m_copies; }

    // What the print dialog opens with: the first page (1 when unset) and the last page (the
    // page count when unset).
    int dialogFrom() const;
    int dialogTo(int pageCount) const;
    // Takes the range and the copies from a confirmed print dialog's printer: its page range,
    // or every page when it prints all.
    void takeFrom(const QPrinter& printer, int pageCount);

    // Prints the job's pages, cut to the pages the report has, on `printer`. Raises fw::Error
    // when the printer cannot be painted on.
    void print(const ReportPages& pages, QPrinter& printer) const;

private:
    int m_firstPage = 0;
    int m_lastPage = 0;
    int m_copies = 1;
};

}  // namespace fw::report
