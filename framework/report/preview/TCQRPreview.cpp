/*
 * Runs the report preview window, reused through a shared pointer so that one window shows
 * whichever report was presented last. It owns the report pages and lends them to a
 * PreviewPageView. It also keeps a print job and a printer that is only created when first needed.
 * Toolbar buttons and page keys, caught by an application-wide event filter, call the navigation,
 * zoom, print, save and load commands. ShowModal runs a local event loop until the window is
 * destroyed. The window deletes itself on close, and closeEvent first detaches the pages, removes
 * the filter and clears the shared pointer.
 */
#include "framework/report/preview/TCQRPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/report/ReportFile.h"
#include "framework/report/ReportPages.h"
#include "framework/report/preview/PreviewIcons.h"
#include "framework/report/preview/PreviewPageView.h"
#include "framework/report/preview/ReportSaveFormats.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

constexpr int ToolbarHeight = 33;
constexpr int ButtonSide = 25;
constexpr int StatusPanelWidth = 200;
constexpr int ProgressWidth = 520;

// QPointer becomes null once the window is deleted, so Present creates a new window after the
// previous one has closed.
QPointer<TCQRPreview>& SharedPreview() {
    static QPointer<TCQRPreview> preview;
    return preview;
}

// Holds the file dialog set with SetFileDialog; while it is empty, AskForFile uses
// ChooseFileWithDialog.
PreviewFileDialog& FileDialog() {
    static PreviewFileDialog dialog;
    return dialog;
}

std::optional<FileChoice> AskForFile(QWidget* parent, const FileDialogRequest& request) {
    return FileDialog() ? FileDialog()(parent, request) : ChooseFileWithDialog(parent, request);
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The reason is placed after a carriage return, following the fixed message.
QString PrintingFailure(const QString& reason) {
    return u"No hay impresoras instaladas o la impresora no existe"_s + u'\r' + reason;
}

bool PrintersInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

// Layout and resizes still pending would give a zoom for the window's former size.
void ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TCQRPreview::TCQRPreview()
    : TFrGenericForm(u"CQRPreview"_s, QSize(900, 700)),
      m_view(new PreviewPageView(this)),
      m_progress(new QProgressBar),
      m_pageCounter(new QLabel) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Vista Preliminar"_s);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(u"StatusPanel"_s);
    m_progress->setObjectName(u"ProgressBar"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // Narrower in a narrow window, so that the page counter stays in sight.
    m_progress->setMaximumWidth(ProgressWidth);
    // The progress bar narrows from 520 down to 104 pixels.
    m_progress->setMinimumWidth(ProgressWidth / 5);
    statusBar->addWidget(m_progress);
    // An empty panel of fixed width between the progress bar and the page counter.
    auto* firstPanel = new QLabel;
    firstPanel->setFixedWidth(StatusPanelWidth);
    statusBar->addPermanentWidget(firstPanel);
    m_pageCounter->setObjectName(u"PageCounter"_s);
    m_pageCounter->setFixedWidth(StatusPanelWidth);
    statusBar->addPermanentWidget(m_pageCounter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());
    // A stretch factor of 1 gives the view all the height that the toolbar and the status bar
    // leave.
    layout->addWidget(m_view, 1);
    layout->addWidget(statusBar);

    // Each page change from the view, including those from setPages, refreshes the "Página n de m"
    // text.
    connect(m_view, &PreviewPageView::pageChanged, this, &TCQRPreview::updatePageCounter);
    // The window sees its keys before its controls do, as the page keys would otherwise
    // scroll the view.
    qApp->installEventFilter(this);
}

TCQRPreview::~TCQRPreview() = default;

QWidget* TCQRPreview::buildToolbar() {
    auto* toolbar = new QWidget;
    toolbar->setObjectName(u"Toolbar"_s);
    toolbar->setFixedHeight(ToolbarHeight);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(1);

    using Image = PreviewIcons::Image;
    // Creates a toolbar button with its name, tip and drawn icon, and connects its click to the
    // given member command. The button returns so that the print button can be kept. With NoFocus,
    // clicking a button leaves keyboard focus where it was.
    const auto add = [this, toolbar, row](const QString& name, const QString& hint, Image image,
                                          void (TCQRPreview::*command)()) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setIcon(PreviewIcons::icon(image));
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(ButtonSide, ButtonSide);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, command);
        row->addWidget(button);
        return button;
    };
    const auto gap = [row] { row->addSpacing(8); };

    add(u"ZoomToFit"_s, u"Zoom para encuadre"_s, Image::ZoomToFit, &TCQRPreview::zoomToFit);
    add(u"ZoomTo100"_s, u"Zoom al 100%"_s, Image::ZoomTo100, &TCQRPreview::zoomTo100);
    add(u"ZoomToWidth"_s, u"Zoom a página completa"_s, Image::ZoomToWidth,
        &TCQRPreview::zoomToWidth);
    add(u"BtAmpliar"_s, u"Ampliar"_s, Image::ZoomIn, &TCQRPreview::zoomIn);
    add(u"BtReducir"_s, u"Reducir"_s, Image::ZoomOut, &TCQRPreview::zoomOut);
    gap();
    add(u"FirstPage"_s, u"Primera página"_s, Image::FirstPage, &TCQRPreview::firstPage);
    add(u"PrevPage"_s, u"Página anterior"_s, Image::PrevPage, &TCQRPreview::previousPage);
    add(u"NextPage"_s, u"Página siguiente"_s, Image::NextPage, &TCQRPreview::nextPage);
    add(u"LastPage"_s, u"Última página"_s, Image::LastPage, &TCQRPreview::lastPage);
    gap();
    add(u"PrintSetup"_s, u"Configurar impresora"_s, Image::PrinterSetup, &TCQRPreview::printSetup);
    // Kept so that print can disable it while a job runs.
    m_printButton = add(u"Print"_s, u"Imprimir"_s, Image::Print, &TCQRPreview::print);
    gap();
    add(u"Save"_s, u"Guardar como ..."_s, Image::Save, &TCQRPreview::save);
    add(u"Load"_s, u"Abrir fichero QuickReport (QR)"_s, Image::Open, &TCQRPreview::load);
    row->addStretch(1);

    auto* exit = new QPushButton(u"&Cerrar"_s, toolbar);
    exit->setObjectName(u"Exit"_s);
    exit->setToolTip(u"Cerrar la vista preliminar"_s);
    exit->setFixedSize(75, ButtonSide);
    exit->setFocusPolicy(Qt::NoFocus);
    // Closing runs closeEvent, and the Qt::WA_DeleteOnClose attribute then deletes the window.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(exit);
    return toolbar;
}

