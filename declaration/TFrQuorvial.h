#pragma once

#include <QStringList>
#include <memory>

#include "declaration/DeclarationSession.h"
#include "declaration/TerminationSignals.h"
#include "framework/forms/window/TFrNewResizableForm.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/report/OfficeApplications.h"

class QCheckBox;
class QPushButton;

namespace fw::report {
class GridReportCommands;
}

namespace quorvial {

class ReportColumnShaper;

// The declaration window: runs the session when shown and ends it when closed; its grid shows
// the declaration, its buttons store the list and run the two reports.
class TFrQuorvial final : public fw::forms::TFrNewResizableForm {
    Q_OBJECT

public:
    // The reports' configuration dialog offers the exports to the applications `office` has.
    explicit TFrQuorvial(fw::report::OfficeApplications office, QWidget* parent = nullptr);
    ~TFrQuorvial() override;

    // Files that take the place of the file dialog's choice.
    void setListFiles(const QStringList& files) { m_givenListFiles = files; }
    // Runs the start before the window first shows; false when the program must end.
    bool FormShow();
    DeclarationSession& session() { return *m_session; }
    fw::grid::TOrderDBGrid* ODBGDetalle() const { return m_grid; }
    QCheckBox* ChbConMovimiento() const { return m_withMovement; }
    QCheckBox* ChbEnAlmacen() const { return m_inStock; }
    QCheckBox* ChbEnAlmacenDesc() const { return m_inStockSimilar; }
    QPushButton* BtLista() const { return m_createList; }
    QPushButton* BitBtImprimir() const { return m_shortReport; }
    QPushButton* BitBtImprimirFull() const { return m_completeReport; }

    // The filter boxes' events. The two stock boxes exclude each other: ticking one clears the
    // other first, whose own event reopens the declaration once more.
    void ChbConMovimientoClick();
    void ChbEnAlmacenClick();
    void ChbEnAlmacenDescClick();
    // Asks for a name, proposing one, and stores the shown rows as an article list.
    void BtListaClick();
    void BitBtImprimirClick();
    void BitBtImprimirFullClick();
    void GBNewResizableCancelar();
    // Names of the declaration's descriptions shown in red: in stock, but the pharmacy's own
    // description does not match the official one.
    void ODBGDetalleDrawColumnCell(fw::grid::TOrderDBGrid::CellCanvas& canvas,
                                   const fw::grid::TGridColumn& column, qsizetype row);
    fw::report::GridReportCommands* FReportConfig() const { return m_reportCommands.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void createButtons();
    void createWorkArea();
    void FormClose();
    QStringList chooseListFiles();
    // Reopens with the boxes as they stand; a failed reopen shows its error and leaves the
    // list empty.
    void applyFilterBoxes();
    void runReport(void (ReportColumnShaper::*shape)());
    void PrepareReportCommands();
    // A termination signal closes the window as "Salir" does and ends the program, once no
    // handler of the window runs any more.
    void terminate();
    void closeOnSignal();

    // Ends before the child widgets; the destructor detaches the grid from its query first.
    std::unique_ptr<DeclarationSession> m_session;
    std::unique_ptr<ReportColumnShaper> m_shaper;
    fw::grid::TOrderDBGrid* m_grid = nullptr;
    QCheckBox* m_withMovement = nullptr;
    QCheckBox* m_inStock = nullptr;
    QCheckBox* m_inStockSimilar = nullptr;
    QPushButton* m_createList = nullptr;
    QPushButton* m_shortReport = nullptr;
    QPushButton* m_completeReport = nullptr;
    fw::report::OfficeApplications m_office;
    // The report commands of the report buttons' runs, on the menu that replaces the grid's.
    std::unique_ptr<fw::report::GridReportCommands> m_reportCommands;
    QStringList m_givenListFiles;
    TerminationSignals m_termination;
    // Handlers of the window that run now: the events their dialogs and progress windows
    // process can bring a signal while they are half way.
    int m_runningHandlers = 0;
};

}  // namespace quorvial
