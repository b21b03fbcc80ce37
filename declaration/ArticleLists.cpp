/*
 * Builds and removes article lists in the main database: a ListaArticu row, one ItemListaArticu
 * row per product code read from a query, and the counter row in Contadores. Both public methods
 * run their statements in the main transaction and show any fw::Error to the user instead of
 * letting it escape. The anonymous helpers share the removal step, the quiet rollback and the
 * removal error text. CreateArticleList removes a list of the same name first, in the same
 * transaction. It then numbers the new list one past the highest IdLista and inserts its items
 * while keeping the query's current row. It commits only after the item count and the counter are
 * updated.
 */
#include "declaration/ArticleLists.h"

#include <QDateTime>

#include "framework/db/SqlDialect.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using namespace fw::db;
using namespace fw::forms;
using fw::util::QuotedSQL;

namespace {

using fw::util::CR;

// Called while a failure is already being handled, so a second error from the rollback is dropped
// and the first one is still the one shown.
void rollbackQuietly() {
    try {
        RollbackMainTransaction();
    } catch (const fw::Error&) {
        // The transaction is gone with its connection.
    }
}

// Puts the query back on its row however the loop ends, before its views hear again.
struct RowKeeper {
    Dataset& data;
    // Taken when the keeper is built, which is before the loop moves the cursor to the first row.
    Dataset::Bookmark row;
    ~RowKeeper() { data.gotoBookmark(row); }
};

// Removes the list of that name, if any, inside the caller's transaction.
void removeList(const QString& name) {
    // Stays -1 when no row has that description, and any id not above zero counts as no list, so
    // nothing is deleted.
    int number = -1;
    {
        // The block ends the query's lifetime before the deletes run.
        const auto query =
            OpenSQLText(u"Select * from ListaArticu where Descripcion = "_s + QuotedSQL(name));
        // Only the first matching row is read, so with duplicate descriptions only that one list
        // goes.
        if (!query->dataset().isEmpty())
            number = query->dataset().value(u"IdLista"_s).toInt();
    }
    if (number <= 0)
        return;
    const QString id = QString::number(number);
    // The items pointing at the list through XItem_IdLista are deleted before the list row itself.
    ExecSQLText(MainDialect().deleteFrom(u"ItemListaArticu"_s) + CR + u"Where XItem_IdLista = "_s +
                id);
    ExecSQLText(MainDialect().deleteFrom(u"ListaArticu"_s) + CR + u"Where IdLista = "_s + id);
    // Resets the counter to the highest id left: with lists 4, 5 and 6, removing 6 sets it to 5.
    ExecSQLText(u"Update Contadores Set Contador = ( Select Max( IdLista ) from ListaArticu )"_s +
                CR + u"where IdContador = 13"_s);
}

void showRemovalError(const fw::Error& error) {
    ShowError(u"Se ha producido un error al eliminar la lista de artículos:"_s + CR + CR +
              error.message());
}

}  // namespace

// The leading asterisks are part of the name; the day follows the year as two-digit day, month and
// year separated by slashes.
QString ArticleLists::ProposedName(int year, const QDate& today) {
    return u"***Antibióticos Veterinarios "_s + QString::number(year) + u" - "_s +
           today.toString(u"dd/MM/yy"_s);
}

// The removal commits whole or is rolled back whole, and its error is shown rather than rethrown.
void ArticleLists::DeleteArticleList(const QString& name) {
    try {
        BeginMainTransaction();
        removeList(name);
        CommitMainTransaction();
    } catch (const fw::Error& error) {
        rollbackQuietly();
        showRemovalError(error);
    }
}

