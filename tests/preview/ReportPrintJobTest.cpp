/*
 * Prints NumberedPages reports through ReportPrintJob into PDF files and reads the pages back with
 * pdftotext, to see which pages reached the printer. A job either keeps its defaults, which print
 * the whole report once, or takes its range and copies from a printer set up the way the print
 * dialog would leave it. dialogFrom and dialogTo give the range to offer in the dialog.
 */
#include <gtest/gtest.h>

#include <QPrinter>

#include "framework/report/preview/ReportPrintJob.h"
#include "tests/preview/NumberedPages.h"
#include "tests/preview/PreviewTesting.h"
#include "tests/support/TestEnvironment.h"

using fw::report::ReportPrintJob;
using test::NumberedPages;
using namespace Qt::StringLiterals;

namespace {

QStringList PrintToPdf(const ReportPrintJob& job, int pageCount, const QString& name) {
    // Each test writes its own file name in the impresion folder made by the test environment, so
    // the PDFs don't overwrite one another.
    const QString path = test::TestEnvironment::instance().makeFolder(u"impresion"_s) + u'/' + name;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    job.print(NumberedPages(pageCount, u"Informe"_s), printer);
    return test::PdfPageTexts(path);
}

// simplified collapses the spacing that pdftotext's layout mode adds, so each page can be compared
// with PageText.
QStringList PagesShown(const QStringList& texts) {
    QStringList shown;
    for (const QString& text : texts) {
        shown << text.simplified();
    }
    return shown;
}

TEST(ReportPrintJob, ANewJobOffersAndPrintsTheWholeReport) {
    const ReportPrintJob job;
    EXPECT_EQ(job.dialogFrom(), 1);
    // dialogTo takes the report's page count, so a new job offers pages 1 to 4 for a 4-page
    // report.
    EXPECT_EQ(job.dialogTo(4), 4);
    EXPECT_EQ(job.copies(), 1);
    EXPECT_EQ(PagesShown(PrintToPdf(job, 3, u"todo.pdf"_s)),
              QStringList({NumberedPages::PageText(1), NumberedPages::PageText(2),
                           NumberedPages::PageText(3)}));
}

TEST(ReportPrintJob, APageRangePrintsExactlyThosePages) {
    QPrinter dialogPrinter;
    dialogPrinter.setPrintRange(QPrinter::PageRange);
    dialogPrinter.setFromTo(2, 3);
    dialogPrinter.setCopyCount(2);
    ReportPrintJob job;
    // 5 is the report's page count; the dialog's range of 2 to 3 and its two copies pass into the
    // job.
    job.takeFrom(dialogPrinter, 5);
    EXPECT_EQ(job.firstPage(), 2);
    EXPECT_EQ(job.lastPage(), 3);
    EXPECT_EQ(job.copies(), 2);
    EXPECT_EQ(job.dialogFrom(), 2);
    EXPECT_EQ(job.dialogTo(5), 3);
    EXPECT_EQ(PagesShown(PrintToPdf(job, 5, u"rango.pdf"_s)),
              QStringList({NumberedPages::PageText(2), NumberedPages::PageText(3)}));
}

TEST(ReportPrintJob, AllPagesInTheDialogTakesTheWholeReport) {
    QPrinter dialogPrinter;
    dialogPrinter.setPrintRange(QPrinter::AllPages);
    ReportPrintJob job;
    job.takeFrom(dialogPrinter, 4);
    EXPECT_EQ(job.firstPage(), 1);
    EXPECT_EQ(job.lastPage(), 4);
}

TEST(ReportPrintJob, ARangeBeyondAShorterReportIsCutToItsPages) {
    QPrinter dialogPrinter;
    dialogPrinter.setPrintRange(QPrinter::PageRange);
    dialogPrinter.setFromTo(2, 6);
    ReportPrintJob job;
    job.takeFrom(dialogPrinter, 6);
    // The range runs to page 6 but the printed report has only 3 pages, so printing stops at page
    // 3.
    EXPECT_EQ(PagesShown(PrintToPdf(job, 3, u"corto.pdf"_s)),
              QStringList({NumberedPages::PageText(2), NumberedPages::PageText(3)}));
}

}  // namespace