TCQRPreview* TCQRPreview::Current() {
    return SharedPreview();
}

void TCQRPreview::SetFileDialog(PreviewFileDialog dialog) {
    FileDialog() = std::move(dialog);
}

TCQRPreview* TCQRPreview::Present(std::unique_ptr<ReportPages> pages, const QString& title,
                                  bool modal) {
    TCQRPreview* preview = Current();
    // A new window is only created when no shared one is alive.
    if (preview == nullptr) {
        // Frees itself when closed.
        preview = new TCQRPreview;
        SharedPreview() = preview;
    }
    if (modal && preview->windowModality() != Qt::ApplicationModal) {
        // Modality takes effect when the window is shown.
        preview->hide();
        preview->setWindowModality(Qt::ApplicationModal);
    }
    preview->setReport(std::move(pages), title);
    preview->show();
    preview->raise();
    preview->activateWindow();
    // The zoom is chosen after the window is shown, so it is based on the window's shown size;
    // zoomToWidth processes pending layout events first.
    preview->zoomToWidth();
    return preview;
}

TCQRPreview* TCQRPreview::Show(std::unique_ptr<ReportPages> pages, const QString& title) {
    return Present(std::move(pages), title, false);
}

void TCQRPreview::ShowModal(std::unique_ptr<ReportPages> pages, const QString& title) {
    // Held in a QPointer because showing the window runs events that may delete it before the
    // check below.
    const QPointer<TCQRPreview> preview = Present(std::move(pages), title, true);
    // Events run while the window is shown, and may have closed it already.
    if (preview == nullptr || preview->m_closing) {
        return;
    }
    QEventLoop loop;
    // The loop ends when the window is deleted, which follows its close because of
    // Qt::WA_DeleteOnClose.
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void TCQRPreview::setReport(std::unique_ptr<ReportPages> pages, const QString& title) {
    // The view lets go of the old pages before the move frees them, so it never paints from freed
    // pages.
    m_view->setPages(nullptr);
    m_pages = std::move(pages);
    m_title = title;
    setWindowTitle(title.isEmpty() ? u"Vista Preliminar"_s : title);
    // A new report prints whole, on the default printer, until the set-up says otherwise.
    m_printJob = ReportPrintJob();
    // The next print or set-up creates a fresh printer with default settings.
    m_printer.reset();
    m_view->setPages(m_pages.get());
}

int TCQRPreview::page() const {
    return m_view->page();
}

int TCQRPreview::pageCount() const {
    return m_view->pageCount();
}

int TCQRPreview::zoom() const {
    return m_view->zoom();
}

void TCQRPreview::setProgress(int percent) {
    // A value of 100 or more empties the bar; anything else is shown one point higher and kept
    // within 0 to 100. Example: 42 shows 43, 99 shows 100, -5 shows 0.
    m_progress->setValue(percent >= 100 ? 0 : std::clamp(percent + 1, 0, 100));
}

void TCQRPreview::updatePageCounter() {
    // closeEvent detaches the pages after setting m_closing, and the pageChanged signal that this
    // causes is ignored here.
    if (m_closing) {
        return;
    }
    m_pageCounter->setText(u"Página "_s + QString::number(page()) + u" de "_s +
                           QString::number(pageCount()));
}

void TCQRPreview::firstPage() {
    m_view->setPage(1);
}

void TCQRPreview::previousPage() {
    // On page 1 this asks for page 0, which the view clamps back to 1 and ignores as unchanged;
    // nextPage on the last page works the same way.
    m_view->setPage(page() - 1);
}

void TCQRPreview::nextPage() {
    m_view->setPage(page() + 1);
}

void TCQRPreview::lastPage() {
    m_view->setPage(pageCount());
}

void TCQRPreview::zoomToFit() {
    ProcessPendingEvents();
    m_view->zoomToFit();
}

void TCQRPreview::zoomTo100() {
    ProcessPendingEvents();
    m_view->setZoom(100);
}

void TCQRPreview::zoomToWidth() {
    ProcessPendingEvents();
    m_view->zoomToWidth();
}

void TCQRPreview::zoomIn() {
    m_view->setZoom(zoom() + PreviewPageView::ZoomStep);
}

void TCQRPreview::zoomOut() {
    m_view->setZoom(zoom() - PreviewPageView::ZoomStep);
}

bool TCQRPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses aimed at widgets inside this window are handled, since the filter sees the
    // events of the whole application.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // Keys handled by handlePageKey are consumed; the others go on to their widget.
        return handlePageKey(*static_cast<QKeyEvent*>(event));
    }
    return TFrGenericForm::eventFilter(watched, event);
}

