#include "framework/export/libreoffice/TOleOOCalc.h"

#include <QThread>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>

#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

// Calc needs a moment before the chosen sheet takes writes reliably.
constexpr int SheetSettleMs = 100;

bool readsAsDateOrTime(const QString& text) {
    if (!text.contains(u':') && !text.contains(u'/'))
        return false;
    try {
        if (fw::util::ParseDateText(text).isValid())
            return true;
    } catch (const fw::ConversionError&) {
    }
    int hour = 0;
    int minute = 0;
    return fw::util::ParseTime(text, hour, minute);
}

// A number with the program's decimal comma; digits led by a zero are a code, whose zeros a
// number would lose.
bool readsAsNumber(const QString& text) {
    if (!fw::util::IsNumber(text) || readsAsDateOrTime(text))
        return false;
    const QStringView digits = QStringView(text).trimmed();
    const qsizetype first = digits.startsWith(u'-') || digits.startsWith(u'+') ? 1 : 0;
    return !(digits.size() > first + 1 && digits[first] == u'0' && digits[first + 1].isDigit());
}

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
    SelectSheet(1);
}

TOleOOCalc::~TOleOOCalc() = default;

void TOleOOCalc::SelectSheet(int number) {
    try {
        const Reference<css::sheet::XSpreadsheetDocument> document(m_document->Component(),
                                                                   UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> sheets(document->getSheets(),
                                                             UNO_QUERY_THROW);
        m_sheet->sheet.set(sheets->getByIndex(number - 1), UNO_QUERY_THROW);
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    QThread::msleep(SheetSettleMs);
}

void TOleOOCalc::SetCell(int row, int column, const QString& text) {
    try {
        m_sheet->sheet->getCellByPosition(column, row)->setFormula(ToUno(text));
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
}

int TOleOOCalc::AddCell(const QString& text) {
    ++m_column;
    if (readsAsNumber(text)) {
        SetCell(m_row, m_column, fw::util::DecimalPointText(text));
        return m_column;
    }
    // Everything else is written as a string: Calc then keeps a date as the text it is instead
    // of reading it in its own locale (a marker character appended for that would stay in the
    // cell's text), and data that begins with "=" never runs as a formula.
    try {
        const Reference<css::text::XText> cell(m_sheet->sheet->getCellByPosition(m_column, m_row),
                                               UNO_QUERY_THROW);
        cell->setString(ToUno(text));
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }
    return m_column;
}

void TOleOOCalc::EndRow() {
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
