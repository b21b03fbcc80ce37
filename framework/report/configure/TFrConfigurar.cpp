/*
 * Builds a fixed-size dialog that edits a grid report's columns, title, date, orientation and
 * default office destinations, and runs print, preview, export, save and load from it. The
 * constructor lays out the widgets, widens them to fit the column headings, and fills the
 * table-format list. It then shows only the buttons and destinations that the installed office
 * applications and the layout store allow. Every action reads the current controls, and the column
 * model writes back into the controller's columns. A single TxConfiguracion instance holds the
 * layout that was last loaded or saved: loads fill the dialog from it, saves fill it from the
 * dialog, and `ExportToDestinations` reads its destinations directly. While the dialog is shown,
 * an application-wide event filter gives it Escape and F10 before its controls see them.
 */
#include "framework/report/configure/TFrConfigurar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <initializer_list>

#include "framework/controls/TCalendarEdit.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/export/ReportExport.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/report/OfficeApplications.h"
#include "framework/report/configure/ConfigColumnsDelegate.h"
#include "framework/report/configure/ConfigColumnsModel.h"
#include "framework/report/configure/LayoutErrors.h"
#include "framework/report/configure/TFrCargarCfg.h"
#include "framework/report/configure/TFrGuardarCfg.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/report/preview/ReportOutput.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

const QSize ClientSize(502, 379);
constexpr int ButtonTop = 346;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int LoadLeft = 8;
constexpr int SaveLeft = 86;
constexpr int WordLeft = 172;
// Word and Writer share one slot, as do Excel and Calc. `arrangeDestinations` shows only one
// family, so they never appear together.
constexpr int ExcelLeft = 250;
constexpr int PrintLeft = 336;
constexpr int PreviewLeft = 414;
// Designed minimum widths indexed by model column, so `ConfigColumnsModel::ColumnCount` must not
// exceed these four entries. The sum is 434.
const int ColumnWidths[] = {142, 89, 139, 64};
constexpr int RowHeight = 18;

// A disabled field reads as the framework paints it: face colour with blue text.
void PaintDisabledAsFramework(QWidget& control) {
    QPalette palette = control.palette();
    // Only the Disabled group changes, so an enabled field keeps its normal look. Re-enabling the
    // control through its check box restores the usual colours without repainting code.
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Button));
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::blue);
    control.setPalette(palette);
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       const QString& hint = QString()) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, ButtonTop, ButtonWidth, ButtonHeight);
    // With auto-default off, focusing a button does not make it the dialog's default. Only the
    // preview button stays default, and `keyPressEvent` handles Enter for a focused button itself.
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& bounds) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    return box;
}

// LibreOffice names its formats in English whatever its language; the one every installation has
// reads in Spanish.
QString WriterFormatCaption(const QString& name) {
    // Only these two names are translated; any other name passes through unchanged.
    // `addWriterFormats` keeps the untranslated name as item data.
    if (name == u"Default"_s)
        return u"Predeterminado"_s;
    if (name == u"Default Style"_s)
        return u"Estilo predeterminado"_s;
    return name;
}

// Layouts are stored in the main database, when it is open and the product allows them.
bool LayoutsAvailable() {
    // Both conditions are needed: a product flag that allows layouts and an open session on the
    // main alias. If either fails, `arrangeDestinations` hides Load and Save.
    const fw::db::TGlobalDataBase& global = fw::db::GlobalDataBase();
    return global.ReportConfigsEnabled &&
           fw::db::DatabaseSession::instance().findDatabase(global.MainAlias) != nullptr;
}

}  // namespace