bool ArticleLists::CreateArticleList(const QString& name, TCQuery& query) {
    bool created = false;
    try {
        // Opened here so that its row count is known for the progress bar; a failure to open
        // reaches the outer catch, where no transaction has begun yet.
        if (!query.active())
            query.open();
        Dataset& data = query.dataset();
        // One step per row plus the five fixed steps below, so 40 rows give 45.
        ProgressStart(u"Creando "_s + name, int(data.recordCount()) + 5);
        // The old list goes in the transaction that builds the new one, so it survives any
        // failure of the new one.
        BeginMainTransaction();
        try {
            try {
                removeList(name);
            } catch (const fw::Error& error) {
                // Its removal alone is undone, and the new list is still made.
                rollbackQuietly();
                showRemovalError(error);
                // The rollback ended the transaction, so a fresh one is begun for the new list
                // while the old list stays.
                BeginMainTransaction();
            }
            ProgressStep();
            // One past the highest IdLista, for example 7 when the highest is 6; 1 when the query
            // gives no row.
            int number = 1;
            {
                const auto last = OpenSQLText(u"Select Max( IdLista ) from ListaArticu"_s);
                if (!last->dataset().isEmpty())
                    number = last->dataset().value(0).toInt() + 1;
            }
            const QString id = QString::number(number);
            ProgressStep();
            // NumElem starts at 0 and is set from the stored items at the end; Fecha is the
            // current moment as the main dialect writes it.
            ExecSQLText(u"Insert into ListaArticu( IdLista, Descripcion, Fecha, NumElem, Tipo )"_s +
                        CR + u"Values( "_s + id + u", "_s + QuotedSQL(name) + u", "_s +
                        MainDialect().dateTimeLiteral(QDateTime::currentDateTime()) +
                        u", 0, 0 )"_s);
            ProgressStep();
            {
                // Keeps views bound to the dataset from following the cursor through every row.
                ControlsDisabled quiet(data);
                // Declared after quiet so it is destroyed first: the row is restored while
                // controls are still disabled.
                RowKeeper keeper{data, data.bookmark()};
                // Looked up once for all rows.
                const int codeField = data.fieldIndex(u"CodNal"_s);
                for (data.first(); !data.eof(); data.next()) {
                    const QString code = data.value(codeField).toString();
                    // The code goes in as a quoted literal: a bare number would lose a leading
                    // zero, and a code that is not all digits would run as SQL.
                    if (code.isEmpty())
                        throw fw::Error(u"El producto \"%1\" no tiene código nacional."_s.arg(
                            data.value(u"Nombre"_s).toString()));
                    // Each row with a code adds one item; a row without one throws and the inner
                    // catch rolls back the whole new list.
                    ExecSQLText(u"Insert into ItemListaArticu( XItem_IdLista, XItem_IdArticu )"_s +
                                CR + u"Values( "_s + id + u", "_s + QuotedSQL(code) + u" )"_s);
                    ProgressStep();
                }
            }
            // Counts the items actually stored under this id, not the rows walked.
            ExecSQLText(u"Update ListaArticu Set NumElem = ("_s + CR +
                        u"    Select Count(*) from ItemListaArticu where XItem_IdLista = "_s + id +
                        u")"_s + CR + u"where IdLista = "_s + id);
            ProgressStep();
            // The counter becomes the id this list used.
            ExecSQLText(u"Update Contadores Set Contador = "_s + id + CR +
                        u"where IdContador = 13"_s);
            ProgressStep();
            CommitMainTransaction();
            // Set only after the commit, so a failing commit still returns false.
            created = true;
            ShowInformation(u"Se ha creado una nueva lista llamada \""_s + name + u"\""_s + CR +
                            u"con los Artículos presentes en la Ventana."_s);
        } catch (const fw::Error& error) {
            // This rollback also undoes the old list's removal, so that list survives.
            rollbackQuietly();
            ShowError(u"Se ha producido un error al configurar la nueva lista."_s + CR + CR +
                      error.message());
        }
    } catch (const fw::Error& error) {
        // Reached when opening the query, starting the progress or beginning the transaction
        // fails, before any transaction is under way.
        ShowError(u"Se ha producido un error al configurar la nueva lista."_s + CR + CR +
                  error.message());
    }
    // Both catches fall through to here, so progress ends on success and on failure alike.
    ProgressEnd();
    return created;
}

}  // namespace quorvial
