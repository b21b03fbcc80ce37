#pragma once

#include <QString>
#include <memory>

#include "framework/forms/window/TFrGenericForm.h"
#include "framework/report/preview/PreviewFileDialog.h"
#include "framework/report/preview/ReportPrintJob.h"

class QKeyEvent;
class QLabel;
class QPrinter;
class QProgressBar;
class QToolButton;

namespace fw::report {

class PreviewPageView;
class ReportPages;

// The window a finished report is shown in before printing: its pages, one at a time, paged
// and zoomed; printing all or some of them; saving the report as a report file or exporting it;
// opening a saved report file. One preview window exists at a time: a second preview reuses it.
class TCQRPreview : public fw::forms::TFrGenericForm {
    Q_OBJECT

public:
    // Shows the report, captioned with `title`, and returns at once. The window frees itself
    // when closed.
    static TCQRPreview* Show(std::unique_ptr<ReportPages> pages, const QString& title);
    // Shows the report and returns once the window is closed.
    static void ShowModal(std::unique_ptr<ReportPages> pages, const QString& title);
    // The open preview window, nullptr when there is none.
    static TCQRPreview* Current();
    // The dialog that save and open ask for a file; an empty function brings the real one back.
    static void SetFileDialog(PreviewFileDialog dialog);

    const ReportPages* pages() const { return m_pages.get(); }
    // 1-based; 0 when the report has no pages.
    int page() const;
    int pageCount() const;
    int zoom() const;

    // The report builder's progress in percent: shown as progress + 1, cleared at 100.
    void setProgress(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCQRPreview();
    ~TCQRPreview() override;

    static TCQRPreview* Present(std::unique_ptr<ReportPages> pages, const QString& title,
                                bool modal);
    void setReport(std::unique_ptr<ReportPages> pages, const QString& title);
    QWidget* buildToolbar();
    // The page keys, seen before the window's controls see them.
    bool handlePageKey(const QKeyEvent& event);
    void updatePageCounter();
    QPrinter& printer();

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomToFit();
    void zoomTo100();
    void zoomToWidth();
    void zoomIn();
    void zoomOut();
    void printSetup();
    void print();
    void save();
    void load();

    std::unique_ptr<ReportPages> m_pages;
    QString m_title;
    ReportPrintJob m_printJob;
    std::unique_ptr<QPrinter> m_printer;
    bool m_closing = false;

    PreviewPageView* m_view;
    QToolButton* m_printButton = nullptr;
    QProgressBar* m_progress;
    QLabel* m_pageCounter;
};

}  // namespace fw::report
