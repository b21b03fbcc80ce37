/*
 * Tests TFrConfigurar built by test::DialogOnTable over a three-column table, whose controller and
 * recorded messages the tests read back. A parameterised suite checks which export buttons, boxes
 * and format list each set of installed applications shows, and where those controls move. Single
 * tests cover the starting state, an empty manual date, Escape, Enter and F10, and the
 * layout-button switch. The ColumnList fixture shows the dialog and drives the column list's cell
 * editors, checking each choice against the controller's Columns().
 */
#include <gtest/gtest.h>

#include <vector>

#include <functional>

#include <QHeaderView>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "framework/controls/TCEdit.h"
#include "framework/controls/TCalendarEdit.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ReportPages.h"
#include "framework/report/configure/ConfigColumnsModel.h"
#include "framework/report/preview/TCQRPreview.h"
#include "tests/support/DialogOnTable.h"

using fw::report::ConfigColumnsModel;
using fw::report::InstalledOffice;
using fw::report::TCQRPreview;
using fw::report::TFrConfigurar;
using fw::report::TSumarization;
using namespace Qt::StringLiterals;

namespace {

// Row indices of the three columns, the same in the column list and in the controller's Columns().
constexpr int kCodigo = 0;
constexpr int kLaboratorio = 1;
constexpr int kUnidades = 2;

// What the destination box shows for one set of installed applications.
struct InstalledCase {
    const char* name;
    // The applications the dialog is told are installed, in the order Word, Excel, OpenOffice, as
    // the case names below show.
    InstalledOffice office;
    bool word, excel, openOffice;  // export buttons (and their boxes)
    bool formats;                  // the table format list shows
    // Items expected in the format list; when above zero, the first one, "Ninguno", must be
    // current.
    int formatCount;
    int excelLeft;  // BtExcel, without a database: the first slot when Word is hidden
};

class InstalledApplications : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(InstalledApplications, ShowOnlyTheButtonsAndBoxesOfOneFamily) {
    const InstalledCase& expected = GetParam();
    test::DialogOnTable on(expected.office);
    TFrConfigurar& dialog = *on.dialog;
    // isVisibleTo asks whether the control would show with the dialog, so these checks need no
    // shown window.
    const auto shown = [&dialog](const QWidget* control) { return control->isVisibleTo(&dialog); };

    EXPECT_EQ(shown(dialog.BtWord()), expected.word);
    EXPECT_EQ(shown(dialog.CBWord()), expected.word);
    EXPECT_EQ(shown(dialog.BtExcel()), expected.excel);
    EXPECT_EQ(shown(dialog.CBExcel()), expected.excel);
    EXPECT_EQ(shown(dialog.BtOOWriter()), expected.openOffice);
    EXPECT_EQ(shown(dialog.BtOOCalc()), expected.openOffice);
    EXPECT_EQ(shown(dialog.CBOOWriter()), expected.openOffice);
    EXPECT_EQ(shown(dialog.CBOOCalc()), expected.openOffice);
    EXPECT_EQ(shown(dialog.CBFormatTable()), expected.formats);
    EXPECT_EQ(dialog.CBFormatTable()->count(), expected.formatCount);
    // An empty list has no current item to check.
    if (expected.formatCount > 0) {
        EXPECT_EQ(dialog.CBFormatTable()->currentIndex(), 0);
        EXPECT_EQ(dialog.CBFormatTable()->currentText(), u"Ninguno"_s);
    }
    // No database is open: the layout buttons give their places to the export buttons.
    EXPECT_FALSE(shown(dialog.BtCargar()));
    EXPECT_FALSE(shown(dialog.BtGuardar()));
    // Word and OOWriter take BtCargar's place and OOCalc takes BtGuardar's. BtExcel sits at 86
    // when the Word button shows and at 8 otherwise.
    EXPECT_EQ(dialog.BtWord()->x(), dialog.BtCargar()->x());
    EXPECT_EQ(dialog.BtOOWriter()->x(), dialog.BtCargar()->x());
    EXPECT_EQ(dialog.BtOOCalc()->x(), dialog.BtGuardar()->x());
    EXPECT_EQ(dialog.BtExcel()->x(), expected.excelLeft);
    if (!expected.word) {
        // With Word hidden, the Excel box moves into the Word box's place.
        EXPECT_EQ(dialog.CBExcel()->x(), dialog.CBWord()->x());
    }

