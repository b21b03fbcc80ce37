#pragma once

#include <QString>
#include <memory>

#include "framework/report/OfficeApplications.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/configure/TFrModalForm.h"
#include "framework/report/layouts/LayoutRoute.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace fw::controls {
class TCalendarEdit;
}

namespace fw::report {

class ConfigColumnsModel;
class TxConfiguracion;

// "Configuración del Informe": which columns a grid's report prints, under which heading, with
// which total and group break; its title, date and orientation; printing and previewing it at
// once; saving the settings as a stored layout of the grid and loading one back. Created
// without being shown, it carries a stored layout the grid runs from its menu.
class TFrConfigurar : public TFrModalForm {
    Q_OBJECT

public:
    // The dialog edits the controller's columns as they stand; `configurationKey` names the
    // grid's layouts (owner form name followed by the grid name); `office` decides which
    // export buttons and destinations it offers.
    TFrConfigurar(TConfigSQR& controller, const QString& configurationKey,
                  OfficeApplications office, QWidget* parent = nullptr);
    ~TFrConfigurar() override;

    const QString& configurationKey() const { return m_key; }
    // The report title, and the grid's own title that a loaded layout without a stored title
    // goes back to.
    void setTitle(const QString& title);
    QString title() const;
    // The controller's columns were replaced or changed without the dialog.
    void columnsChanged();

    // Takes a stored layout into the dialog without showing it: its columns, fitted to the
    // controller's present ones, become the controller's; its title, date and orientation the
    // dialog's. False when no layout of
    // that number is stored under the key.
    bool LoadStoredLayout(int number, const QString& key);
    // The layout the dialog last loaded or saved, with its destination and table format.
    TxConfiguracion& layout() { return *m_layout; }
    // The date and orientation the report is built with.
    TConfigSQR::LayoutOptions layoutOptions() const;
    // At least one column is visible; otherwise the user is told and the caller stops.
    bool CheckColumns();

    // The buttons' actions.
    void Print();
    void Preview();
    // Exports the report now: the Word table format by number and the Writer one by name, or
    // asked for (-1, empty). Errors are shown; the dialog stays.
    void Export(LayoutRoute::Export target, int wordFormat = -1,
                const QString& writerFormat = QString());
    // Sends the report to the loaded layout's destinations by the route of the applications
    // installed, with the layout's table format.
    void ExportToDestinations();
    void SaveLayout();
    void LoadLayout();

    QLineEdit* EdTitulo() const { return m_title; }
    fw::controls::TCalendarEdit* CEFecha() const { return m_date; }
    QCheckBox* ChBOrientacion() const { return m_landscape; }
    QCheckBox* CBTitulo() const { return m_keepTitle; }
    QCheckBox* CBFechaManual() const { return m_manualDate; }
    QGroupBox* GroupBox1() const { return m_general; }
    QGroupBox* GroupBox2() const { return m_columnsBox; }
    QGroupBox* GroupBox3() const { return m_destinationBox; }
    QCheckBox* CBMarcar() const { return m_allHidden; }
    QTableView* SGColumnas() const { return m_columns; }
    ConfigColumnsModel* columnsModel() const { return m_model; }
    QCheckBox* CBWord() const { return m_toWord; }
    QCheckBox* CBExcel() const { return m_toExcel; }
    QCheckBox* CBOOWriter() const { return m_toWriter; }
    QCheckBox* CBOOCalc() const { return m_toCalc; }
    QComboBox* CBFormatTable() const { return m_tableFormat; }
    QPushButton* BtCargar() const { return m_load; }
    QPushButton* BtGuardar() const { return m_save; }
    QPushButton* BtWord() const { return m_word; }
    QPushButton* BtExcel() const { return m_excel; }
    QPushButton* BtOOWriter() const { return m_writer; }
    QPushButton* BtOOCalc() const { return m_calc; }
    QPushButton* BtImprimir() const { return m_print; }
    QPushButton* BtVista() const { return m_preview; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runDefaultButton();
    void buildGeneral();
    void buildColumns();
    void fitHeadings();
    void buildDestination();
    void buildButtons();
    void fillTableFormats();
    void addWriterFormats(const WriterFormats& formats);
    // Which export buttons and destinations show, by the office applications installed.
    void arrangeDestinations();
    void enableFormatTable();
    void selectFirstColumn();
    void currentRowChanged(const QModelIndex& current);
    void titleRequired(const QModelIndex& index);
    // The title, date and orientation of the loaded layout.
    void applyLayoutSettings();
    void loadFromList(int number, const QString& key);
    void deleteFromList(int number, const QString& key);
    void saveUnder(const QString& description);
    void tickDestinations();
    QString manualDateText() const;

    TConfigSQR& m_controller;
    QString m_key;
    OfficeApplications m_office;
    QString m_gridTitle;
    std::unique_ptr<TxConfiguracion> m_layout;

    QGroupBox* m_general = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_title = nullptr;
    QLabel* m_dateLabel = nullptr;
    fw::controls::TCalendarEdit* m_date = nullptr;
    QCheckBox* m_landscape = nullptr;
    QCheckBox* m_keepTitle = nullptr;
    QCheckBox* m_manualDate = nullptr;
    QGroupBox* m_columnsBox = nullptr;
    QCheckBox* m_allHidden = nullptr;
    QTableView* m_columns = nullptr;
    ConfigColumnsModel* m_model = nullptr;
    QGroupBox* m_destinationBox = nullptr;
    QCheckBox* m_toWord = nullptr;
    QCheckBox* m_toExcel = nullptr;
    QCheckBox* m_toWriter = nullptr;
    QCheckBox* m_toCalc = nullptr;
    QComboBox* m_tableFormat = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_word = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_writer = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
};

}  // namespace fw::report
