/*
 * Fills a Calc document through TOleOOCalc and reads each cell back over UNO as a type, a number
 * and the text shown. A cell keeps its text unless AddCell is told the column is numeric and the
 * text is a number in the grid's comma-decimal form. A heading set with SetCell always stays text.
 * StoreTo writes an .ods that reloads with the same cells and leaves the exporter's document
 * closed. calc() creates the exporter on first use, and TearDown closes its document only if one
 * is still open.
 */
#include <QFileInfo>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <iterator>

#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/TOleOOCalc.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/util/Errors.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using css::table::CellContentType;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using fw::office::TOleOOCalc;

namespace {

// What a cell holds, read back from Calc.
struct CellContent {
    // The value is 0 for text and empty cells, as the expected cases show.
    CellContentType type;
    double value;
    QString text;
};

// Arguments are column, then row, while SetCell takes row, then column. The shown text comes from
// querying the cell for XText.
CellContent contentAt(const Reference<css::lang::XComponent>& document, int column, int row) {
    const auto cell = test::SheetCell(document, column, row);
    const Reference<css::text::XText> text(cell, UNO_QUERY_THROW);
    return {cell->getType(), cell->getValue(), fw::office::FromUno(text->getString())};
}

class CalcExportTest : public test::OfficeTest {
protected:
    // StoreTo already closes the document, and a test that never called calc() has none, so both
    // are checked first.
    void TearDown() override {
        if (m_calc && m_calc->Document().IsOpen())
            test::CloseDocument(m_calc->Document());
    }

    // Created on first use and kept for the rest of the test, so every call works on one document.
    TOleOOCalc& calc() {
        if (!m_calc)
            m_calc = std::make_unique<TOleOOCalc>(false);
        return *m_calc;
    }

    std::unique_ptr<TOleOOCalc> m_calc;
};

// A numeric column turns "1.234,50" into 1234.5, dropping the grouping dot and reading the comma
// as the decimal point. "3.5", exponents, leading zeros, dates, times and formulas stay the text
// sent, and an empty string leaves the cell empty.
TEST_F(CalcExportTest, OnlyNumbersOfANumericColumnBecomeNumbers) {
    struct Case {
        QString sent;
        bool numeric;
        CellContentType type;
        double value;
        QString shown;
    };
    const Case cases[] = {
        {u"3,5"_s, true, CellContentType::CellContentType_VALUE, 3.5, u"3.5"_s},
        {u"-12"_s, true, CellContentType::CellContentType_VALUE, -12, u"-12"_s},
        {u"0,5"_s, true, CellContentType::CellContentType_VALUE, 0.5, u"0.5"_s},
        // Thousands as the grid groups them.
        {u"1.234,50"_s, true, CellContentType::CellContentType_VALUE, 1234.5, u"1234.5"_s},
        // A number in a text column is a name or a code, and stays the text it is.
        {u"3,5"_s, false, CellContentType::CellContentType_TEXT, 0, u"3,5"_s},
        {u"1E5"_s, false, CellContentType::CellContentType_TEXT, 0, u"1E5"_s},
        {u"1E5"_s, true, CellContentType::CellContentType_TEXT, 0, u"1E5"_s},
        {u"3.5"_s, true, CellContentType::CellContentType_TEXT, 0, u"3.5"_s},
        {u"000123"_s, true, CellContentType::CellContentType_TEXT, 0, u"000123"_s},
        // Dates and times stay the text they are, with nothing added.
        {u"01/02/2005"_s, false, CellContentType::CellContentType_TEXT, 0, u"01/02/2005"_s},
        {u"01/02/2005 10:30"_s, true, CellContentType::CellContentType_TEXT, 0,
         u"01/02/2005 10:30"_s},
        {u"9:05"_s, true, CellContentType::CellContentType_TEXT, 0, u"9:05"_s},
        // Data never becomes a formula.
        {u"=2+3"_s, false, CellContentType::CellContentType_TEXT, 0, u"=2+3"_s},
        {u"=2+3"_s, true, CellContentType::CellContentType_TEXT, 0, u"=2+3"_s},
        {u"=HYPERLINK(\"http://x\")"_s, false, CellContentType::CellContentType_TEXT, 0,
         u"=HYPERLINK(\"http://x\")"_s},
        {u"Amoxicilina"_s, false, CellContentType::CellContentType_TEXT, 0, u"Amoxicilina"_s},
        {QString(), true, CellContentType::CellContentType_EMPTY, 0, QString()},
    };
    // The heading fills row 0, so the data rows start at 1 and row counts along with them.
    calc().SetCell(0, 0, u"Valor"_s);
    int row = 1;
    for (const Case& item : cases) {
        // AddCell answers the column it wrote, here 0 and then 1, and EndRow moves to the next
        // row.
        EXPECT_EQ(calc().AddCell(u"fila"_s, false), 0);
        EXPECT_EQ(calc().AddCell(item.sent, item.numeric), 1);
        calc().EndRow();
        SCOPED_TRACE(item.sent.toStdString() + (item.numeric ? " numérica" : " de texto"));
        const CellContent content = contentAt(calc().Document().Component(), 1, row++);
        EXPECT_EQ(content.type, item.type);
        EXPECT_DOUBLE_EQ(content.value, item.value);
        EXPECT_EQ(content.text, item.shown);
    }
    // The heading still reads back after all the rows, so adding rows never wrote over row 0.
    EXPECT_EQ(contentAt(calc().Document().Component(), 0, 0).text, u"Valor"_s);
}

TEST_F(CalcExportTest, HeadingsAreTextWhateverTheyLookLike) {
    const QString headings[] = {u"=1+1"_s, u"=HYPERLINK(\"http://x.invalid/?\"&B2;\"clic\")"_s,
                                u"1E5"_s, u"3,5"_s, u"01/02/2005"_s};
    for (int column = 0; column < int(std::size(headings)); ++column)
        calc().SetCell(0, column, headings[column]);
    for (int column = 0; column < int(std::size(headings)); ++column) {
        const CellContent content = contentAt(calc().Document().Component(), column, 0);
        EXPECT_EQ(content.type, CellContentType::CellContentType_TEXT);
        EXPECT_EQ(content.text, headings[column]);
    }
}

// The stored file is loaded as a separate document, so it must be closed here; TearDown closes
// only the exporter's own document.
TEST_F(CalcExportTest, StoreToWritesAnOdsThatReadsBack) {
    calc().SetCell(0, 0, u"Código"_s);
    calc().SetCell(0, 1, u"Unidades"_s);
    calc().AddCell(u"X-1"_s, false);
    calc().AddCell(u"2,25"_s, true);
    calc().EndRow();
    const QString path = test::TestEnvironment::instance().makeFolder(u"ods"_s) + u"/informe.ods"_s;
    calc().StoreTo(path);

    EXPECT_FALSE(calc().Document().IsOpen());
    ASSERT_GT(QFileInfo(path).size(), 0);
    const auto stored = test::LoadDocument(path);
    EXPECT_EQ(contentAt(stored, 0, 0).text, u"Código"_s);
    EXPECT_EQ(contentAt(stored, 0, 1).text, u"X-1"_s);
    // "2,25" was sent for a numeric column, so it comes back as the number 2.25.
    EXPECT_DOUBLE_EQ(contentAt(stored, 1, 1).value, 2.25);
    test::CloseDocument(stored);
}

// A new document has no sheet at index 9, so SelectSheet throws fw::Error.
TEST_F(CalcExportTest, ASheetThatDoesNotExistIsAnError) {
    EXPECT_THROW(calc().SelectSheet(9), fw::Error);
}

}  // namespace