TFrConfigurar::TFrConfigurar(TConfigSQR& controller, const QString& configurationKey,
                             OfficeApplications office, QWidget* parent)
    : TFrModalForm(u"FrConfigurar"_s, ClientSize, parent),
      m_controller(controller),
      m_key(configurationKey),
      m_office(std::move(office)),
      m_layout(std::make_unique<TxConfiguracion>()) {
    // The build order matters. `fitHeadings` widens the destination box, so that box must exist
    // first. `arrangeDestinations` moves buttons to the Load/Save slots and reads the combo and
    // boxes, so buttons and formats come before it. `selectFirstColumn` needs the model in place.
    setWindowTitle(u"Configuración del Informe"_s);
    setFixedSize(ClientSize);
    buildGeneral();
    buildColumns();
    buildDestination();
    fitHeadings();
    buildButtons();
    fillTableFormats();
    arrangeDestinations();
    selectFirstColumn();
}

TFrConfigurar::~TFrConfigurar() = default;

void TFrConfigurar::buildGeneral() {
    m_general = new QGroupBox(u"General"_s, this);
    m_general->setObjectName(u"GroupBox1"_s);
    m_general->setGeometry(8, 4, 486, 94);

    m_titleLabel = new QLabel(u"&Título"_s, m_general);
    m_titleLabel->setObjectName(u"Label1"_s);
    m_titleLabel->setGeometry(12, 22, 50, 16);
    m_title = new QLineEdit(m_general);
    m_title->setObjectName(u"EdTitulo"_s);
    m_title->setGeometry(66, 19, 252, 21);
    m_titleLabel->setBuddy(m_title);
    m_keepTitle =
        NewCheckBox(m_general, u"CBTitulo"_s, u"G&uardar Título"_s, QRect(330, 21, 150, 17));

    m_dateLabel = new QLabel(u"Fecha para el informe"_s, m_general);
    m_dateLabel->setObjectName(u"Label2"_s);
    m_dateLabel->setGeometry(12, 49, 130, 16);
    // A text box, not a date spinner: the user may empty it, and an empty manual date prints
    // no date.
    m_date = new fw::controls::TCalendarEdit(m_general);
    m_date->setObjectName(u"CEFecha"_s);
    m_date->setGeometry(146, 46, 110, 21);
    // The box starts with today's date, so ticking "Fecha manual" offers that date until the user
    // edits it.
    m_date->setText(fw::util::FormatDate(QDateTime::currentDateTime()));
    m_manualDate =
        NewCheckBox(m_general, u"CBFechaManual"_s, u"&Fecha manual"_s, QRect(264, 48, 110, 17));
    m_landscape = NewCheckBox(m_general, u"ChBOrientacion"_s, u"&Orientación Horizontal"_s,
                              QRect(12, 72, 200, 17));

    for (QWidget* field : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_date)}) {
        PaintDisabledAsFramework(*field);
        // Both fields start disabled and unticked. The toggled handlers below enable them, and
        // `applyLayoutSettings` can tick them when a layout loads.
        field->setEnabled(false);
    }
    connect(m_keepTitle, &QCheckBox::toggled, this, [this](bool on) {
        m_title->setEnabled(on);
        // Focus moves only when the dialog is visible. A layout loaded into the hidden dialog by
        // `LoadStoredLayout` ticks these boxes without taking focus.
        if (on && isVisible())
            m_title->setFocus();
    });
    connect(m_manualDate, &QCheckBox::toggled, this, [this](bool on) {
        m_date->setEnabled(on);
        if (on && isVisible())
            m_date->setFocus();
    });
}

