/*
 * Tests the Writer export end to end against a live office. Cells go to TOleOOWriter in the order
 * the report controller uses, Produce builds the table, and the document's first table is then
 * read back cell by cell or through UNO properties. The order the tests keep is SetColumnCount, an
 * EndRow, the title cells, EndRow, then each record's cells followed by EndRow, and Produce last;
 * StoreTo only comes after Produce. The fixture makes one writer per test on first use and, on
 * tear down, closes its document only while it is still open, because StoreTo leaves it closed.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XText.hpp>

#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/TOleOOWriter.h"
#include "framework/export/libreoffice/UnoText.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using fw::office::TOleOOWriter;

namespace {

using Rows = QList<QStringList>;

class WriterExportTest : public test::OfficeTest {
protected:
    void TearDown() override {
        // IsOpen guards the close, since the StoreTo test ends with the document already closed.
        if (m_writer && m_writer->Document().IsOpen())
            test::CloseDocument(m_writer->Document());
    }

    TOleOOWriter& writer() {
        if (!m_writer)
            m_writer = std::make_unique<TOleOOWriter>(false);
        return *m_writer;
    }

    // As the report controller sends them: the titles, then each record ended by EndRow.
    void sendReport(const QStringList& titles, const Rows& records) {
        writer().SetColumnCount(static_cast<int>(titles.size()));
        // This EndRow comes before any cell, so it ends a row without text; the empty-rows test
        // shows that such rows do not reach the table.
        writer().EndRow();
        for (const QString& title : titles)
            writer().AddCell(title);
        writer().EndRow();
        for (const QStringList& record : records) {
            for (const QString& cell : record)
                writer().AddCell(cell);
            writer().EndRow();
        }
    }

    // The produced table, cell by cell.
    Rows tableRows() {
        // A missing table is recorded as a failure and yields no rows, so the caller's comparison
        // fails as well instead of the loop using an empty reference.
        const auto table = test::FirstTable(writer().Document().Component());
        EXPECT_TRUE(table.is());
        Rows rows;
        if (!table.is())
            return rows;
        // RowCount, ColumnCount and each CellText are separate UNO calls on the live table.
        for (int row = 0; row < test::RowCount(table); ++row) {
            QStringList cells;
            for (int column = 0; column < test::ColumnCount(table); ++column)
                cells.append(test::CellText(table, column, row));
            rows.append(cells);
        }
        return rows;
    }

    std::unique_ptr<TOleOOWriter> m_writer;
};

TEST_F(WriterExportTest, SummaryRowGoesBeforeTheLastRowOrAfterAll) {
    const QStringList titles{u"Código"_s, u"Unidades"_s};
    // Each pass ends by closing its document and dropping the writer, so the second pass starts
    // from a new writer and a new document.
    for (const bool beforeLast : {true, false}) {
        SCOPED_TRACE(beforeLast);
        writer().SetColumnCount(2);
        writer().EndRow();
        writer().AddCell(titles[0]);
        writer().AddCell(titles[1]);
        writer().EndRow();
        writer().AddCell(u"A-1"_s);
        writer().AddCell(u"10"_s);
        // Nothing pending yet: no row is added.
        writer().WriteSummaryRow(beforeLast);
        writer().EndRow();
        writer().AddCell(u"B-2"_s);
        writer().AddCell(u"5"_s);
        // The summary cells are set while B-2 is still pending, so with beforeLast the summary
        // lands ahead of it and otherwise after it.
        writer().SetSummaryCell(0, u"Total"_s);
        writer().SetSummaryCell(1, u"15"_s);
        writer().WriteSummaryRow(beforeLast);
        writer().EndRow();
        writer().Produce();

        // With beforeLast the rows run titles, A-1, Total, B-2; without it they run titles, A-1,
        // B-2, Total.
        const Rows expected =
            beforeLast
                ? Rows{titles, {u"A-1"_s, u"10"_s}, {u"Total"_s, u"15"_s}, {u"B-2"_s, u"5"_s}}
                : Rows{titles, {u"A-1"_s, u"10"_s}, {u"B-2"_s, u"5"_s}, {u"Total"_s, u"15"_s}};
        EXPECT_EQ(tableRows(), expected);
        test::CloseDocument(writer().Document());
        // After the reset, writer() builds a fresh writer on the next pass, and TearDown only sees
        // the last pass's writer.
        m_writer.reset();
    }
}

TEST_F(WriterExportTest, RowsWithoutTextDoNotBecomeTableRows) {
    writer().SetColumnCount(2);
    writer().EndRow();
    writer().AddCell(u"Código"_s);
    writer().AddCell(u"Nombre"_s);
    writer().EndRow();
    // This EndRow and the one at 344 each end a row that holds no text; neither appears in the
    // expected table.
    writer().EndRow();
    writer().AddCell(u"1"_s);
    writer().AddCell(u"Amoxicilina"_s);
    writer().EndRow();
    // Two empty strings make a row that has cells but no text, and it is dropped as well.
    writer().AddCell(QString());
    writer().AddCell(QString());
    writer().EndRow();
    writer().EndRow();
    // A cell past the column count opens the next row by itself.
    writer().AddCell(u"2"_s);
    writer().AddCell(u"Doxiciclina"_s);
    writer().AddCell(u"3"_s);
    // Writes column 1 of the row that "3" opened, so the last expected row is "3", "Florfenicol"
    // and no new row is added.
    writer().SetRowCell(1, u"Florfenicol"_s);
    writer().Produce();

    EXPECT_EQ(tableRows(), (Rows{{u"Código"_s, u"Nombre"_s},
                                 {u"1"_s, u"Amoxicilina"_s},
                                 {u"2"_s, u"Doxiciclina"_s},
                                 {u"3"_s, u"Florfenicol"_s}}));
}

// Titles T0..T29 and values V0..V29; the table keeps all 30 columns, but only the first 26 are
// expected to be filled.
TEST_F(WriterExportTest, ThirtyColumnsFillOnlyAToZ) {
    QStringList titles;
    QStringList record;
    for (int column = 0; column < 30; ++column) {
        titles.append(u"T"_s + QString::number(column));
        record.append(u"V"_s + QString::number(column));
    }
    sendReport(titles, {record});
    writer().Produce();

    const Rows rows = tableRows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].size(), 30);
    EXPECT_EQ(rows[0].mid(0, 26), titles.mid(0, 26));
    EXPECT_EQ(rows[1].mid(0, 26), record.mid(0, 26));
    // QStringList(4, QString()) is four empty strings, the expected contents of columns 26 to 29
    // in both rows.
    EXPECT_EQ(rows[0].mid(26), QStringList(4, QString()));
    EXPECT_EQ(rows[1].mid(26), QStringList(4, QString()));
}

TEST_F(WriterExportTest, ColumnAlignmentsAndAutoFormatReachTheTable) {
    // The format and alignments are set before any cell is sent; column 0 gets no alignment and is
    // expected to stay left.
    writer().setTableAutoFormatName(u"Box List Blue"_s);
    writer().SetColumnAlignment(1, TOleOOWriter::AlignRight);
    writer().SetColumnAlignment(2, TOleOOWriter::AlignCenter);
    sendReport({u"Nombre"_s, u"Unidades"_s, u"Especie"_s},
               {{u"Amoxicilina"_s, u"12"_s, u"Porcino"_s}});
    writer().Produce();

    const auto table = test::FirstTable(writer().Document().Component());
    ASSERT_TRUE(table.is());
    const Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
    const css::style::ParagraphAdjust expected[] = {css::style::ParagraphAdjust_LEFT,
                                                    css::style::ParagraphAdjust_RIGHT,
                                                    css::style::ParagraphAdjust_CENTER};
    for (int column = 0; column < 3; ++column) {
        // Row 1 is the first record, so alignment is checked on data rather than on the title row.
        const Reference<css::text::XText> cell(cells->getCellByPosition(column, 1),
                                               UNO_QUERY_THROW);
        const Reference<css::beans::XPropertySet> paragraph(cell->createTextCursor(),
                                                            UNO_QUERY_THROW);
        // Writer hands the enumeration out as its number.
        sal_Int16 adjust = -1;
        ASSERT_TRUE(paragraph->getPropertyValue(fw::office::ToUno(u"ParaAdjust"_s)) >>= adjust);
        EXPECT_EQ(adjust, expected[column]) << column;
    }
    // The format paints the title row blue; a table without one has no background.
    const Reference<css::beans::XPropertySet> titleCell(cells->getCellByPosition(0, 0),
                                                        UNO_QUERY_THROW);
    sal_Int32 background = -1;
    // The extraction is not checked: if the property cannot be read, -1 stays and fails the
    // comparison below.
    titleCell->getPropertyValue(fw::office::ToUno(u"BackColor"_s)) >>= background;
    EXPECT_EQ(background, 0x00599D);
}

// A table format with number formats must not make numbers of the report's texts: saved and
// opened again, Writer would show "1.250" as the 0 it keeps for a text it did not read, a code
// without its leading zeros and a date as its serial number. Texts holding the characters the
// export marks its cells with come through whole.
TEST_F(WriterExportTest, FormattedCellsShowTheirTextsAsSent) {
    // Same format and right-aligned second column as the previous test; the values are texts that
    // look like a decimal, a thousands figure, a code with leading zeros and a date.
    writer().setTableAutoFormatName(u"Box List Blue"_s);
    writer().SetColumnAlignment(1, TOleOOWriter::AlignRight);
    sendReport({u"Producto"_s, u"Unidades"_s}, {{u"Amoxicilina"_s, u"12"_s},
                                                {u"Doxiciclina"_s, u"0,5"_s},
                                                {u"Florfenicol"_s, u"1.250"_s},
                                                {u"Tilosina ¤ † ‡"_s, u"000123"_s},
                                                {u"Lincomicina"_s, u"01/02/2024"_s}});
    writer().Produce();

    const QString folder = test::TestEnvironment::instance().makeFolder(u"pdf"_s);
    // The check runs after a round trip: the table is saved as ODT, loaded again hidden, and that
    // copy is exported to PDF with the writer_pdf_Export filter, so the test sees what a reopened
    // file shows.
    writer().StoreTo(folder + u"/informe.odt"_s);
    const auto stored = test::LoadDocument(folder + u"/informe.odt"_s);
    const QString pdf = folder + u"/informe.pdf"_s;
    css::uno::Sequence<css::beans::PropertyValue> filter(1);
    filter.getArray()[0].Name = fw::office::ToUno(u"FilterName"_s);
    filter.getArray()[0].Value <<= fw::office::ToUno(u"writer_pdf_Export"_s);
    Reference<css::frame::XStorable>(stored, UNO_QUERY_THROW)
        ->storeToURL(fw::office::ToUno(QUrl::fromLocalFile(pdf).toString()), filter);
    test::CloseDocument(stored);
    // With -layout and "-", pdftotext writes the page text to standard output; waitForFinished
    // returns false if the program cannot run or exceeds its default timeout.
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished()) << "pdftotext is part of the build tools";
    QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');
    // simplified collapses the column spacing of the layout output to single spaces and removeAll
    // drops blank lines, so each table row becomes one line such as "Florfenicol 1.250".
    for (QString& line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{u"Producto Unidades"_s, u"Amoxicilina 12"_s, u"Doxiciclina 0,5"_s,
                                  u"Florfenicol 1.250"_s, u"Tilosina ¤ † ‡ 000123"_s,
                                  u"Lincomicina 01/02/2024"_s}));
}

TEST_F(WriterExportTest, ColumnsAreFittedToTheirContents) {
    // One long text in the middle column, between two short ones, so fitted columns should give
    // the middle one most of the width.
    sendReport({u"N"_s, u"Medicamento"_s, u"Uds"_s},
               {{u"1"_s, u"Amoxicilina trihidrato 500 mg comprimidos para porcino"_s, u"12"_s}});
    writer().Produce();

    const auto table = test::FirstTable(writer().Document().Component());
    ASSERT_TRUE(table.is());
    const Reference<css::beans::XPropertySet> properties(table, UNO_QUERY_THROW);
    css::uno::Sequence<css::text::TableColumnSeparator> separators;
    properties->getPropertyValue(fw::office::ToUno(u"TableColumnSeparators"_s)) >>= separators;
    // Three columns have two separators between them.
    ASSERT_EQ(separators.getLength(), 2);
    // Positions run from 0 to 10000 across the table; even columns would put them at a third.
    const int first = separators[0].Position;
    // The first column's width is the first separator's position, and the middle column's width is
    // the gap between the two separators. With even columns both come to about 3333, so 3 × 3333
    // is not less than 3333 and the check fails.
    const int second = separators[1].Position - separators[0].Position;
    EXPECT_LT(first * 3, second);
}

TEST_F(WriterExportTest, ShowDocumentMakesTheWindowVisible) {
    const Reference<css::awt::XWindow2> window(writer().Document().Frame()->getContainerWindow(),
                                               UNO_QUERY_THROW);
    // The document exists once writer() is first used, without any Produce call, and its window
    // starts hidden.
    EXPECT_FALSE(window->isVisible());
    writer().ShowDocument(true);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WriterExportTest, StoreToWritesAnOdtThatReadsBack) {
    sendReport({u"Código"_s, u"Nombre"_s}, {{u"7"_s, u"Tilmicosina"_s}});
    writer().Produce();
    const QString path = test::TestEnvironment::instance().makeFolder(u"odt"_s) + u"/informe.odt"_s;
    writer().StoreTo(path);

    // StoreTo leaves the document closed, which is why the fixture checks IsOpen before closing
    // it.
    EXPECT_FALSE(writer().Document().IsOpen());
    ASSERT_TRUE(QFileInfo(path).size() > 0);
    const auto stored = test::LoadDocument(path);
    const auto table = test::FirstTable(stored);
    ASSERT_TRUE(table.is());
    // Two rows, the titles and the one record; cell (1, 1) holds that record's name.
    EXPECT_EQ(test::RowCount(table), 2);
    EXPECT_EQ(test::CellText(table, 1, 1), u"Tilmicosina"_s);
    test::CloseDocument(stored);
}

}  // namespace
