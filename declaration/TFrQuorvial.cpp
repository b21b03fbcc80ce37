/*
 * Main window of the declaration: a grid on the session's query, buttons for an article list and
 * two reports, and three filter boxes that rebuild the query. The session drives the window
 * through signals: its caption becomes the title, each built statement goes through the grid's
 * ordering, and reopened data refreshes the grid. A report saves the grid's columns with
 * ReportColumnShaper, shapes them, attaches report commands and always restores them. Handlers
 * count themselves in m_runningHandlers, and a termination signal waits until that count is zero
 * before closing the window and exiting with the signal's status.
 */
#include "declaration/TFrQuorvial.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "declaration/DeclarationGrid.h"
#include "declaration/ReportColumnShaper.h"
#include "framework/controls/ButtonImages.h"
#include "framework/controls/TBitButton.h"
#include "framework/controls/TGroupButtons.h"
#include "framework/forms/dialogs/SpanishFileDates.h"
#include "framework/forms/dialogs/TFrMsgInputBox.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/records/TBDECtrlException.h"
#include "framework/report/commands/GridReportCommands.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using fw::controls::TNavigateBtnText;
using fw::grid::TGridColumn;

namespace {

constexpr int kButtonColumnWidth = 129;
constexpr int kFiltersHeight = 66;
// Period in milliseconds between checks for running handlers after a termination signal.
constexpr int kSignalRetryMs = 100;

// Counts a handler of the window as running while it lives.
class RunningHandler {
public:
    // The count is held by reference, so it must outlive this object.
    explicit RunningHandler(int& count) : m_count(count) { ++m_count; }
    ~RunningHandler() { --m_count; }
    // Copying is disabled so no copy could decrement the count a second time.
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

private:
    int& m_count;
};

}  // namespace

TFrQuorvial::TFrQuorvial(fw::report::OfficeApplications office, QWidget* parent)
    : TFrNewResizableForm(DeclarationGrid::layoutKey().window, QSize(1017, 463), parent),
      m_session(std::make_unique<DeclarationSession>(DeclarationSession::newHandle())),
      m_office(std::move(office)) {
    FormCreate();
}

TFrQuorvial::~TFrQuorvial() {
    // The grid is a child widget, so the QWidget base destroys it only after the members, the
    // session among them; it must not read the session's query meanwhile (the base hides it).
    m_grid->setQuery(nullptr);
}

void TFrQuorvial::FormCreate() {
    // Only the first title; captionChanged keeps it current afterwards.
    setWindowTitle(m_session->caption());
    setFont(DeclarationGrid::sansSerif(8));
    createButtons();
    createWorkArea();
    // Needs the grid, so it comes after createWorkArea.
    m_shaper = std::make_unique<ReportColumnShaper>(m_grid->content());

    connect(m_session.get(), &DeclarationSession::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_session.get(), &DeclarationSession::statementBuilt, this,
            [this](const QStringList& lines) {
                // The grid's own ordering and restoring start from the filtered statement, and
                // its rows keep the order its arrow shows.
                m_grid->setOriginalSQL(lines);
                m_session->query().setSQL(m_grid->inCurrentOrder(lines));
            });
    connect(m_session.get(), &DeclarationSession::queryReopened, m_grid,
            &fw::grid::TOrderDBGrid::DataReopened);
    // The session asks the window for list files when it needs them.
    m_session->setListFileChooser([this] { return chooseListFiles(); });
    connect(&m_termination, &TerminationSignals::requested, this, &TFrQuorvial::terminate);
}

void TFrQuorvial::createButtons() {
    Panel5()->setFixedWidth(kButtonColumnWidth);
    auto makeButton = [this](const char* name, const QString& caption, const QString& image,
                             int top) {
        auto* button = new fw::controls::TBitButton(fw::controls::ButtonImages::icon(image),
                                                    caption, Panel5());
        button->setObjectName(QString::fromLatin1(name));
        // Fixed placements: the three buttons sit 32 pixels apart, at tops 11, 43 and 75.
        button->setGeometry(8, top, 112, 25);
        return button;
    };
    m_createList = makeButton("BtLista", u"Crear Lista"_s, u"NAVINSERT"_s, 11);
    m_shortReport = makeButton("BitBtImprimir", u"Inf. Abreviado"_s, u"PROPIEDADES"_s, 43);
    m_completeReport = makeButton("BitBtImprimirFull", u"Inf. Completo"_s, u"PROPIEDADES"_s, 75);
    connect(m_createList, &QPushButton::clicked, this, &TFrQuorvial::BtListaClick);
    connect(m_shortReport, &QPushButton::clicked, this, &TFrQuorvial::BitBtImprimirClick);
    connect(m_completeReport, &QPushButton::clicked, this, &TFrQuorvial::BitBtImprimirFullClick);

    fw::controls::TGroupButtons* group = GBNewResizable();
    group->setVisibleButtons({TNavigateBtnText::nbtCancel});
    group->setButtonCaptions({u"Salir"_s});
    group->setButtonWidth(110);
    group->setHandler(TNavigateBtnText::nbtCancel, [this] { GBNewResizableCancelar(); });
    // The window's own close step takes the place of the group's.
    group->releaseCloseEvent();
}