bool TCQRPreview::handlePageKey(const QKeyEvent& event) {
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
        case Qt::Key_PageUp:
            // Ctrl+PageUp goes to the first page and Ctrl+PageDown to the last; without Ctrl they
            // move one page.
            control ? firstPage() : previousPage();
            return true;
        case Qt::Key_PageDown:
            control ? lastPage() : nextPage();
            return true;
        case Qt::Key_Home:
            firstPage();
            return true;
        case Qt::Key_End:
            lastPage();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            return false;
    }
}

// One high-resolution printer serves both the set-up dialog and printing, so the choices made in
// the dialog apply to the next print until setReport resets it.
QPrinter& TCQRPreview::printer() {
    if (m_printer == nullptr) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

void TCQRPreview::printSetup() {
    if (!PrintersInstalled()) {
        fw::forms::ShowError(PrintingFailure(u"No hay ninguna impresora seleccionada."_s));
        return;
    }
    QPrintDialog dialog(&printer(), this);
    const int count = pageCount();
    // With an empty report the dialog still opens, but without a page range, and its result is not
    // kept.
    if (count > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, count);
        dialog.setFromTo(m_printJob.dialogFrom(), m_printJob.dialogTo(count));
        // The printer's copy count is preset from the job, so the dialog opens with the copies
        // chosen last time.
        printer().setCopyCount(m_printJob.copies());
    }
    if (dialog.exec() == QDialog::Accepted && count > 0) {
        m_printJob.takeFrom(printer(), count);
    }
}

