/*
 * Tests how grid commands find the article, quantity and customer fields among a grid's field
 * names. Copying article codes with their quantities to the clipboard is tested over a small
 * order-lines table. So is enabling the list items of the context menu, which depends on the
 * global list hooks and on the columns shown. GridArticleCommandsTest opens a grid with only the
 * listed columns over a query that always selects all three fields. TearDown resets the hooks so
 * later tests start without them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "framework/grid/GridArticleCommands.h"
#include "framework/grid/GridFieldRecognition.h"
#include "framework/grid/TOrderDBGrid.h"
#include "tests/grid/GridFixture.h"

using fw::grid::GridArticleCommands;
using fw::grid::GridFieldRecognition;
using fw::grid::TGridColumn;
using namespace Qt::StringLiterals;

namespace {

// Known names match in any case and are answered in their own spelling ("idcliente" becomes
// "IdCliente"). The first matching field in list order wins. Another name containing the word is
// answered upper-cased. "Cantidades" is not a quantity.
TEST(GridFieldRecognition, TheFirstFieldMatchingARuleGivesTheName) {
    struct Case {
        QStringList fields;
        QString article;
        QString quantity;
        QString customer;
    };
    const Case cases[] = {
        {{u"codigo"_s, u"CANTIDAD"_s}, u"Codigo"_s, u"Cantidad"_s, {}},
        {{u"Nombre"_s, u"xart_idarticu"_s, u"Unidades"_s}, u"XArt_IdArticu"_s, u"Unidades"_s, {}},
        {{u"XArti_IdArticu"_s}, u"XArti_IdArticu"_s, {}, {}},
        {{u"XItem_IdArticu"_s}, u"XItem_IdArticu"_s, {}, {}},
        // Whichever of two article fields comes first.
        {{u"Codigo"_s, u"IdArticu"_s}, u"Codigo"_s, {}, {}},
        {{u"IdArticu"_s, u"Codigo"_s}, u"IdArticu"_s, {}, {}},
        // Any other name holding the word answers itself upper-cased.
        {{u"LineaArticulo"_s, u"IdArticu"_s}, u"LINEAARTICULO"_s, {}, {}},
        {{u"XClie_IdCliente"_s}, {}, {}, u"XClie_IdCliente"_s},
        {{u"NombreCliente"_s, u"IdCliente"_s}, {}, {}, u"NOMBRECLIENTE"_s},
        {{u"idcliente"_s, u"Cantidades"_s}, {}, {}, u"IdCliente"_s},
        // The declaration grid's fields: nothing is an article, a quantity or a customer.
        {{u"Cod"_s, u"Fec"_s, u"Declar"_s, u"NumDef"_s, u"Nombre"_s, u"CodNal"_s, u"Entradas"_s,
          u"Salidas"_s},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        const std::string fields = c.fields.join(u',').toStdString();
        EXPECT_EQ(GridFieldRecognition::ArticleFieldName(c.fields), c.article) << fields;
        EXPECT_EQ(GridFieldRecognition::QuantityFieldName(c.fields), c.quantity) << fields;
        EXPECT_EQ(GridFieldRecognition::CustomerFieldName(c.fields), c.customer) << fields;
    }
}

// A grid over order lines: an article code, a quantity and a customer per line.
class GridArticleCommandsTest : public test::GridFixture {
protected:
    // Codes are six, five, six and seven characters long. The clipboard starts as "antes" so that
    // a command that leaves it alone can be told from one that empties it.
    void SetUp() override {
        GridFixture::SetUp();
        pharmacy.exec(u"create table Lineas (Codigo text, Cantidad integer, IdCliente integer)"_s);
        pharmacy.exec(
            u"insert into Lineas values ('712345', 5, 10), ('71234', 3, 11), ('654321', 12, 10), "
            "('6543210', 1, 12)"_s);
        QGuiApplication::clipboard()->setText(u"antes"_s);
    }
    void TearDown() override {
        // The hooks are global, so they are cleared to keep them from enabling items in later
        // tests.
        fw::grid::ListHooks() = {};
        GridFixture::TearDown();
    }

    static TGridColumn column(const QString& field) {
        TGridColumn shown;
        shown.fieldName = field;
        shown.caption = field;
        shown.width = 80;
        return shown;
    }
    fw::grid::TOrderDBGrid& openLines(const QStringList& fields) {
        QList<TGridColumn> columns;
        for (const QString& field : fields)
            columns << column(field);
        return openGrid(columns, true, {u"select Codigo, Cantidad, IdCliente"_s, u"from Lineas"_s});
    }
    // Looks only at top-level items and records a failure when the caption is missing.
    QAction* item(const QString& caption) {
        for (QAction* action : grid->buildContextMenu(0)->actions()) {
            if (action->text() == caption)
                return action;
        }
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

// Only the six-character codes qualify: 712345 with 5 and 654321 with 12. Each quantity is
// appended right after its code, with CRLF after each line.
TEST_F(GridArticleCommandsTest, CopyingPutsTheSixCharacterCodesWithTheirQuantities) {
    openLines({u"Codigo"_s, u"Cantidad"_s});
    grid->setCurrentIndex(grid->model()->index(2, 0));
    ASSERT_EQ(query.dataset().recNo(), 2);
    QAction* copy = item(u"&Copiar al portapapeles"_s);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(clipboard(), u"7123455\r\n65432112\r\n"_s);
    // The grid is left on its first record.
    EXPECT_EQ(query.dataset().recNo(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_FALSE(query.dataset().controlsDisabled());
}

TEST_F(GridArticleCommandsTest, WithoutAQuantityColumnOnlyTheCodesAreCopied) {
    openLines({u"IdCliente"_s, u"Codigo"_s});
    GridArticleCommands(*grid).CopyArticleCodes();
    EXPECT_EQ(clipboard(), u"712345\r\n654321\r\n"_s);
}

// With no six-character code left, the clipboard is set to empty rather than keeping "antes".
TEST_F(GridArticleCommandsTest, WhenNoCodeQualifiesTheClipboardIsEmptied) {
    pharmacy.exec(u"delete from Lineas where length(Codigo) = 6"_s);
    openLines({u"Codigo"_s, u"Cantidad"_s});
    GridArticleCommands(*grid).CopyArticleCodes();
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(GridArticleCommandsTest, AGridWithoutAnArticleColumnCannotCopy) {
    // The article field is in the query but not in any column, as with the declaration's grid.
    openLines({u"Cantidad"_s, u"IdCliente"_s});
    EXPECT_TRUE(grid->ArticleFieldName().isEmpty());
    EXPECT_FALSE(item(u"&Copiar al portapapeles"_s)->isEnabled());
    // A column whose field the query lacks is no article column either.
    closeWindow();
    openLines({u"IdArticu"_s, u"Cantidad"_s});
    EXPECT_TRUE(grid->ArticleFieldName().isEmpty());
    EXPECT_FALSE(item(u"&Copiar al portapapeles"_s)->isEnabled());
    EXPECT_EQ(clipboard(), u"antes"_s);
}

// An item is enabled only when both its ask and generate hooks are set and the grid shows the
// matching column.
TEST_F(GridArticleCommandsTest, ListItemsNeedBothHooksAndTheirColumn) {
    openLines({u"Codigo"_s, u"Cantidad"_s, u"IdCliente"_s});
    const QString articles = u"&Generar Lista de Artículos"_s;
    const QString customers = u"Generar &Lista de Clientes"_s;
    EXPECT_FALSE(item(articles)->isEnabled());
    EXPECT_FALSE(item(customers)->isEnabled());

    std::vector<QString> calls;
    bool answer = false;
    fw::grid::TListHooks& hooks = fw::grid::ListHooks();
    hooks.AskArticleListHook = [&](fw::db::Dataset& records, fw::grid::TListRequest& request) {
        calls.push_back(u"ask %1"_s.arg(records.recordCount()));
        request.number = 7;
        request.name = u"Pedido"_s;
        request.secondOption = true;
        return answer;
    };
    EXPECT_FALSE(item(articles)->isEnabled());
    hooks.GenerateArticleListHook = [&](const fw::grid::TListRequest& request, fw::db::Dataset&,
                                        const QString& field) {
        calls.push_back(u"generate %1 %2 %3 %4 %5"_s.arg(request.number)
                            .arg(request.name)
                            .arg(int(request.firstOption))
                            .arg(int(request.secondOption))
                            .arg(field));
    };
    EXPECT_TRUE(item(articles)->isEnabled());
    EXPECT_FALSE(item(customers)->isEnabled());

    // The ask hook sees all four records. When it returns false, generate is not called. When it
    // returns true, generate gets the request it filled in, with firstOption still false, and the
    // article field "Codigo".
    item(articles)->trigger();
    EXPECT_EQ(calls, std::vector<QString>({u"ask 4"_s}));
    answer = true;
    item(articles)->trigger();
    EXPECT_EQ(calls,
              std::vector<QString>({u"ask 4"_s, u"ask 4"_s, u"generate 7 Pedido 0 1 Codigo"_s}));

    // The customer hooks stand apart; a grid without the customer column keeps its item off.
    hooks.AskCustomerListHook = [](fw::db::Dataset&, fw::grid::TListRequest&) { return true; };
    hooks.GenerateCustomerListHook = [](const fw::grid::TListRequest&, fw::db::Dataset&,
                                        const QString&) {};
    EXPECT_TRUE(item(customers)->isEnabled());
    closeWindow();
    openLines({u"Codigo"_s});
    EXPECT_FALSE(item(customers)->isEnabled());
}

}  // namespace