    const bool any = expected.word || expected.excel || expected.openOffice;
    EXPECT_EQ(shown(dialog.GroupBox3()), any);
    // When no family shows, the destination box's height goes to the columns. For example, a
    // GroupBox3 50 high makes GroupBox2 170 + 53 = 223 and the list 122 + 50 = 172; with any
    // family shown they stay at 170 and 122.
    const int room = any ? 0 : dialog.GroupBox3()->height();
    EXPECT_EQ(dialog.GroupBox2()->height(), 170 + (any ? 0 : room + 3));
    EXPECT_EQ(dialog.SGColumnas()->height(), 122 + room);
    // Printing and preview are offered whatever is installed.
    EXPECT_TRUE(shown(dialog.BtImprimir()));
    EXPECT_TRUE(shown(dialog.BtVista()));
}

// Items the format list holds whenever the Word family is shown.
constexpr int kWordFormats = 40;

// The rows encode one rule. Word and Excel together win; otherwise an installed OpenOffice wins;
// otherwise whichever of Word or Excel is installed shows. So "wordOpenOffice" shows only the
// OpenOffice family.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledApplications,
    ::testing::Values(
        InstalledCase{"none", {}, false, false, false, false, 0, 8},
        InstalledCase{"word", {true, false, false}, true, false, false, true, kWordFormats, 86},
        InstalledCase{"excel", {false, true, false}, false, true, false, false, 0, 8},
        InstalledCase{"wordExcel", {true, true, false}, true, true, false, true, kWordFormats, 86},
        InstalledCase{
            "wordExcelOpenOffice", {true, true, true}, true, true, false, true, kWordFormats, 86},
        InstalledCase{"wordOpenOffice", {true, false, true}, false, false, true, true, 0, 8},
        InstalledCase{"excelOpenOffice", {false, true, true}, false, false, true, true, 0, 8},
        InstalledCase{"openOffice", {false, false, true}, false, false, true, true, 0, 8}),
    [](const ::testing::TestParamInfo<InstalledCase>& info) {
        // Each case's name becomes the suffix of its test name.
        return std::string(info.param.name);
    });

TEST(ConfigurationDialog, StartsWithTheGridsTitleTodayAndTheFieldsDisabled) {
    test::DialogOnTable on;
    TFrConfigurar& dialog = *on.dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Configuración del Informe"_s);
    // The designed size, grown by what the headings need in the system's font.
    EXPECT_GE(dialog.width(), 502);
    EXPECT_EQ(dialog.height(), 379);
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.EdTitulo()->text(), u"Ventas del año"_s);
    EXPECT_EQ(dialog.CEFecha()->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_TRUE(dialog.CEFecha()->calendarButton()->isVisibleTo(&dialog));
    // The title, date and format list start disabled. CBTitulo, CBFechaManual, and either CBWord
    // or CBOOWriter enable them.
    EXPECT_FALSE(dialog.EdTitulo()->isEnabled());
    EXPECT_FALSE(dialog.CEFecha()->isEnabled());
    EXPECT_FALSE(dialog.CBFormatTable()->isEnabled());

    dialog.CBTitulo()->setChecked(true);
    dialog.CBFechaManual()->setChecked(true);
    dialog.CBWord()->setChecked(true);
    EXPECT_TRUE(dialog.EdTitulo()->isEnabled());
    EXPECT_TRUE(dialog.CEFecha()->isEnabled());
    EXPECT_TRUE(dialog.CBFormatTable()->isEnabled());
    // The format list follows whichever writer box is ticked, not Word alone.
    dialog.CBWord()->setChecked(false);
    EXPECT_FALSE(dialog.CBFormatTable()->isEnabled());
    dialog.CBOOWriter()->setChecked(true);
    EXPECT_TRUE(dialog.CBFormatTable()->isEnabled());

    // The column list as the controller has it, with its headings.
    const QAbstractItemModel& model = *dialog.SGColumnas()->model();
    // One row per table column. The cells read as text: "Sí"/"No" for the yes-or-no columns and
    // "Ninguna" for no total.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), u"Función de Totalización"_s);
    EXPECT_EQ(model.index(kLaboratorio, 0).data().toString(), u"Laboratorio"_s);
    EXPECT_EQ(model.index(kUnidades, 1).data().toString(), u"Sí"_s);
    EXPECT_EQ(model.index(kUnidades, 2).data().toString(), u"Ninguna"_s);
    EXPECT_EQ(model.index(kUnidades, 3).data().toString(), u"No"_s);
    // No heading is cut, none is narrower than designed, and the list needs no scrolling.
    const int designed[] = {142, 89, 139, 64};
    int total = 0;
    for (int column = 0; column < 4; ++column) {
        const int width = dialog.SGColumnas()->columnWidth(column);
        EXPECT_GE(width, designed[column]) << column;
        EXPECT_GE(width, dialog.SGColumnas()->horizontalHeader()->sectionSizeHint(column))
            << column;
        total += width;
    }
    QTableView* list = dialog.SGColumnas();
    // All four widths together must fit in what is left after the frame on both sides and a
    // vertical scroll bar's width.
    EXPECT_LE(total, list->width() - 2 * list->frameWidth() -
                         list->verticalScrollBar()->sizeHint().width());
    // The cursor starts on the first cell.
    EXPECT_EQ(dialog.SGColumnas()->currentIndex(), model.index(0, 0));
}