void TFrConfigurar::buildColumns() {
    m_columnsBox = new QGroupBox(u"Columnas"_s, this);
    m_columnsBox->setObjectName(u"GroupBox2"_s);
    m_columnsBox->setGeometry(8, 100, 486, 170);
    m_allHidden = NewCheckBox(m_columnsBox, u"CBMarcar"_s,
                              u"&Marcar todas las columnas a no visible"_s, QRect(12, 18, 300, 17));

    m_columns = new QTableView(m_columnsBox);
    m_columns->setObjectName(u"SGColumnas"_s);
    m_columns->setGeometry(12, 40, 462, 122);
    // The model is built over the controller's columns, so edits in the grid change what the
    // controller prints.
    m_model = new ConfigColumnsModel(m_controller.Columns(), this);
    m_columns->setModel(m_model);
    auto* delegate = new ConfigColumnsDelegate(m_columns);
    m_columns->setItemDelegate(delegate);
    m_columns->verticalHeader()->hide();
    m_columns->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_columns->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_columns->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single cells are selected, not rows, because `currentRowChanged` steers the cursor to one
    // particular cell in each row.
    m_columns->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_columns->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    QItemSelectionModel* selection = m_columns->selectionModel();
    // Only a row change reaches the handler. Its correction moves within the same row and emits no
    // further row change, so it does not re-enter.
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            &TFrConfigurar::currentRowChanged);
    // The group cells paint by the current row.
    connect(selection, &QItemSelectionModel::currentRowChanged, m_columns->viewport(),
            qOverload<>(&QWidget::update));
    // After the edit has ended: the message box must not run inside the commit.
    connect(delegate, &ConfigColumnsDelegate::titleRequired, this, &TFrConfigurar::titleRequired,
            Qt::QueuedConnection);
    connect(m_allHidden, &QCheckBox::toggled, this, [this](bool on) {
        // The box reads "mark all not visible", so the model receives the inverse. Unticking makes
        // every column visible again; it does not restore the previous choices.
        m_model->setAllVisible(!on);
        m_columns->viewport()->update();
    });
}

void TFrConfigurar::fitHeadings() {
    // A heading is never cut: the designed widths are the least, the system's font may need
    // more, and the dialog grows by what the list then lacks.
    QHeaderView* headings = m_columns->horizontalHeader();
    int total = 0;
    for (int column = 0; column < ConfigColumnsModel::ColumnCount; ++column) {
        // Each column gets the larger of its designed width and its heading's hint. For example, a
        // first heading with a hint of 160 gets 160 instead of 142.
        const int width = std::max(ColumnWidths[column], headings->sectionSizeHint(column));
        m_columns->setColumnWidth(column, width);
        total += width;
    }
    // Room for the vertical scroll bar too: a long column list shows one.
    const int lacking = total + 2 * m_columns->frameWidth() +
                        m_columns->verticalScrollBar()->sizeHint().width() - m_columns->width();
    if (lacking <= 0)
        return;
    // The dialog and the four wide containers grow by the same amount, so their right margins stay
    // equal. The buttons keep their left positions.
    setFixedSize(width() + lacking, height());
    for (QWidget* grown :
         std::initializer_list<QWidget*>{m_general, m_columnsBox, m_columns, m_destinationBox})
        grown->resize(grown->width() + lacking, grown->height());
}

void TFrConfigurar::buildDestination() {
    m_destinationBox = new QGroupBox(u"Como informe predeterminado enviar siempre a..."_s, this);
    m_destinationBox->setObjectName(u"GroupBox3"_s);
    m_destinationBox->setGeometry(8, 273, 486, 50);
    // The OpenOffice boxes share the places of the Microsoft ones: one family shows at a time.
    m_toWord =
        NewCheckBox(m_destinationBox, u"CBWord"_s, u"Microsoft &Word"_s, QRect(12, 22, 124, 17));
    m_toExcel =
        NewCheckBox(m_destinationBox, u"CBExcel"_s, u"Microsoft E&xcel"_s, QRect(140, 22, 124, 17));
    // The Writer caption is the longest; the platform's font needs the room up to the next box.
    m_toWriter = NewCheckBox(m_destinationBox, u"CBOOWriter"_s, u"OpenOffice &Writer"_s,
                             QRect(12, 22, 128, 17));
    m_toCalc = NewCheckBox(m_destinationBox, u"CBOOCalc"_s, u"OpenOffice Ca&lc"_s,
                           QRect(140, 22, 124, 17));
    m_tableFormat = new QComboBox(m_destinationBox);
    m_tableFormat->setObjectName(u"CBFormatTable"_s);
    m_tableFormat->setGeometry(268, 19, 206, 21);
    // The combo stays disabled until a Word or Writer destination is ticked; `enableFormatTable`
    // tracks both.
    PaintDisabledAsFramework(*m_tableFormat);
    m_tableFormat->setEnabled(false);
    // Excel and Calc are not connected because only table documents take a table format.
    connect(m_toWord, &QCheckBox::toggled, this, &TFrConfigurar::enableFormatTable);
    connect(m_toWriter, &QCheckBox::toggled, this, &TFrConfigurar::enableFormatTable);
}

