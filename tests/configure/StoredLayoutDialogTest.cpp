/*
 * Tests the report configuration dialog's stored layouts against a connected database. It covers
 * saving through the save window and listing, loading and deleting through the load window. It
 * also covers a failed write, a layout saved from a grid with fewer columns, and running a layout
 * without showing the dialog. Each test gets a fresh DialogOnTable in `on`, built after the base
 * fixture's SetUp and destroyed before its TearDown. The save and load windows stay open until a
 * button closes them, so the helpers queue their work on a zero-delay timer that fires while the
 * window is open, then click the button that opens it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <optional>

#include "framework/controls/TCalendarEdit.h"
#include "framework/controls/TGroupButtons.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/report/ReportPages.h"
#include "framework/report/configure/ConfigColumnsModel.h"
#include "framework/report/configure/TFrCargarCfg.h"
#include "framework/report/configure/TFrGuardarCfg.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/report/preview/TCQRPreview.h"
#include "tests/support/ConnectedPharmacy.h"
#include "tests/support/DialogOnTable.h"

using fw::controls::TNavigateBtnText;
using fw::report::ConfigColumnsModel;
using fw::report::TConfigColumn;
using fw::report::TCQRPreview;
using fw::report::TFrCargarCfg;
using fw::report::TFrConfigurar;
using fw::report::TFrGuardarCfg;
using fw::report::TSumarization;
using fw::report::TxConfiguracion;
using namespace Qt::StringLiterals;

namespace {

// These are rows of the dialog's column list, not source columns: the untitled source column gets
// no row, so Unidades, the source's fourth column, is row 2.
constexpr int kCodigo = 0;
constexpr int kUnidades = 2;
// The key the dialog is built with; stored layouts are listed under it, and a load id is this key,
// a semicolon and the layout number.
const QString kKey = u"FrVentasODBGVentas"_s;

class StoredLayoutDialog : public test::ConnectedPharmacy {
protected:
    void SetUp() override {
        ConnectedPharmacy::SetUp();
        on.emplace();
    }
    void TearDown() override {
        on.reset();
        ConnectedPharmacy::TearDown();
    }

    TFrConfigurar& dialog() { return *on->dialog; }

    // Edits a cell through the column model as the dialog's list would; an ASSERT here only leaves
    // this helper, so a refused edit fails the test but the test body goes on.
    void setColumn(int row, int column, const QString& text) {
        ConfigColumnsModel& model = *dialog().columnsModel();
        ASSERT_TRUE(model.setData(model.index(row, column), text));
    }

    // Saves the dialog's settings through its save window; answers whether the window closed.
    bool saveAs(const QString& description) {
        bool closed = false;
        // The timer fires while the save window opened by the click below is up. `closed` is read
        // before any cancel, so it tells whether accepting alone closed the window. A window left
        // open is cancelled so the click can return.
        QTimer::singleShot(0, [&] {
            auto* window = test::DialogOnTable::openWindow<TFrGuardarCfg>();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), u"Guardar Configuración"_s);
            window->EdDescripcion()->setText(description);
            window->GBGuardarCfg()->button(TNavigateBtnText::nbtPost)->click();
            closed = !window->isVisible();
            if (!closed)
                window->GBGuardarCfg()->button(TNavigateBtnText::nbtCancel)->click();
        });
        // Returns only after the save window is gone, so `closed` has been set by then.
        dialog().BtGuardar()->click();
        return closed;
    }

    // Opens the load window and lets `use` work it; the window is cancelled if still open.
    void withLoadWindow(const std::function<void(TFrCargarCfg&)>& use) {
        // Same pattern as saveAs. If no window is found the lambda stops early; otherwise it
        // cancels the window only when `use` left it open.
        QTimer::singleShot(0, [&] {
            auto* window = test::DialogOnTable::openWindow<TFrCargarCfg>();
            ASSERT_NE(window, nullptr);
            use(*window);
            if (window->isVisible())
                window->GroupButtons1()->button(TNavigateBtnText::nbtCancel)->click();
        });
        dialog().BtCargar()->click();
    }

    // Loads the layout of that number from the load window.
    void loadNumber(int number) {
        withLoadWindow([number](TFrCargarCfg& window) {
            // The combo's entries line up with ids(), so the id's position selects its entry; a
            // missing id ends the lambda before anything is loaded.
            const int entry = int(window.ids().indexOf(kKey + u';' + QString::number(number)));
            ASSERT_GE(entry, 0);
            window.CBInformes()->setCurrentIndex(entry);
            window.GroupButtons1()->button(TNavigateBtnText::nbtPost)->click();
        });
    }

    QStringList storedNames() {
        QStringList names;
        QStringList ids;
        // Reads the store directly, with no window involved; the ids come back too but are not
        // used.
        TxConfiguracion::ListConfigurations(kKey, names, ids);
        return names;
    }

    // Optional so a test can drop the dialog and build another, for instance with other column
    // titles, inside one fixture.
    std::optional<test::DialogOnTable> on;
};

TEST_F(StoredLayoutDialog, SavingTwiceUnderOneDescriptionStoresTwoLayoutsThatEachLoadBack) {
    EXPECT_TRUE(dialog().BtCargar()->isVisibleTo(&dialog()));
    EXPECT_TRUE(dialog().BtGuardar()->isVisibleTo(&dialog()));

    // First layout: Código hidden, Unidades summed, a custom title, a manual date and the
    // orientation box checked.
    setColumn(kCodigo, ConfigColumnsModel::VisibleColumn, u"No"_s);
    setColumn(kUnidades, ConfigColumnsModel::TotalColumn, u"Suma"_s);
    dialog().CBTitulo()->setChecked(true);
    dialog().EdTitulo()->setText(u"Informe de ventas"_s);
    dialog().CBFechaManual()->setChecked(true);
    dialog().CEFecha()->setText(u"01/02/2025"_s);
    dialog().ChBOrientacion()->setChecked(true);
    ASSERT_TRUE(saveAs(u"Ventas"_s));

    // The second layout undoes each of those under the same description, so the store must keep
    // two entries rather than replace one.
    setColumn(kCodigo, ConfigColumnsModel::VisibleColumn, u"Sí"_s);
    setColumn(kUnidades, ConfigColumnsModel::TotalColumn, u"Ninguna"_s);
    dialog().CBTitulo()->setChecked(false);
    dialog().CBFechaManual()->setChecked(false);
    dialog().ChBOrientacion()->setChecked(false);
    ASSERT_TRUE(saveAs(u"Ventas"_s));
    EXPECT_EQ(storedNames(), (QStringList{u"Ventas"_s, u"Ventas"_s}));

    QStringList listed;
    withLoadWindow([&listed](TFrCargarCfg& window) {
        EXPECT_EQ(window.windowTitle(), u"Cargar Configuración"_s);
        for (int i = 0; i < window.CBInformes()->count(); ++i)
            listed << window.CBInformes()->itemText(i);
        // The first entry is preselected when the load window opens.
        EXPECT_EQ(window.CBInformes()->currentIndex(), 0);
    });
    EXPECT_EQ(listed, (QStringList{u"Ventas"_s, u"Ventas"_s}));

    // Number 0 is the first save and 1 the second; each load restores both the column settings and
    // the form's controls.
    loadNumber(0);
    const auto& columns = on->controller.Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_FALSE(columns[kCodigo].Visible);
    EXPECT_EQ(columns[kUnidades].Total, TSumarization::tsSum);
    EXPECT_TRUE(columns[kUnidades].IsNumeric);
    EXPECT_EQ(dialog().EdTitulo()->text(), u"Informe de ventas"_s);
    EXPECT_TRUE(dialog().CBTitulo()->isChecked());
    EXPECT_TRUE(dialog().CBFechaManual()->isChecked());
    EXPECT_EQ(dialog().CEFecha()->text(), u"01/02/2025"_s);
    EXPECT_TRUE(dialog().ChBOrientacion()->isChecked());
    // CBWord was never checked, so the loaded layout leaves it off.
    EXPECT_FALSE(dialog().CBWord()->isChecked());
    // The list shows the loaded columns, from the first one.
    const ConfigColumnsModel& model = *dialog().columnsModel();
    EXPECT_EQ(model.index(kUnidades, ConfigColumnsModel::TotalColumn).data().toString(), u"Suma"_s);
    EXPECT_EQ(dialog().SGColumnas()->currentIndex().row(), 0);

    loadNumber(1);
    EXPECT_TRUE(columns[kCodigo].Visible);
    EXPECT_EQ(columns[kUnidades].Total, TSumarization::tsNone);
    // With the title box off, the title field falls back to the report's own title rather than
    // keeping the one the first layout set.
    EXPECT_EQ(dialog().EdTitulo()->text(), u"Ventas del año"_s);
    EXPECT_FALSE(dialog().CBTitulo()->isChecked());
    EXPECT_FALSE(dialog().CBFechaManual()->isChecked());
    EXPECT_FALSE(dialog().ChBOrientacion()->isChecked());
    // No message box appeared at any point of saving, listing or loading.
    EXPECT_TRUE(on->messages().isEmpty());
}

TEST_F(StoredLayoutDialog, BorrarAsksAndDeletesOnlyOnYes) {
    ASSERT_TRUE(saveAs(u"Ventas"_s));
    ASSERT_TRUE(saveAs(u"Compras"_s));
    // The list is in description order, not save order: Compras, saved second, comes first, so
    // index 0 below is Compras.
    ASSERT_EQ(storedNames(), (QStringList{u"Compras"_s, u"Ventas"_s}));

    bool stayedOpen = false;
    bool closed = false;
    withLoadWindow([&](TFrCargarCfg& window) {
        QAbstractButton* remove = window.GroupButtons1()->button(TNavigateBtnText::nbtDelete);
        window.CBInformes()->setCurrentIndex(0);
        // Each delete asks first. No keeps the record and the window open; Yes deletes and closes
        // the window.
        on->responder->queueBoxAnswer(fw::forms::MessageAnswer::No);
        remove->click();
        stayedOpen = window.isVisible();
        on->responder->queueBoxAnswer(fw::forms::MessageAnswer::Yes);
        remove->click();
        closed = !window.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closed);
    // Both clicks asked the same question, one per attempt.
    EXPECT_EQ(on->messages(), QStringList(2, u"¿ Desea Borrar este registro ?"_s));
    EXPECT_EQ(storedNames(), QStringList{u"Ventas"_s});
}

TEST_F(StoredLayoutDialog, AFailedSaveIsShownAndKeepsTheSaveWindowOpen) {
    // With the table gone, the layout's write is refused.
    pharmacy.exec(u"DROP TABLE DETCONFIGURACION"_s);
    // The refused statement is offered again, as every refused write of a record is.
    on->responder->queueBoxAnswer(fw::forms::MessageAnswer::Cancel);
    // Cancel declines the retry, so the save window stays open, saveAs cancels it and reports
    // false.
    EXPECT_FALSE(saveAs(u"Ventas"_s));
    ASSERT_EQ(on->messages().size(), 1);
    EXPECT_EQ(on->responder->requests.front().title, u"Aviso"_s);
    EXPECT_TRUE(on->messages().front().contains(u"DETCONFIGURACION"_s))
        << on->messages().front().toStdString();
    // Nothing from the failed save is listed afterwards.
    EXPECT_TRUE(storedNames().isEmpty());
}

TEST_F(StoredLayoutDialog, AnEmptyListOffersNeitherLoadNorDelete) {
    bool acceptEnabled = true;
    bool deleteEnabled = true;
    withLoadWindow([&](TFrCargarCfg& window) {
        // With no layout stored under the key, both Accept and Delete start disabled.
        EXPECT_EQ(window.CBInformes()->count(), 0);
        acceptEnabled = window.GroupButtons1()->button(TNavigateBtnText::nbtPost)->isEnabled();
        deleteEnabled = window.GroupButtons1()->button(TNavigateBtnText::nbtDelete)->isEnabled();
    });
    EXPECT_FALSE(acceptEnabled);
    EXPECT_FALSE(deleteEnabled);
}

TEST_F(StoredLayoutDialog, ALayoutOfAGridThatGainedAColumnLoadsItVisibleWithoutTotal) {
    // The fourth title is blank here, so the saved layout has only Código and Laboratorio, with
    // Código counted.
    on.reset();
    on.emplace(fw::report::InstalledOffice{},
               QStringList{u"Código"_s, QString(), u"Laboratorio"_s, QString()});
    setColumn(kCodigo, ConfigColumnsModel::TotalColumn, u"Cuenta"_s);
    ASSERT_TRUE(saveAs(u"Antes"_s));

    // The next grid has the default titles. Loading the old layout adds Unidades as a row, visible
    // and with no total, while Código keeps its count.
    on.reset();
    on.emplace();
    loadNumber(0);
    const auto& columns = on->controller.Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[kCodigo].Total, TSumarization::tsCount);
    EXPECT_EQ(columns[kUnidades].Title, u"Unidades"_s);
    EXPECT_TRUE(columns[kUnidades].Visible);
    EXPECT_EQ(columns[kUnidades].Total, TSumarization::tsNone);
}

// As the grid's "&Personalizados" runs a layout: a dialog that is never shown takes the layout
// and previews it.
TEST_F(StoredLayoutDialog, AStoredLayoutRunsWithoutShowingTheDialog) {
    setColumn(kCodigo, ConfigColumnsModel::VisibleColumn, u"No"_s);
    setColumn(kUnidades, ConfigColumnsModel::TotalColumn, u"Suma"_s);
    dialog().CBTitulo()->setChecked(true);
    dialog().EdTitulo()->setText(u"Informe de ventas"_s);
    ASSERT_TRUE(saveAs(u"Ventas"_s));

    on.reset();
    on.emplace();
    // A fresh dialog that is never shown loads by number; only layout 0 was stored, so 7 fails and
    // 0 succeeds.
    EXPECT_FALSE(dialog().LoadStoredLayout(7, kKey));
    ASSERT_TRUE(dialog().LoadStoredLayout(0, kKey));
    EXPECT_TRUE(dialog().layout().NoDestination());
    EXPECT_EQ(dialog().title(), u"Informe de ventas"_s);

    QStringList headings;
    QStringList last;
    QString caption;
    // Runs once Preview has opened its window: it reads the caption, headings and last line, then
    // closes the window so Preview returns.
    QTimer::singleShot(0, [&] {
        TCQRPreview* preview = TCQRPreview::Current();
        ASSERT_NE(preview, nullptr);
        caption = preview->windowTitle();
        for (const auto& column : preview->pages()->table().columns)
            headings << column.heading;
        last = preview->pages()->table().lines.back().cells;
        preview->close();
    });
    dialog().Preview();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(caption, u"Informe de ventas"_s);
    // Código is hidden, so only Laboratorio and Unidades head the table.
    EXPECT_EQ(headings, (QStringList{u"Laboratorio"_s, u"Unidades"_s}));
    // The total line sums 1.200 + 100 + 5 = 1305, shown as 1.305 through the column's ###,###,##0
    // format.
    EXPECT_EQ(last, (QStringList{u"Total..."_s, u"1.305"_s}));
}

}  // namespace