TEST(ConfigurationDialog, ATickedManualDateLeftEmptyStaysEmptyAndPrintsNoDate) {
    test::DialogOnTable on;
    TFrConfigurar& dialog = *on.dialog;
    dialog.show();
    // An active window is needed for the focus checks below to mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.CBFechaManual()->setChecked(true);
    QLineEdit* field = dialog.CEFecha()->edit();
    // Ticking the manual date moves focus into its field.
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Leaving the field does not bring a date back.
    QTest::keyClick(field, Qt::Key_Tab);
    // Lets the focus change be handled before the field is read.
    QApplication::processEvents();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(dialog.CEFecha()->text(), QString());

    // The report is built from the dialog's current options and run without a preview, so the
    // printed date comes straight from the emptied field.
    on.controller.BuildFromLayout(dialog.layoutOptions());
    const std::unique_ptr<fw::report::PreparedReport> pages = on.controller.Run();
    EXPECT_EQ(pages->table().date, QString());
    // No title label's printed text may hold "Fecha".
    pages->bands().titleLabels.forEach([](const fw::report::TQRLabelProps& label) {
        EXPECT_FALSE(label.printedCaption().contains(u"Fecha"_s))
            << label.printedCaption().toStdString();
    });
}

TEST(ConfigurationDialog, EscapeClosesItFromEveryControlAlsoWhileACellIsEdited) {
    test::DialogOnTable on;
    TFrConfigurar& dialog = *on.dialog;
    dialog.CBTitulo()->setChecked(true);
    dialog.CBFechaManual()->setChecked(true);
    dialog.CBWord()->setChecked(true);
    // Opens the editor of the first row's title cell and answers the line edit the view puts in
    // its viewport, or null when none opened.
    auto editedTitle = [&dialog]() -> QWidget* {
        dialog.SGColumnas()->edit(dialog.columnsModel()->index(0, ConfigColumnsModel::TitleColumn));
        return dialog.SGColumnas()->viewport()->findChild<QLineEdit*>();
    };
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> places = {
        {"dialog", [&] { return static_cast<QWidget*>(&dialog); }},
        {"title", [&] { return static_cast<QWidget*>(dialog.EdTitulo()); }},
        {"date", [&] { return static_cast<QWidget*>(dialog.CEFecha()); }},
        {"column list", [&] { return static_cast<QWidget*>(dialog.SGColumnas()); }},
        {"table format", [&] { return static_cast<QWidget*>(dialog.CBFormatTable()); }},
        {"title cell being edited", editedTitle},
    };
    for (const auto& [name, place] : places) {
        // Each place reopens the dialog, because the previous Escape closed it.
        dialog.show();
        // The control is fetched after showing, so the title cell's editor is opened anew for its
        // turn.
        QWidget* control = place();
        ASSERT_NE(control, nullptr) << name;
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        // Each label names the control whose Escape failed.
        EXPECT_FALSE(dialog.isVisible()) << name;
    }
}

TEST(ConfigurationDialog, EnterAndF10PreviewTheReport) {
    test::DialogOnTable on;
    TFrConfigurar& dialog = *on.dialog;
    dialog.show();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F10}) {
        bool previewed = false;
        // previewed is checked right after keyClick, so this zero timer must run in an event loop
        // the key started, while the preview is open. It records whether a preview is current and
        // closes it so keyClick can return.
        QTimer::singleShot(0, [&] {
            TCQRPreview* preview = TCQRPreview::Current();
            previewed = preview != nullptr;
            if (preview)
                preview->close();
        });
        QTest::keyClick(dialog.SGColumnas(), key);
        EXPECT_TRUE(previewed) << key;
        // The dialog stays open once the preview closes.
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
}