void TFrConfigurar::buildButtons() {
    m_load = NewButton(this, u"BtCargar"_s, u"&Cargar"_s, LoadLeft);
    m_save = NewButton(this, u"BtGuardar"_s, u"&Guardar"_s, SaveLeft);
    m_word = NewButton(this, u"BtWord"_s, u"&Word ®"_s, WordLeft,
                       u"Exportar información hacia Microsoft Word"_s);
    m_excel = NewButton(this, u"BtExcel"_s, u"Excel ®"_s, ExcelLeft,
                        u"Exportar información hacia Microsoft Excel"_s);
    m_writer = NewButton(this, u"BtOOWriter"_s, u"W&riter"_s, WordLeft,
                         u"Exportar información hacia OpenOffice Writer"_s);
    m_calc = NewButton(this, u"BtOOCalc"_s, u"C&alc"_s, ExcelLeft,
                       u"Exportar información hacia OpenOffice Calc"_s);
    m_print = NewButton(this, u"BtImprimir"_s, u"&Imprimir"_s, PrintLeft);
    m_preview = NewButton(this, u"BtVista"_s, u"&Preliminar"_s, PreviewLeft);
    // The dialog's own action: Enter and F10 preview the report.
    m_preview->setDefault(true);

    connect(m_load, &QPushButton::clicked, this, &TFrConfigurar::LoadLayout);
    connect(m_save, &QPushButton::clicked, this, &TFrConfigurar::SaveLayout);
    connect(m_print, &QPushButton::clicked, this, &TFrConfigurar::Print);
    connect(m_preview, &QPushButton::clicked, this, &TFrConfigurar::Preview);
    using Target = LayoutRoute::Export;
    connect(m_word, &QPushButton::clicked, this, [this] { Export(Target::Word); });
    connect(m_excel, &QPushButton::clicked, this, [this] { Export(Target::Excel); });
    connect(m_writer, &QPushButton::clicked, this, [this] { Export(Target::Writer); });
    connect(m_calc, &QPushButton::clicked, this, [this] { Export(Target::Calc); });
}

void TFrConfigurar::fillTableFormats() {
    const InstalledOffice office = m_office.installed();
    // The condition matches `word` in `arrangeDestinations`: Microsoft formats are listed exactly
    // when the Word button and destination show.
    if ((office.word && office.excel) || (office.word && !office.openOffice))
        m_tableFormat->addItems(OfficeApplications::TableFormatNames());
    // If Word is not the family and OpenOffice is absent, the combo stays empty and
    // `arrangeDestinations` hides it.
    if (m_tableFormat->count() > 0) {
        m_tableFormat->setCurrentIndex(0);
    } else if (office.openOffice) {
        // The office may take long to start, or never answer: the dialog does not wait for it.
        m_tableFormat->setPlaceholderText(u"Consultando OpenOffice..."_s);
        // The reply arrives later through `addWriterFormats`. Until then the combo holds no items,
        // and the placeholder shows the waiting text.
        m_office.WriterTableFormatNames(
            this, [this](const WriterFormats& formats) { addWriterFormats(formats); });
    }
}

