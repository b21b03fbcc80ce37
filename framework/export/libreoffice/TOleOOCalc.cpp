/*
 * Writes a report into a new Calc spreadsheet through OfficeDocument, keeping the chosen sheet in
 * a private struct and the write position in row and column counters. The constructor creates the
 * document and selects sheet 1. AddCell advances across a row and EndRow moves down, with row 1 as
 * the first data row so row 0 stays free for titles written by SetCell. Every UNO failure becomes
 * fw::Error with the office's message.
 */
#include "framework/export/libreoffice/TOleOOCalc.h"

#include <QThread>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <optional>

#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/report/DisplayNumber.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

// Calc needs a moment before the chosen sheet takes writes reliably.
constexpr int SheetSettleMs = 100;

}  // namespace

struct TOleOOCalc::Sheet {
    Reference<css::sheet::XSpreadsheet> sheet;
};

TOleOOCalc::TOleOOCalc(bool visible)
    : m_document(std::make_unique<OfficeDocument>()), m_sheet(std::make_unique<Sheet>()) {
    m_document->Create(
        u"private:factory/scalc"_s, visible,
        u"Ocurrió un error al tratar de crear la instancia de TOleOOCalc. Puede que OpenOffice no esté instalado en la máquina local."_s,
        u"No existe una aplicación cargada para el nuevo documento."_s);
    // A sheet must be chosen before any cell write, since the cell methods go through
    // m_sheet->sheet.
    SelectSheet(1);
}

TOleOOCalc::~TOleOOCalc() = default;

void TOleOOCalc::SelectSheet(int number) {
    try {
        const Reference<css::sheet::XSpreadsheetDocument> document(m_document->Component(),
                                                                   UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> sheets(document->getSheets(),
                                                             UNO_QUERY_THROW);
        // Sheet numbers start at 1, so number 1 reads index 0; a number out of range raises an
        // office error that becomes fw::Error.
        m_sheet->sheet.set(sheets->getByIndex(number - 1), UNO_QUERY_THROW);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    // The pause follows every successful selection, including the one in the constructor.
    QThread::msleep(SheetSettleMs);
}

void TOleOOCalc::SetCell(int row, int column, const QString& text) {
    // Written as a string: Calc reads nothing into it, so a heading such as "=1+1" or "1E5"
    // stays the text it is.
    try {
        // getCellByPosition takes the column first, then the row.
        const Reference<css::text::XText> cell(m_sheet->sheet->getCellByPosition(column, row),
                                               UNO_QUERY_THROW);
        cell->setString(ToUno(text));
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
}

int TOleOOCalc::AddCell(const QString& text, bool numeric) {
    // m_column is -1 at the start and after EndRow, so the first AddCell of a row writes column 0.
    ++m_column;
    const std::optional<fw::report::DisplayNumber> number =
        numeric ? fw::report::DisplayNumber::parse(text) : std::nullopt;
    if (!number) {
        SetCell(m_row, m_column, text);
        return m_column;
    }
    try {
        // setValue stores a real number, so Calc can sum and sort the column.
        m_sheet->sheet->getCellByPosition(m_column, m_row)->setValue(number->value);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    return m_column;
}

void TOleOOCalc::EndRow() {
    // One row down; the column resets so the next AddCell writes column 0.
    ++m_row;
    m_column = -1;
}

void TOleOOCalc::ShowDocument(bool visible) {
    m_document->ShowDocument(visible);
}

void TOleOOCalc::StoreTo(const QString& path) {
    m_document->StoreTo(path, u"calc8"_s);
}

}  // namespace fw::office