void TCQRPreview::print() {
    if (!PrintersInstalled()) {
        fw::forms::ShowWarning(u"Atención"_s, u"No hay impresoras instaladas."_s);
        return;
    }
    if (m_pages == nullptr) {
        return;
    }
    // The button is disabled for the length of the job and enabled again whether or not it failed.
    m_printButton->setEnabled(false);
    try {
        m_printJob.print(*m_pages, printer());
    } catch (const fw::Error& error) {
        fw::forms::ShowError(PrintingFailure(error.message()));
    }
    m_printButton->setEnabled(true);
}

void TCQRPreview::save() {
    if (m_pages == nullptr) {
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.caption = u"Guardar como"_s;
    request.folder = DocumentsFolder();
    request.fileName = ReportSaveFormats::SafeFileName(m_title);
    request.filters = ReportSaveFormats::SaveFilters();
    // The enum value 1 is also the index of the PDF filter, so the dialog opens on PDF.
    request.selectedFilter = static_cast<int>(ReportSaveFormat::Pdf);
    // The dialog opens again when the user refuses to replace an existing file. It then shows the
    // chosen path and filter, and cancelling ends the loop.
    while (const std::optional<FileChoice> choice = AskForFile(this, request)) {
        const ReportSaveFormat format = ReportSaveFormats::FormatOfFilter(choice->filterIndex);
        const QString path = ReportSaveFormats::WithExtension(choice->fileName, format);
        if (QFileInfo::exists(path) &&
            !fw::forms::AskYesNo(u"Confirmación"_s, u"El fichero '"_s +
                                                        QDir::toNativeSeparators(path) +
                                                        u"' ya existe. ¿Desea reemplazarlo?"_s)) {
            request.fileName = path;
            request.selectedFilter = choice->filterIndex;
            continue;
        }
        try {
            ReportSaveFormats::Write(*m_pages, format, path);
        } catch (const fw::Error& error) {
            fw::forms::ShowError(error.message());
        }
        // After a write, successful or not, the dialog is not offered again.
        return;
    }
}

void TCQRPreview::load() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.caption = u"Abrir"_s;
    request.folder = DocumentsFolder();
    request.fileName = u"*.QR"_s;
    request.filters = QStringList{ReportSaveFormats::ReportFileFilter()};
    const std::optional<FileChoice> choice = AskForFile(this, request);
    if (!choice) {
        return;
    }
    if (!QFileInfo::exists(choice->fileName)) {
        QApplication::beep();
        fw::forms::ShowWarning(u"Atención"_s,
                               u"El fichero '"_s + choice->fileName + u"' no existe"_s);
        return;
    }
    try {
        // The file is read before anything changes, so a failed load leaves the current report as
        // it was.
        std::unique_ptr<ReportPages> loaded = ReportFile::load(choice->fileName);
        m_view->setPages(nullptr);
        m_pages = std::move(loaded);
        // Only the print job is reset here; the title and the printer's settings stay as they
        // were.
        m_printJob = ReportPrintJob();
        m_view->setPages(m_pages.get());
        updatePageCounter();
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
    }
}

void TCQRPreview::closeEvent(QCloseEvent* event) {
    TFrGenericForm::closeEvent(event);
    // Set before the pages are detached, so the pageChanged that follows does not touch the
    // counter.
    m_closing = true;
    qApp->removeEventFilter(this);
    m_view->setPages(nullptr);
    m_pages.reset();
    // The shared pointer is cleared only if it still refers to this window.
    if (SharedPreview() == this) {
        SharedPreview() = nullptr;
    }
}

}  // namespace fw::report