void TFrConfigurar::addWriterFormats(const WriterFormats& formats) {
    // The failure text replaces the waiting placeholder and also becomes the tooltip, so a failed
    // query stays visible in an empty combo.
    m_tableFormat->setPlaceholderText(formats.failure);
    m_tableFormat->setToolTip(formats.failure);
    // A Writer format is stored by its own name; the list shows it in Spanish.
    for (const QString& name : formats.names)
        m_tableFormat->addItem(WriterFormatCaption(name), name);
    if (m_tableFormat->count() == 0)
        return;
    // A layout loaded meanwhile chose its format before the list was there.
    const int chosen = m_tableFormat->findData(m_layout->WriterFormatName());
    // If the layout is not a Writer one, or its format name is absent from the reply, the first
    // format is selected instead.
    m_tableFormat->setCurrentIndex(m_layout->HasOOWriter() && chosen >= 0 ? chosen : 0);
}

void TFrConfigurar::arrangeDestinations() {
    const InstalledOffice office = m_office.installed();
    const bool bothMicrosoft = office.word && office.excel;
    // Example with Word, Excel and OpenOffice all installed: `bothMicrosoft` is true, so word and
    // excel show and openOffice is false. With Word and OpenOffice but no Excel: word is false and
    // openOffice true, so Writer and Calc show.
    const bool word = bothMicrosoft || (office.word && !office.openOffice);
    const bool excel = bothMicrosoft || (office.excel && !office.openOffice);
    const bool openOffice = office.openOffice && !bothMicrosoft;
    m_word->setVisible(word);
    m_excel->setVisible(excel);
    m_writer->setVisible(openOffice);
    m_calc->setVisible(openOffice);

    if (word || excel || openOffice) {
        m_toWord->setVisible(word);
        m_toExcel->setVisible(excel);
        m_toWriter->setVisible(openOffice && !word);
        m_toCalc->setVisible(openOffice && !word);
        // The combo shows with either Word or OpenOffice. With Excel alone it stays hidden,
        // because Excel takes no table format.
        m_tableFormat->setVisible(word || (openOffice && !word));
    } else {
        // Without any application to send to, the column list takes the destination's room.
        const int room = m_destinationBox->height();
        m_destinationBox->hide();
        // The columns box ends at 270 and the destination box starts at 273. The box therefore
        // takes the 50-pixel room plus that 3-pixel gap: 170 becomes 223. The table inside grows
        // by the room only: 122 becomes 172.
        m_columnsBox->resize(m_columnsBox->width(), m_columnsBox->height() + room + 3);
        m_columns->resize(m_columns->width(), m_columns->height() + room);
    }

    if (!LayoutsAvailable()) {
        m_load->hide();
        m_save->hide();
        // The export buttons shift two slots left into the hidden Load and Save places.
        m_word->move(m_load->pos());
        m_writer->move(m_load->pos());
        m_excel->move(m_save->pos());
        m_calc->move(m_save->pos());
    }
    // This runs after the layout check, so Excel takes whatever place the Word button ended up in.
    // Example: Excel only without layouts puts Word at 8 and Excel at 86, then Excel moves to 8.
    if (!word) {
        m_excel->move(m_word->pos());
        m_toExcel->move(m_toWord->pos());
    }
}

void TFrConfigurar::enableFormatTable() {
    // Reads both boxes on every toggle, so unticking one while the other is ticked keeps the combo
    // enabled.
    m_tableFormat->setEnabled(m_toWord->isChecked() || m_toWriter->isChecked());
}

void TFrConfigurar::setTitle(const QString& title) {
    // This is kept apart from the edit box: `applyLayoutSettings` goes back to it when a loaded
    // layout stores no title.
    m_gridTitle = title;
    m_title->setText(title);
    // A title longer than the box shows its beginning.
    m_title->setCursorPosition(0);
}

QString TFrConfigurar::title() const {
    return m_title->text();
}

void TFrConfigurar::columnsChanged() {
    m_model->reload();
    // Reselecting makes sure the current cell points into the reloaded rows.
    selectFirstColumn();
}

void TFrConfigurar::selectFirstColumn() {
    if (m_model->rowCount() > 0)
        m_columns->setCurrentIndex(m_model->index(0, ConfigColumnsModel::TitleColumn));
}

