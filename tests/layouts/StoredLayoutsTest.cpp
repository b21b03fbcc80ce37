/*
 * Exercises TxConfiguracion against a database reached through the RERARAZ alias, with
 * PharmacyFixture running raw SQL on CONFIGURACION and DETCONFIGURACION. The tests save layouts
 * through saveWordExcel or SaveOpenOffice, or insert rows directly. They then read the layouts
 * back with ListConfigurations and LoadConfiguration, and fit the stored columns to a grid with
 * MergeColumns. They cover numbering, how the description encodes the destination and format,
 * settings matched by column title, and a delete or failed save leaving neither table with rows.
 */
#include <gtest/gtest.h>

#include "framework/db/Connections.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/util/Errors.h"
#include "tests/support/PharmacyFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedResponder.h"

using fw::report::TConfigColumn;
using fw::report::TConfigColumns;
using fw::report::TSumarization;
using fw::report::TxConfiguracion;
using namespace Qt::StringLiterals;

namespace {

// Every layout here is saved under this form id, and ListConfigurations reports ids as this key, a
// semicolon and the layout number.
const QString kKey = u"FrQuorvialODBGDetalle"_s;

// Defaults give a visible column with no total that is not grouped, so a case spells out only what
// differs.
TConfigColumn column(const QString& title, TSumarization total = TSumarization::tsNone,
                     bool visible = true, bool group = false) {
    TConfigColumn result;
    result.Title = title;
    result.Total = total;
    result.Visible = visible;
    result.ForGroup = group;
    return result;
}

class StoredLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test body from running when the connection fails.
        ASSERT_EQ(fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false), fw::db::Connected);
    }
    void TearDown() override { fw::db::CloseAllDatabases(); }

    // Saves a layout of these columns for Word and Excel; answers its number.
    int saveWordExcel(const QString& description, bool word, bool excel, int format,
                      const TConfigColumns& columns = {column(u"Código"_s)}) {
        // The title, date and orientation values are filler that no test checks. CollectColumns
        // must run before SaveWordExcel so the columns are stored with the layout, and the number
        // is read only after the save assigns it.
        TxConfiguracion layout;
        layout.setTitulomanual(u"A"_s);
        layout.setFechamanual(u"A"_s);
        layout.setOrientacion(u"V"_s);
        layout.CollectColumns(columns);
        layout.SaveWordExcel(kKey, description, word, excel, format);
        return layout.Idformcontador();
    }

    // Only names are returned; the parallel ids list is discarded.
    QStringList listed() {
        QStringList names;
        QStringList ids;
        TxConfiguracion::ListConfigurations(kKey, names, ids);
        return names;
    }

    test::PharmacyFixture pharmacy;
};

}  // namespace

// Saving the same description twice does not overwrite: the first layout gets 0 and the second
// gets 1.
TEST_F(StoredLayouts, NumbersStartAtZeroAndASecondSaveOfOneDescriptionAddsALayout) {
    EXPECT_EQ(saveWordExcel(u"Ventas"_s, false, false, 0), 0);
    EXPECT_EQ(saveWordExcel(u"Ventas"_s, false, false, 0), 1);
    QStringList names;
    QStringList ids;
    TxConfiguracion::ListConfigurations(kKey, names, ids);
    EXPECT_EQ(names, (QStringList{u"Ventas"_s, u"Ventas"_s}));
    EXPECT_EQ(ids, (QStringList{kKey + u";0"_s, kKey + u";1"_s}));
}

