#pragma once

#include <QString>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace fw::office {
class OfficeDocument;
}

namespace test {

// Points the LibreOffice connection at the office of the test run: its pipe and its own user
// installation under the build tree.
void UseTestOffice();

// Closes a document a test made; the program itself leaves them open for the user.
void CloseDocument(const css::uno::Reference<css::lang::XComponent>& document);
void CloseDocument(const fw::office::OfficeDocument& document);
// A stored document opened hidden.
css::uno::Reference<css::lang::XComponent> LoadDocument(const QString& path);

// The first text table of a Writer document, and the text of one of its cells by position.
css::uno::Reference<css::text::XTextTable> FirstTable(
    const css::uno::Reference<css::lang::XComponent>& document);
QString CellText(const css::uno::Reference<css::text::XTextTable>& table, int column, int row);
int RowCount(const css::uno::Reference<css::text::XTextTable>& table);
int ColumnCount(const css::uno::Reference<css::text::XTextTable>& table);

// A cell of the first sheet of a Calc document, by position.
css::uno::Reference<css::table::XCell> SheetCell(
    const css::uno::Reference<css::lang::XComponent>& document, int column, int row);

}  // namespace test