void TFrConfigurar::currentRowChanged(const QModelIndex& current) {
    if (!current.isValid())
        return;
    // A printed column is edited from its title; a hidden one can only be shown again.
    const bool visible = m_model->columns().at(size_t(current.row())).Visible;
    const QModelIndex cell =
        m_model->index(current.row(), visible ? ConfigColumnsModel::TitleColumn
                                              : ConfigColumnsModel::VisibleColumn);
    if (cell != current)
        m_columns->setCurrentIndex(cell);
}

void TFrConfigurar::titleRequired(const QModelIndex& index) {
    // This arrives queued after the delegate's commit. It moves the cursor back to the row's title
    // cell before the error shows.
    m_columns->setCurrentIndex(m_model->index(index.row(), ConfigColumnsModel::TitleColumn));
    fw::forms::ShowError(u"Es necesario un título para la columna"_s);
}

QString TFrConfigurar::manualDateText() const {
    // Trimmed, so a box holding only spaces counts as an empty date.
    return m_date->text().trimmed();
}

TConfigSQR::LayoutOptions TFrConfigurar::layoutOptions() const {
    TConfigSQR::LayoutOptions options;
    // An unticked box leaves `manualDate` at its default, whatever the date box holds. A ticked
    // box with empty text passes an empty date.
    if (m_manualDate->isChecked())
        options.manualDate = manualDateText();
    options.landscape = m_landscape->isChecked();
    return options;
}

bool TFrConfigurar::CheckColumns() {
    // Stops at the first visible column. An empty column list falls through to the warning like an
    // all-hidden one.
    for (const TConfigColumn& column : m_model->columns()) {
        if (column.Visible)
            return true;
    }
    fw::forms::ShowWarning(u"Atención"_s, u"No hay columnas seleccionadas..."_s);
    return false;
}

void TFrConfigurar::Print() {
    if (!CheckColumns())
        return;
    ShowLayoutErrorsOf([this] {
        // Each print rebuilds the report from the current columns and options and then sets the
        // current title, so no state is kept from an earlier run.
        m_controller.BuildFromLayout(layoutOptions());
        m_controller.SetReportTitle(title());
        PrintBuiltReport(m_controller);
    });
}

void TFrConfigurar::Preview() {
    // Load and Save are not in this list, so only the report actions are blocked while a preview
    // runs.
    const QList<QPushButton*> actions{m_word, m_excel, m_print, m_preview, m_writer, m_calc};
    for (QPushButton* action : actions)
        action->setEnabled(false);
    // The guard re-enables the buttons on every exit, including the early return after
    // `CheckColumns` and any exception leaving `ShowLayoutErrorsOf`.
    const auto enable = qScopeGuard([&actions] {
        for (QPushButton* action : actions)
            action->setEnabled(true);
    });
    if (!CheckColumns())
        return;
    ShowLayoutErrorsOf([this] {
        m_controller.BuildFromLayout(layoutOptions());
        m_controller.SetReportTitle(title());
        PreviewBuiltReport(m_controller);
    });
}

void TFrConfigurar::Export(LayoutRoute::Export target, int wordFormat,
                           const QString& writerFormat) {
    if (!CheckColumns())
        return;
    // Capturing by reference is sufficient because the work runs before `Export` returns.
    ShowLayoutErrorsOf([&] {
        m_controller.SetReportTitle(title());
        // Unlike Print and Preview, this does not call `BuildFromLayout`: the options go to
        // `ReportExport` together with the controller and office handle.
        fw::office::ReportExport exports(m_controller, layoutOptions(), m_office);
        switch (target) {
            case LayoutRoute::Export::Word:
                exports.ExportWord(wordFormat);
                break;
            case LayoutRoute::Export::Excel:
                exports.ExportExcel();
                break;
            case LayoutRoute::Export::Writer:
                exports.ExportWriter(writerFormat);
                break;
            case LayoutRoute::Export::Calc:
                exports.ExportCalc();
                break;
        }
    });
}