// Each case gives what the user typed and two flags. With openOffice those flags go to
// SaveOpenOffice as Writer and Calc; otherwise they go to SaveWordExcel as Word and Excel at
// format 16. For example, "Ventas" with both flags stores "Ventas ( Word + Excel )\16". A name
// typed with its suffix already gets no second one. Excel alone drops the format, and Writer
// stores "\Tabla 1". "Con\barra" with no destination is stored as typed but listed and loaded as
// "Con", cut at the backslash.
TEST_F(StoredLayouts, DescriptionCarriesTheDestinationSuffixAndTheFormat) {
    struct Case {
        QString typed;
        bool first, second;
        bool openOffice;
        QString stored, listed;
        bool word, excel, writer, calc;
        int format;
        QString formatName;
    };
    const Case cases[] = {
        {u"Ventas"_s, true, true, false, u"Ventas ( Word + Excel )\\16"_s,
         u"Ventas ( Word + Excel )"_s, true, true, false, false, 16, QString()},
        {u"Ventas ( Word + Excel )"_s, true, true, false, u"Ventas ( Word + Excel )\\16"_s,
         u"Ventas ( Word + Excel )"_s, true, true, false, false, 16, QString()},
        {u"Solo hoja"_s, false, true, false, u"Solo hoja ( Excel )"_s, u"Solo hoja ( Excel )"_s,
         false, true, false, false, 0, QString()},
        {u"Hoja"_s, false, true, true, u"Hoja ( OOCalc )"_s, u"Hoja ( OOCalc )"_s, false, false,
         false, true, 0, QString()},
        {u"Texto"_s, true, false, true, u"Texto ( OOWriter )\\Tabla 1"_s, u"Texto ( OOWriter )"_s,
         false, false, true, false, 0, u"Tabla 1"_s},
        {u"Con\\barra"_s, false, false, false, u"Con\\barra"_s, u"Con"_s, false, false, false,
         false, 0, QString()},
    };
    for (const Case& c : cases) {
        // Emptying the table first makes the scalar select and listed() see only this case's row.
        pharmacy.exec(u"delete from CONFIGURACION"_s);
        TxConfiguracion layout;
        if (c.openOffice)
            layout.SaveOpenOffice(kKey, c.typed, c.first, c.second, u"Tabla 1"_s);
        else
            layout.SaveWordExcel(kKey, c.typed, c.first, c.second, 16);
        EXPECT_EQ(pharmacy.scalar(u"select Descripcion from CONFIGURACION"_s).toString(), c.stored);
        EXPECT_EQ(listed(), QStringList{c.listed});
        TxConfiguracion loaded;
        ASSERT_TRUE(loaded.LoadConfiguration(layout.Idformcontador(), kKey));
        EXPECT_EQ(loaded.Descripcion(), c.listed) << c.typed.toStdString();
        EXPECT_EQ(loaded.HasWord(), c.word) << c.typed.toStdString();
        EXPECT_EQ(loaded.HasExcel(), c.excel) << c.typed.toStdString();
        EXPECT_EQ(loaded.HasOOWriter(), c.writer) << c.typed.toStdString();
        EXPECT_EQ(loaded.HasOOCalc(), c.calc) << c.typed.toStdString();
        // NoDestination must hold exactly when none of the four flags is set.
        EXPECT_EQ(loaded.NoDestination(), !(c.word || c.excel || c.writer || c.calc));
        EXPECT_EQ(loaded.WordFormatIndex(), c.format) << c.typed.toStdString();
        EXPECT_EQ(loaded.WriterFormatName(), c.formatName) << c.typed.toStdString();
    }
}

// The grouped column comes back with CanGroup set, although the helper never sets it. In the
// merge, the grid's order wins, the new ATC column takes the grid's defaults, and the stored total
// and visibility follow their titles to the new positions.
TEST_F(StoredLayouts, ColumnsComeBackAsStoredAndFitAGridThatGainedAColumn) {
    const int number = saveWordExcel(u"Ventas"_s, false, false, 0,
                                     {column(u"Código"_s, TSumarization::tsNone, true, true),
                                      column(u"Unidades"_s, TSumarization::tsSum),
                                      column(u"Laboratorio"_s, TSumarization::tsNone, false)});
    TxConfiguracion layout;
    ASSERT_TRUE(layout.LoadConfiguration(number, kKey));
    TConfigColumns stored;
    layout.LoadColumns(stored);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_TRUE(stored[0].ForGroup && stored[0].CanGroup);
    EXPECT_EQ(stored[1].Total, TSumarization::tsSum);
    EXPECT_FALSE(stored[2].Visible);

    // The grid now has an ATC column between the others.
    const TConfigColumns grid{column(u"Código"_s), column(u"ATC"_s), column(u"Unidades"_s),
                              column(u"Laboratorio"_s)};
    TConfigColumns merged;
    layout.MergeColumns(merged, grid);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[1].Title, u"ATC"_s);
    EXPECT_TRUE(merged[1].Visible);
    EXPECT_EQ(merged[1].Total, TSumarization::tsNone);
    EXPECT_EQ(merged[2].Total, TSumarization::tsSum);
    EXPECT_FALSE(merged[3].Visible);
    EXPECT_TRUE(merged[0].ForGroup);
}