TEST(ConfigurationDialog, LayoutButtonsShowWithADatabaseOnlyWhileLayoutsAreEnabled) {
    // Covered with a database in the stored-layout tests; here the switch alone hides them.
    fw::db::GlobalDataBase().ReportConfigsEnabled = false;
    // {true, true, false}: Word and Excel are installed, so their buttons are the ones that move.
    test::DialogOnTable on({true, true, false});
    fw::db::GlobalDataBase().ReportConfigsEnabled = true;
    EXPECT_TRUE(on.dialog->BtCargar()->isHidden());
    // Hidden layout buttons give BtWord BtCargar's place and BtExcel BtGuardar's.
    EXPECT_EQ(on.dialog->BtWord()->x(), on.dialog->BtCargar()->x());
    EXPECT_EQ(on.dialog->BtExcel()->x(), on.dialog->BtGuardar()->x());
}

// The column list: what each cell lets the user do.
class ColumnList : public ::testing::Test {
protected:
    // Shown and exposed, so that cell editors open and grabbed pixels are painted.
    void SetUp() override {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QModelIndex cell(int row, int column) const { return view.model()->index(row, column); }
    // Editable by the model's flags alone, whatever the view would allow.
    bool editable(int row, int column) const {
        return cell(row, column).flags().testFlag(Qt::ItemIsEditable);
    }
    // Opens the cell's editor and answers it.
    template <typename Editor>
    Editor* editorOf(int row, int column) {
        // The cell is made current before edit opens its editor. The answer is the index widget
        // cast to Editor, or null when no editor of that type opened.
        view.setCurrentIndex(cell(row, column));
        view.edit(cell(row, column));
        return qobject_cast<Editor*>(view.indexWidget(cell(row, column)));
    }
    // Reads the items of the cell's list editor, then closes it with Escape so that no choice is
    // stored. The answer is empty when the cell opens no list.
    QStringList choicesOf(int row, int column) {
        QStringList texts;
        auto* list = editorOf<QComboBox>(row, column);
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            texts << list->itemText(i);
        if (list != nullptr)
            QTest::keyClick(list, Qt::Key_Escape);
        return texts;
    }
    // Picks the item by its text and emits activated as a user's pick would, then processes events
    // so the choice reaches the model and the controller.
    void choose(int row, int column, const QString& text) {
        auto* list = editorOf<QComboBox>(row, column);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
        QCoreApplication::processEvents();
    }
    // The colour the group cell of the row is painted with, near its right edge.
    QColor groupCellColour(int row) {
        const QRect rect = view.visualRect(cell(row, ConfigColumnsModel::GroupColumn));
        return view.viewport()->grab().toImage().pixelColor(rect.right() - 3, rect.center().y());
    }

    // Members are built in declared order, so on exists before dialog and view refer into it; view
    // is the dialog's column list.
    test::DialogOnTable on;
    TFrConfigurar& dialog = *on.dialog;
    QTableView& view = *dialog.SGColumnas();
};

TEST_F(ColumnList, GroupCellIsEditableOnlyForTheOrderColumnAndHiddenColumnsOnlyBeShown) {
    for (int row : {kCodigo, kLaboratorio, kUnidades}) {
        EXPECT_TRUE(editable(row, ConfigColumnsModel::TitleColumn));
        EXPECT_TRUE(editable(row, ConfigColumnsModel::VisibleColumn));
        EXPECT_TRUE(editable(row, ConfigColumnsModel::TotalColumn));
        // Only Laboratorio may be grouped.
        EXPECT_EQ(editable(row, ConfigColumnsModel::GroupColumn), row == kLaboratorio);
    }
    EXPECT_EQ(choicesOf(kLaboratorio, ConfigColumnsModel::VisibleColumn),
              (QStringList{u"Sí"_s, u"No"_s}));
    // Grouping is stored in the controller's ForGroup flag.
    choose(kLaboratorio, ConfigColumnsModel::GroupColumn, u"Sí"_s);
    EXPECT_TRUE(on.controller.Columns()[kLaboratorio].ForGroup);

    // Hiding the grouped column keeps its group but lets nothing but "Visible" change.
    choose(kLaboratorio, ConfigColumnsModel::VisibleColumn, u"No"_s);
    EXPECT_FALSE(on.controller.Columns()[kLaboratorio].Visible);
    EXPECT_TRUE(on.controller.Columns()[kLaboratorio].ForGroup);
    EXPECT_FALSE(editable(kLaboratorio, ConfigColumnsModel::TitleColumn));
    EXPECT_FALSE(editable(kLaboratorio, ConfigColumnsModel::TotalColumn));
    EXPECT_FALSE(editable(kLaboratorio, ConfigColumnsModel::GroupColumn));
    EXPECT_EQ(cell(kLaboratorio, ConfigColumnsModel::GroupColumn).data().toString(), u"Sí"_s);
    // A cell that is not editable opens no editor.
    EXPECT_EQ(editorOf<QComboBox>(kLaboratorio, ConfigColumnsModel::TotalColumn), nullptr);

    // Going to a row puts the cursor where the row can be edited.
    view.setCurrentIndex(cell(kUnidades, ConfigColumnsModel::TotalColumn));
    // From Unidades' total cell the cursor moves to its title. On hidden Laboratorio it moves to
    // Visible, the row's only editable cell.
    EXPECT_EQ(view.currentIndex(), cell(kUnidades, ConfigColumnsModel::TitleColumn));
    view.setCurrentIndex(cell(kLaboratorio, ConfigColumnsModel::TotalColumn));
    EXPECT_EQ(view.currentIndex(), cell(kLaboratorio, ConfigColumnsModel::VisibleColumn));

    // Showing the column again restores its total and group cells.
    choose(kLaboratorio, ConfigColumnsModel::VisibleColumn, u"Sí"_s);
    EXPECT_TRUE(editable(kLaboratorio, ConfigColumnsModel::TotalColumn));
    EXPECT_TRUE(editable(kLaboratorio, ConfigColumnsModel::GroupColumn));
}

TEST_F(ColumnList, OnlyNumericColumnsOfferArithmeticTotals) {
    // Codigo offers only none and count. Unidades adds sum, minimum and maximum.
    EXPECT_EQ(choicesOf(kCodigo, ConfigColumnsModel::TotalColumn),
              (QStringList{u"Ninguna"_s, u"Cuenta"_s}));
    EXPECT_EQ(choicesOf(kUnidades, ConfigColumnsModel::TotalColumn),
              (QStringList{u"Ninguna"_s, u"Cuenta"_s, u"Suma"_s, u"Mínimo"_s, u"Máximo"_s}));
    choose(kUnidades, ConfigColumnsModel::TotalColumn, u"Máximo"_s);
    // The chosen text maps to TSumarization::tsMax in the controller and reads back as the same
    // text in the cell.
    EXPECT_EQ(on.controller.Columns()[kUnidades].Total, TSumarization::tsMax);
    EXPECT_EQ(cell(kUnidades, ConfigColumnsModel::TotalColumn).data().toString(), u"Máximo"_s);
}

TEST_F(ColumnList, TitleTakesFiftyCharactersAndCannotBeLeftEmpty) {
    auto* title = editorOf<QLineEdit>(kUnidades, ConfigColumnsModel::TitleColumn);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->maxLength(), 50);
    // Tabbing out of an emptied title is refused. One message is recorded, the title is kept, and
    // the cursor stays on the cell.
    title->clear();
    QTest::keyClick(title, Qt::Key_Tab);
    QCoreApplication::processEvents();