void TFrConfigurar::ExportToDestinations() {
    const LayoutRoute route = LayoutRoute::of(*m_layout, m_office.installed());
    // Each target receives both formats; `Export` passes on only the one that matches its target.
    for (const LayoutRoute::Export target : route.exports)
        Export(target, m_layout->WordFormatIndex(), m_layout->WriterFormatName());
}

void TFrConfigurar::SaveLayout() {
    if (!CheckColumns())
        return;
    const bool keepTitle = m_keepTitle->isChecked();
    // An unticked box leaves the layout's previously stored title as it was and records only the
    // "A" flag.
    if (keepTitle)
        m_layout->setTitulo(title());
    m_layout->setTitulomanual(keepTitle ? u"M"_s : u"A"_s);
    const bool manualDate = m_manualDate->isChecked();
    if (manualDate)
        m_layout->setFecha(manualDateText());
    m_layout->setFechamanual(manualDate ? u"M"_s : u"A"_s);
    m_layout->setOrientacion(m_landscape->isChecked() ? u"H"_s : u"V"_s);
    // The layout is filled before the save window opens. Its description pre-fills the window, and
    // `saveUnder` stores the filled layout under the name chosen there.
    m_layout->CollectColumns(m_model->columns());

    TFrGuardarCfg window(
        m_layout->Descripcion(), [this](const QString& description) { saveUnder(description); },
        this);
    window.ShowModal();
}

void TFrConfigurar::saveUnder(const QString& description) {
    // The export buttons shown tell which family the machine sends to.
    if (!m_writer->isHidden()) {
        // Writer stores the format's untranslated name from the item data. Word stores the list
        // position, which `loadFromList` restores by the same index.
        m_layout->SaveOpenOffice(m_key, description, m_toWriter->isChecked(), m_toCalc->isChecked(),
                                 m_tableFormat->currentData().toString());
    } else {
        m_layout->SaveWordExcel(m_key, description, m_toWord->isChecked(), m_toExcel->isChecked(),
                                m_tableFormat->currentIndex());
    }
}

void TFrConfigurar::LoadLayout() {
    TFrCargarCfg window(
        m_key, [this](int number, const QString& key) { loadFromList(number, key); },
        [this](int number, const QString& key) { deleteFromList(number, key); }, this);
    window.ShowModal();
    // Loads from the window may have replaced the columns, so the controller's numeric flags are
    // refreshed once it closes, even if nothing was loaded.
    m_controller.RefreshNumericFlags();
}

void TFrConfigurar::loadFromList(int number, const QString& key) {
    if (!m_layout->LoadConfiguration(number, key))
        throw fw::Error(u"La configuración seleccionada ya no existe."_s);
    TConfigColumns merged;
    // The stored layout is merged into the dialog's present columns, and the merged list replaces
    // the model's rows.
    m_layout->MergeColumns(merged, m_model->columns());
    m_model->replaceColumns(std::move(merged));
    applyLayoutSettings();
    selectFirstColumn();
    // Ticking Word or Writer fires `enableFormatTable`, so the combo's enabled state follows the
    // loaded destinations.
    tickDestinations();
    if (m_layout->HasWord()) {
        const int format = m_layout->WordFormatIndex();
        // An out-of-range index leaves the current format selected. This happens, for example,
        // with a stored index from a longer list, or −1.
        if (format >= 0 && format < m_tableFormat->count())
            m_tableFormat->setCurrentIndex(format);
    } else if (m_layout->HasOOWriter()) {
        const int format = m_tableFormat->findData(m_layout->WriterFormatName());
        // While the Writer query is still pending, the name is not found here; `addWriterFormats`
        // selects it when the reply arrives.
        if (format >= 0)
            m_tableFormat->setCurrentIndex(format);
    }
}

void TFrConfigurar::deleteFromList(int number, const QString& key) {
    // Loading first makes the layout holder point at the chosen entry, because
    // `DeleteConfiguration` takes no arguments.
    if (!m_layout->LoadConfiguration(number, key))
        throw fw::Error(u"La configuración seleccionada ya no existe."_s);
    m_layout->DeleteConfiguration();
}