// The layout was stored while the grid had a Dispositivo column: each setting stays with its
// heading, and the missing column prints nowhere.
TEST_F(StoredLayouts, AGridThatLostAColumnKeepsEachColumnsSettingsByTitle) {
    // Entradas was third when stored but is second in the grid, so the assertions show settings
    // matched by title, not by position. Dispositivo and its count total do not appear in the
    // merge.
    const int number =
        saveWordExcel(u"Anual"_s, false, false, 0,
                      {column(u"Código"_s), column(u"Dispositivo"_s, TSumarization::tsCount),
                       column(u"Entradas"_s, TSumarization::tsNone, false),
                       column(u"Salidas"_s, TSumarization::tsSum), column(u"ATC"_s)});
    TxConfiguracion layout;
    ASSERT_TRUE(layout.LoadConfiguration(number, kKey));
    TConfigColumns merged;
    layout.MergeColumns(merged, {column(u"Código"_s), column(u"Entradas"_s), column(u"Salidas"_s),
                                 column(u"ATC"_s)});
    ASSERT_EQ(merged.size(), 4u);
    const QStringList titles{u"Código"_s, u"Entradas"_s, u"Salidas"_s, u"ATC"_s};
    for (size_t i = 0; i < merged.size(); ++i)
        EXPECT_EQ(merged[i].Title, titles[qsizetype(i)]);
    EXPECT_FALSE(merged[1].Visible);
    EXPECT_EQ(merged[1].Total, TSumarization::tsNone);
    EXPECT_TRUE(merged[2].Visible);
    EXPECT_EQ(merged[2].Total, TSumarization::tsSum);
    EXPECT_EQ(merged[3].Total, TSumarization::tsNone);
}

// Rows inserted by raw SQL must load. The "\3" after the description gives format 3. In the merge,
// the unknown total code XYZ reads as none, and the second detail row, with an empty title, MAX
// and a trailing 0, becomes the hidden Unidades column with a maximum.
TEST_F(StoredLayouts, RowsWrittenByAnotherProgramReadBack) {
    pharmacy.exec(
        u"insert into CONFIGURACION (IdFormulario, IdFormContador, Auxiliar, Descripcion, Fecha, "
        "FechaManual, Orientacion, Titulo, TituloManual) values ('FrQuorvialODBGDetalle', 7, "
        "NULL, 'Anual ( Word )\\3', '31/12/2025', 'M', 'H', 'Declaración', 'M')"_s);
    pharmacy.exec(
        u"insert into DETCONFIGURACION values ('FrQuorvialODBGDetalle', 7, 1, 0, 'Código', "
        "'XYZ', 1), ('FrQuorvialODBGDetalle', 7, 2, 0, '', 'MAX', 0)"_s);
    TxConfiguracion layout;
    ASSERT_TRUE(layout.LoadConfiguration(7, kKey));
    EXPECT_EQ(layout.Fecha(), u"31/12/2025"_s);
    EXPECT_EQ(layout.Fechamanual(), u"M"_s);
    EXPECT_EQ(layout.Orientacion(), u"H"_s);
    EXPECT_EQ(layout.Titulo(), u"Declaración"_s);
    EXPECT_EQ(layout.WordFormatIndex(), 3);
    TConfigColumns merged;
    layout.MergeColumns(merged, {column(u"Código"_s), column(u"Unidades"_s)});
    ASSERT_EQ(merged.size(), 2u);
    // An unknown total code reads as none; an empty title takes the grid's.
    EXPECT_EQ(merged[0].Total, TSumarization::tsNone);
    EXPECT_EQ(merged[1].Title, u"Unidades"_s);
    EXPECT_EQ(merged[1].Total, TSumarization::tsMax);
    EXPECT_FALSE(merged[1].Visible);
    // A layout number with no row makes LoadConfiguration answer false rather than throw.
    EXPECT_FALSE(layout.LoadConfiguration(8, kKey));
}

// Both counts must fall to zero, so the delete removes the detail rows as well as the layout row.
TEST_F(StoredLayouts, DeleteRemovesTheLayoutWithItsColumnsAndAFailedSaveLeavesNothing) {
    const int number = saveWordExcel(u"Ventas"_s, false, false, 0);
    TxConfiguracion layout;
    ASSERT_TRUE(layout.LoadConfiguration(number, kKey));
    layout.DeleteConfiguration();
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from CONFIGURACION"_s).toInt(), 0);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from DETCONFIGURACION"_s).toInt(), 0);

    // Two details with one position: the second insert fails, the user cancels the retry and
    // the layout row goes too.
    test::ScopedResponder<> messages;
    // Queued before the save, because the box is asked for when the second detail insert fails.
    messages->queueBoxAnswer(fw::forms::MessageAnswer::Cancel);
    TxConfiguracion clashing;
    clashing.CollectColumns({column(u"A"_s), column(u"B"_s)});
    // Both details share one layout number, so this unique index makes the second insert clash. A
    // CONFIGURACION count of 0 afterwards shows that the layout row from the same save was rolled
    // back.
    pharmacy.exec(u"create unique index DetTitulo on DETCONFIGURACION (IdFormContador)"_s);
    EXPECT_THROW(clashing.SaveWordExcel(kKey, u"Roto"_s, false, false, 0), fw::AbortError);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].title, u"Aviso"_s);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from CONFIGURACION"_s).toInt(), 0);
    EXPECT_EQ(pharmacy.scalar(u"select count(*) from DETCONFIGURACION"_s).toInt(), 0);
}