    EXPECT_EQ(on.messages(), QStringList{u"Es necesario un título para la columna"_s});
    EXPECT_EQ(on.controller.Columns()[kUnidades].Title, u"Unidades"_s);
    EXPECT_EQ(view.currentIndex(), cell(kUnidades, ConfigColumnsModel::TitleColumn));

    // A fresh editor is opened for the second attempt.
    title = editorOf<QLineEdit>(kUnidades, ConfigColumnsModel::TitleColumn);
    ASSERT_NE(title, nullptr);
    title->setText(u"Unidades vendidas"_s);
    // Return commits the new text to the controller.
    QTest::keyClick(title, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(on.controller.Columns()[kUnidades].Title, u"Unidades vendidas"_s);
}

TEST_F(ColumnList, GroupCellsPaintAsFieldsOnlyWhereTheColumnMayGroup) {
    const QPalette palette = view.palette();
    // With Laboratorio's row current, its group cell paints the active highlight, and Base once
    // another row is current. Codigo, which cannot group, keeps the Button colour either way.
    view.setCurrentIndex(cell(kLaboratorio, ConfigColumnsModel::TitleColumn));
    EXPECT_EQ(groupCellColour(kLaboratorio), palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(groupCellColour(kCodigo), palette.color(QPalette::Button));
    view.setCurrentIndex(cell(kCodigo, ConfigColumnsModel::TitleColumn));
    EXPECT_EQ(groupCellColour(kLaboratorio), palette.color(QPalette::Base));
    EXPECT_EQ(groupCellColour(kCodigo), palette.color(QPalette::Button));
}

TEST_F(ColumnList, MarcarHidesEveryColumnAndThenNothingCanBePrinted) {
    // Ticking CBMarcar hides every column in the controller and in the list; unticking shows them
    // all again.
    dialog.CBMarcar()->setChecked(true);
    for (const auto& column : on.controller.Columns())
        EXPECT_FALSE(column.Visible);
    EXPECT_EQ(cell(kCodigo, ConfigColumnsModel::VisibleColumn).data().toString(), u"No"_s);

    // Both buttons refuse with the same warning, and no preview opens.
    for (QPushButton* button : {dialog.BtVista(), dialog.BtImprimir()})
        button->click();
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
    EXPECT_EQ(on.messages(), QStringList(2, u"No hay columnas seleccionadas..."_s));
    // The warning's title is taken from the first request the responder recorded.
    EXPECT_EQ(on.responder->requests.front().title, u"Atención"_s);
    // The preview button stays enabled after the refusal.
    EXPECT_TRUE(dialog.BtVista()->isEnabled());

    dialog.CBMarcar()->setChecked(false);
    for (const auto& column : on.controller.Columns())
        EXPECT_TRUE(column.Visible);
}

TEST_F(ColumnList, PreviewPrintsTheConfiguredColumnsWithTheirTotalTitleAndDate) {
    choose(kCodigo, ConfigColumnsModel::VisibleColumn, u"No"_s);
    choose(kUnidades, ConfigColumnsModel::TotalColumn, u"Suma"_s);
    dialog.CBTitulo()->setChecked(true);
    dialog.EdTitulo()->setText(u"Unidades por laboratorio"_s);
    dialog.CBFechaManual()->setChecked(true);
    dialog.CEFecha()->setText(u"01/02/2025"_s);
    // Ticking ChBOrientacion prints in landscape.
    dialog.ChBOrientacion()->setChecked(true);

    std::vector<QStringList> lines;
    QStringList headings;
    QString title;
    QString date;
    bool landscape = false;
    bool buttonsDisabled = false;
    // Runs inside the preview's loop started by click. It copies what the preview shows and
    // whether the dialog's buttons are disabled meanwhile, then closes the preview so click
    // returns.
    QTimer::singleShot(0, [&] {
        TCQRPreview* preview = TCQRPreview::Current();
        ASSERT_NE(preview, nullptr);
        const fw::report::ReportTable& table = preview->pages()->table();
        title = preview->windowTitle();
        date = table.date;
        landscape = preview->pages()->isLandscape();
        for (const auto& column : table.columns)
            headings << column.heading;
        for (const auto& line : table.lines)
            lines.push_back(line.cells);
        buttonsDisabled = !dialog.BtVista()->isEnabled() && !dialog.BtImprimir()->isEnabled() &&
                          !dialog.BtWord()->isEnabled() && !dialog.BtOOCalc()->isEnabled();
        preview->close();
    });
    dialog.BtVista()->click();

    EXPECT_EQ(title, u"Unidades por laboratorio"_s);
    // The manual date is printed after a "Fecha: " prefix.
    EXPECT_EQ(date, u"Fecha: 01/02/2025"_s);
    EXPECT_TRUE(landscape);
    // Codigo was hidden, so only two headings remain.
    EXPECT_EQ(headings, (QStringList{u"Laboratorio"_s, u"Unidades"_s}));
    ASSERT_FALSE(lines.empty());
    // The last line is the total row: a "Total..." label in the first printed column and the
    // Unidades sum beside it.
    EXPECT_EQ(lines.back(), (QStringList{u"Total..."_s, u"1.305"_s}));
    EXPECT_TRUE(buttonsDisabled);
    // Once the preview closes, the buttons are enabled again and no preview stays current.
    EXPECT_TRUE(dialog.BtVista()->isEnabled());
    EXPECT_TRUE(dialog.BtImprimir()->isEnabled());
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
    // A successful preview records no messages.
    EXPECT_TRUE(on.messages().isEmpty());
}

}  // namespace