void TFrQuorvial::createWorkArea() {
    auto* panel7 = new QFrame(PnGeneral());
    panel7->setObjectName(u"Panel7"_s);
    m_grid = new fw::grid::TOrderDBGrid(panel7);
    DeclarationGrid::configure(*m_grid);
    fw::report::GridReportCommands::Attach(*m_grid, m_office);
    m_grid->setDrawColumnCell(
        [this](fw::grid::TOrderDBGrid::CellCanvas& canvas, const TGridColumn& column,
               qsizetype row) { ODBGDetalleDrawColumnCell(canvas, column, row); });
    auto* gridLayout = new QVBoxLayout(panel7);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(m_grid);

    auto* panel9 = new QFrame(PnGeneral());
    panel9->setObjectName(u"Panel9"_s);
    // The filter panel keeps a fixed height; the grid panel takes all extra space through its
    // stretch of 1.
    panel9->setFixedHeight(kFiltersHeight);
    auto makeBox = [panel9](const char* name, const QString& caption, int top, int width) {
        auto* box = new QCheckBox(caption, panel9);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(8, top, width, 17);
        return box;
    };
    m_inStockSimilar =
        makeBox("ChbEnAlmacenDesc", u"Cód. Nac. en Almacén y Descripción similar."_s, 9, 329);
    m_inStock = makeBox("ChbEnAlmacen", u"Cód. Nac. en Almacén."_s, 25, 257);
    m_withMovement = makeBox("ChbConMovimiento", u"Productos con Entradas/Salidas"_s, 41, 257);

    auto* work = new QVBoxLayout(PnGeneral());
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    work->addWidget(panel7, 1);
    work->addWidget(panel9);

    connect(m_withMovement, &QCheckBox::toggled, this, &TFrQuorvial::ChbConMovimientoClick);
    connect(m_inStock, &QCheckBox::toggled, this, &TFrQuorvial::ChbEnAlmacenClick);
    connect(m_inStockSimilar, &QCheckBox::toggled, this, &TFrQuorvial::ChbEnAlmacenDescClick);
}

void TFrQuorvial::ODBGDetalleDrawColumnCell(fw::grid::TOrderDBGrid::CellCanvas& canvas,
                                            const TGridColumn& column, qsizetype row) {
    // Only the name and DescKorvella cells are ever recoloured.
    const QString field = column.fieldName.toUpper();
    if (field != u"NOMBRE"_s && field != u"DESCKORVELLA"_s)
        return;
    const fw::db::Dataset& records = m_session->query().dataset();
    // A row whose EnAlmacen is not "Sí" keeps its normal colour; an in-stock row turns red only
    // when MatchKorvella is not "Sí".
    if (records.valueAt(row, records.fieldIndex(u"EnAlmacen"_s)).toString() != u"Sí"_s)
        return;
    if (records.valueAt(row, records.fieldIndex(u"MatchKorvella"_s)).toString() != u"Sí"_s)
        canvas.fontColor = QColor(255, 0, 0);
}