bool TFrConfigurar::LoadStoredLayout(int number, const QString& key) {
    // On failure nothing in the dialog or controller changes.
    if (!m_layout->LoadConfiguration(number, key))
        return false;
    // Fitted to the grid's present columns, as a load from the dialog does: a column stored
    // without a title prints under the grid's heading instead of being left out.
    TConfigColumns columns;
    // The merge here uses the controller's columns rather than the model's, and `replaceColumns`
    // then carries them into the controller that the model was built over.
    m_layout->MergeColumns(columns, m_controller.Columns());
    m_model->replaceColumns(std::move(columns));
    m_controller.RefreshNumericFlags();
    applyLayoutSettings();
    // Destinations are not ticked here: `ExportToDestinations` reads them from the layout itself.
    selectFirstColumn();
    return true;
}

void TFrConfigurar::applyLayoutSettings() {
    // Any flag other than "A" counts as a stored title, but only "M" counts as a manual date.
    const bool storedTitle = m_layout->Titulomanual() != u"A"_s;
    m_title->setText(storedTitle ? m_layout->Titulo() : m_gridTitle);
    m_title->setCursorPosition(0);
    m_keepTitle->setChecked(storedTitle);
    const bool manualDate = m_layout->Fechamanual() == u"M"_s;
    m_manualDate->setChecked(manualDate);
    // If the date is not manual, the box keeps its current text. It is ignored because
    // `layoutOptions` reads it only when ticked.
    if (manualDate)
        m_date->setText(m_layout->Fecha().trimmed());
    m_landscape->setChecked(m_layout->Orientacion() == u"H"_s);
}

void TFrConfigurar::tickDestinations() {
    m_toWord->setChecked(m_layout->HasWord());
    m_toExcel->setChecked(m_layout->HasExcel());
    m_toWriter->setChecked(m_layout->HasOOWriter());
    m_toCalc->setChecked(m_layout->HasOOCalc());
}

void TFrConfigurar::showEvent(QShowEvent* event) {
    TFrModalForm::showEvent(event);
    // The filter is installed only while the dialog is shown, and removed before it hides, so the
    // app-wide filter never outlives the visible dialog.
    qApp->installEventFilter(this);
}

void TFrConfigurar::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    TFrModalForm::hideEvent(event);
}

bool TFrConfigurar::eventFilter(QObject* watched, QEvent* event) {
    // The dialog sees its keys before its controls do: Escape closes it also from a cell being
    // edited or a date box, which keep Escape for themselves. A drop-down list open is a window
    // of its own and closes first.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is removed so that keypad keys count as unmodified.
        const Qt::KeyboardModifiers pressed = key->modifiers() & ~Qt::KeypadModifier;
        if (pressed == Qt::NoModifier && key->key() == Qt::Key_Escape) {
            close();
            // Returning true consumes the key, so the focused control never handles it.
            return true;
        }
        if (pressed == Qt::NoModifier && key->key() == Qt::Key_F10) {
            runDefaultButton();
            return true;
        }
    }
    return TFrModalForm::eventFilter(watched, event);
}

void TFrConfigurar::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took: the focused button, else the preview.
    const Qt::KeyboardModifiers pressed = event->modifiers() & ~Qt::KeypadModifier;
    if (pressed == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A disabled focused button, such as one blocked during a preview, does not fall back to
        // the preview; `runDefaultButton` checks that one too.
        if (focused != nullptr && focused->isEnabled())
            focused->click();
        else
            runDefaultButton();
        return;
    }
    TFrModalForm::keyPressEvent(event);
}

void TFrConfigurar::runDefaultButton() {
    // While `Preview` runs, the button is disabled, so Enter or F10 pressed during a preview does
    // not start another one.
    if (m_preview->isEnabled())
        m_preview->click();
}

}  // namespace fw::report
