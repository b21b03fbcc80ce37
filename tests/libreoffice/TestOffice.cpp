/*
 * Helpers that let tests work with the running LibreOffice over UNO: point the connection at the
 * test office, open and close documents, and read back the first Writer table or a Calc cell. Each
 * query converts its reference with UNO_QUERY_THROW, so a document of the wrong kind raises a UNO
 * exception instead of yielding an empty reference. FirstTable is the only helper that answers
 * with an empty reference, which it does when the document has no table. LoadDocument opens files
 * through a desktop created on the context of LibreOfficeConnection.
 */
#include "tests/libreoffice/TestOffice.h"

#include <QUrl>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/UnoText.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using fw::office::FromUno;
using fw::office::ToUno;

namespace test {

void UseTestOffice() {
    // Both variables are set for this process only, from QUORVIAL_TEST_OFFICE_PIPE and
    // QUORVIAL_TEST_OFFICE_PROFILE.
    qputenv("QUORVIAL_LIBREOFFICE_PIPE", QUORVIAL_TEST_OFFICE_PIPE);
    qputenv("QUORVIAL_LIBREOFFICE_PROFILE", QUORVIAL_TEST_OFFICE_PROFILE);
}

void CloseDocument(const Reference<css::lang::XComponent>& document) {
    // An empty reference is ignored; a component without XCloseable throws. With true, a listener
    // that vetoes the close takes over the duty of closing it.
    if (document.is())
        Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
}

void CloseDocument(const fw::office::OfficeDocument& document) {
    CloseDocument(document.Component());
}

Reference<css::lang::XComponent> LoadDocument(const QString& path) {
    // The Hidden property loads the document without showing its window.
    css::uno::Sequence<css::beans::PropertyValue> arguments(1);
    arguments.getArray()[0].Name = ToUno(u"Hidden"_s);
    arguments.getArray()[0].Value <<= true;
    const auto desktop = css::frame::Desktop::create(fw::office::LibreOfficeConnection::Context());
    // The path becomes a fully encoded file URL, so spaces or accented letters in the folder
    // survive; "_blank" asks for a new frame and 0 sets no search flags.
    return desktop->loadComponentFromURL(
        ToUno(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)), ToUno(u"_blank"_s), 0,
        arguments);
}

Reference<css::text::XTextTable> FirstTable(const Reference<css::lang::XComponent>& document) {
    const Reference<css::text::XTextTablesSupplier> supplier(document, UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> tables(supplier->getTextTables(),
                                                         UNO_QUERY_THROW);
    // Returning an empty reference here avoids getByIndex(0), which would throw on an empty
    // collection.
    if (tables->getCount() == 0)
        return {};
    return Reference<css::text::XTextTable>(tables->getByIndex(0), UNO_QUERY_THROW);
}

QString CellText(const Reference<css::text::XTextTable>& table, int column, int row) {
    const Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
    // Positions go column first, then row, both counted from zero; a position outside the table
    // throws.
    const Reference<css::text::XText> cell(cells->getCellByPosition(column, row), UNO_QUERY_THROW);
    return FromUno(cell->getString());
}

int RowCount(const Reference<css::text::XTextTable>& table) {
    return table->getRows()->getCount();
}

int ColumnCount(const Reference<css::text::XTextTable>& table) {
    return table->getColumns()->getCount();
}

Reference<css::table::XCell> SheetCell(const Reference<css::lang::XComponent>& document, int column,
                                       int row) {
    const Reference<css::sheet::XSpreadsheetDocument> spreadsheet(document, UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> sheets(spreadsheet->getSheets(), UNO_QUERY_THROW);
    // Only sheet 0 is read; a document that is not a spreadsheet already throws at the first
    // query.
    const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), UNO_QUERY_THROW);
    return sheet->getCellByPosition(column, row);
}

}  // namespace test