QStringList TFrQuorvial::chooseListFiles() {
    // Files given at start-up are used without asking, on every call.
    if (!m_givenListFiles.isEmpty())
        return m_givenListFiles;
    fw::forms::ShowInformation(
        u"No se ha encontrado ningún ficheros CSV con listas de precios."_s + QChar(13) +
        u"Seleccione los ficheros CSV con las listas de precios que desea analizar."_s);
    QFileDialog dialog(this, u"Selección de Ficheros CSV"_s, QString(),
                       u"Ficheros CSV (*.csv *.CSV)"_s);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    fw::forms::SpanishFileDates::Attach(dialog);
    // A cancelled dialog returns an empty list.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

void TFrQuorvial::ChbConMovimientoClick() {
    applyFilterBoxes();
}

void TFrQuorvial::ChbEnAlmacenClick() {
    // The two in-stock boxes exclude each other; unchecking the other box fires its own handler,
    // which applies the filters before the call below does again.
    if (m_inStock->isChecked())
        m_inStockSimilar->setChecked(false);
    applyFilterBoxes();
}

void TFrQuorvial::ChbEnAlmacenDescClick() {
    if (m_inStockSimilar->isChecked())
        m_inStock->setChecked(false);
    applyFilterBoxes();
}

void TFrQuorvial::applyFilterBoxes() {
    const RunningHandler running(m_runningHandlers);
    DeclarationSession::Filters filters;
    filters.withMovement = m_withMovement->isChecked();
    filters.inStock = m_inStock->isChecked();
    filters.inStockSimilar = m_inStockSimilar->isChecked();
    try {
        // The session rebuilds the statement; the grid gets it through statementBuilt.
        m_session->setFilters(filters);
    } catch (const fw::Error& error) {
        fw::records::TBDECtrlException::instance().HandleException(error);
        // After a failed filter the grid is refreshed to show whatever the query now holds.
        m_grid->DataReopened();
    }
}

void TFrQuorvial::BtListaClick() {
    const RunningHandler running(m_runningHandlers);
    QString name = m_session->proposedListName();
    // The proposed name is offered for editing; a cancelled box creates no list.
    if (fw::forms::InputText(u"Generación de Lista de Artículos"_s,
                             u"Nombre de la Lista a generar:"_s, name))
        m_session->createArticleList(name);
    // Repainted whether or not a list was made.
    m_grid->viewport()->update();
}

bool TFrQuorvial::FormShow() {
    const RunningHandler running(m_runningHandlers);
    // False here makes the caller end the program without showing the window.
    if (!m_session->start())
        return false;
    // A signal that arrived during the start closes the session instead of showing the window.
    if (TerminationSignals::received() != 0) {
        m_session->close();
        return false;
    }
    // Columns are set before the query, so the grid knows its columns when the data arrives.
    m_grid->setColumns(DeclarationGrid::columns(m_session->columns()));
    m_grid->setQuery(&m_session->query());
    m_grid->scrollToTop();
    // Narrowed about its centre: the window stays centred where its placement put it.
    const int narrowed = 800;
    // Moves right by half the lost width: from 1017 wide, x grows by 108. A maximized window is
    // not moved.
    if (!isMaximized())
        move(x() + (width() - narrowed) / 2, y());
    resize(narrowed, height());
    return true;
}

void TFrQuorvial::BitBtImprimirClick() {
    runReport(&ReportColumnShaper::ShapeShortReport);
}

void TFrQuorvial::BitBtImprimirFullClick() {
    runReport(&ReportColumnShaper::ShapeCompleteReport);
}

void TFrQuorvial::runReport(void (ReportColumnShaper::*shape)()) {
    const RunningHandler running(m_runningHandlers);
    // Column moving stays off while the columns are reshaped and restored.
    m_grid->SetColumnMoving(false);
    m_shaper->SaveGridColumns();
    // A failed report is told and the window goes on, with its columns as they were.
    try {
        // Scrolled to the first column before shaping, and again after the restore.
        m_grid->setLeftCol(0);
        (m_shaper.get()->*shape)();
        m_grid->AdjustColumnWidths();
        PrepareReportCommands();
        m_reportCommands->Configure();
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
    } catch (const std::exception& error) {
        fw::forms::ShowError(u"No se ha podido preparar el informe: "_s +
                             QString::fromLocal8Bit(error.what()));
    }
    // Released and restored on both paths, so a failed report leaves the grid as before.
    m_grid->releasePopupMenu();
    m_shaper->RestoreGridColumns();
    m_grid->AdjustColumnWidths();
    m_grid->setLeftCol(0);
    m_grid->SetColumnMoving(true);
}

void TFrQuorvial::PrepareReportCommands() {
    // Each report replaces the popup menu and the previous commands object.
    QMenu* menu = m_grid->replacePopupMenu();
    m_reportCommands = std::make_unique<fw::report::GridReportCommands>(*m_grid, m_office);
    m_reportCommands->addCommands(*menu);
}

void TFrQuorvial::GBNewResizableCancelar() {
    close();
}

void TFrQuorvial::showEvent(QShowEvent* event) {
    TFrNewResizableForm::showEvent(event);
    // Only a start with a splash showing waits for the first paint.
    if (fw::forms::CurrentSplash() != nullptr)
        m_grid->viewport()->installEventFilter(this);
}

bool TFrQuorvial::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::Paint) {
        // The start's splash goes once the rows are painted: something is on screen throughout.
        m_grid->viewport()->removeEventFilter(this);
        // Deferred to the event loop so the paint in progress finishes before the splash closes.
        QTimer::singleShot(0, this, [] { fw::forms::ShowSplash(QString()); });
    }
    return TFrNewResizableForm::eventFilter(watched, event);
}

void TFrQuorvial::closeEvent(QCloseEvent* event) {
    TFrNewResizableForm::closeEvent(event);
    // The session closes after the base class handles the event, on every close.
    FormClose();
    // Always accepted: closing the window cannot be refused.
    event->accept();
}

void TFrQuorvial::FormClose() {
    m_session->close();
}

void TFrQuorvial::terminate() {
    // Nobody is going to answer a dialog now: the open ones are dismissed, and later messages
    // go to standard error.
    fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // Only visible modal dialogs are rejected; others are left open.
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    }
    closeOnSignal();
}

void TFrQuorvial::closeOnSignal() {
    // While a handler runs, this retries every kSignalRetryMs: a report still preparing delays the
    // close until it returns.
    if (m_runningHandlers > 0) {
        QTimer::singleShot(kSignalRetryMs, this, &TFrQuorvial::closeOnSignal);
        return;
    }
    // The program's status tells the signal, not the quit of a last window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    close();
    // Ends the event loop with the signal's status, which becomes RunQuorvial's result.
    QCoreApplication::exit(TerminationSignals::exitStatus());
}

}  // namespace quorvial
