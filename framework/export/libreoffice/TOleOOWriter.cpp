#include "framework/export/libreoffice/TOleOOWriter.h"

#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XActionLockable.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/TfrExportaOOWriter.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

const QString ColumnLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
constexpr sal_Int32 FillBlockRows = 10;

bool holdsText(const QStringList& row) {
    return std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.isEmpty(); });
}

template <typename Action>
void ignoringErrors(Action action) {
    try {
        action();
    } catch (const css::uno::Exception&) {
    } catch (const fw::Error&) {
    }
}

Reference<css::text::XTextViewCursor> viewCursor(const Reference<css::frame::XModel>& model) {
    const Reference<css::text::XTextViewCursorSupplier> supplier(model->getCurrentController(),
                                                                 UNO_QUERY_THROW);
    return supplier->getViewCursor();
}

// The document's text number format ("@"), -1 when it cannot be had.
sal_Int32 textFormat(const Reference<css::frame::XModel>& model) {
    try {
        const Reference<css::util::XNumberFormatsSupplier> supplier(model, UNO_QUERY_THROW);
        const Reference<css::util::XNumberFormatTypes> types(supplier->getNumberFormats(),
                                                             UNO_QUERY_THROW);
        return types->getStandardFormat(css::util::NumberFormat::TEXT, css::lang::Locale());
    } catch (const css::uno::Exception&) {
        return -1;
    }
}

void selectFirstCell(const Reference<css::frame::XModel>& model,
                     const Reference<css::text::XTextTable>& table) {
    const Reference<css::view::XSelectionSupplier> selection(model->getCurrentController(),
                                                             UNO_QUERY_THROW);
    selection->select(
        css::uno::Any(Reference<css::uno::XInterface>(table->getCellByName(ToUno(u"A1"_s)))));
}

}  // namespace

TOleOOWriter::TOleOOWriter(bool visible) : m_document(std::make_unique<OfficeDocument>()) {
    Reference<css::uno::XComponentContext> context;
    try {
        context = LibreOfficeConnection::Context();
    } catch (const fw::Error&) {
        throw fw::Error(
            u"Ocurrió un error al tratar de crear una instancia TOleOOWriter. Puede que OpenOffice no esté instalado en la máquina local."_s);
    }
    try {
        m_document->Create(context, u"private:factory/swriter"_s, visible);
    } catch (const fw::Error&) {
        throw fw::Error(u"No hay una instancia de OpenOffice cargada para el nuevo documento"_s);
    }
}

TOleOOWriter::~TOleOOWriter() = default;

void TOleOOWriter::TableAutoFormatNames(QStringList& names) {
    try {
        const auto context = LibreOfficeConnection::Context();
        const Reference<css::container::XIndexAccess> formats(
            context->getServiceManager()->createInstanceWithContext(
                ToUno(u"com.sun.star.sheet.TableAutoFormats"_s), context),
            UNO_QUERY_THROW);
        const sal_Int32 count = formats->getCount();
        for (sal_Int32 index = 0; index < count; ++index) {
            const Reference<css::container::XNamed> format(formats->getByIndex(index),
                                                           UNO_QUERY_THROW);
            names.append(FromUno(format->getName()));
        }
    } catch (const fw::Error&) {
    } catch (const css::uno::Exception&) {
    }
}

bool TOleOOWriter::AskTableFormat() {
    m_formatNames.clear();
    TableAutoFormatNames(m_formatNames);
    TfrExportaOOWriter dialog(m_formatNames);
    if (!dialog.Execute()) {
        fw::forms::ShowSplash(QString());
        return false;
    }
    m_formatName = dialog.ChosenFormat();
    return true;
}

void TOleOOWriter::SetColumnAlignment(int column, int alignment) {
    if (column >= 0 && column < MaxColumns)
        m_alignments[column] = alignment;
}

void TOleOOWriter::AddCell(const QString& text) {
    if (m_rows.isEmpty() || (m_columnCount > 0 && m_rows.last().size() >= m_columnCount))
        m_rows.append(QStringList());
    m_rows.last().append(text);
}

void TOleOOWriter::EndRow() {
    m_rows.append(QStringList());
}

void TOleOOWriter::SetRowCell(int column, const QString& text) {
    if (column < 0)
        return;
    if (m_rows.isEmpty())
        m_rows.append(QStringList());
    QStringList& row = m_rows.last();
    while (row.size() <= column)
        row.append(QString());
    row[column] = text;
}

void TOleOOWriter::SetSummaryCell(int column, const QString& text) {
    if (column < 0 || column >= MaxColumns)
        return;
    m_summary[column] = text;
    m_summaryPending = true;
}

void TOleOOWriter::WriteSummaryRow(bool beforeLast) {
    if (!m_summaryPending)
        return;
    m_summaryPending = false;
    const int count = std::clamp(m_columnCount, 0, MaxColumns);
    qsizetype target = m_rows.size() - 1;
    if (target >= 0 && m_rows[target].size() < count)
        --target;
    if (!beforeLast || target < 0) {
        for (int column = 0; column < count; ++column)
            AddCell(m_summary[column]);
        return;
    }
    // The summary takes the place of the target row, whose cells then follow it.
    QStringList& row = m_rows[target];
    const QStringList saved = row.mid(0, count);
    while (row.size() < count)
        row.append(QString());
    for (int column = 0; column < count; ++column)
        row[column] = m_summary[column];
    for (const QString& cell : saved)
        AddCell(cell);
}

namespace {

// Holds the document's views and its layout while a table is filled; both resume when the fill
// ends, however it ends.
class FillLock {
public:
    explicit FillLock(const Reference<css::frame::XModel>& model)
        : m_model(model), m_layout(model, css::uno::UNO_QUERY) {
        m_model->lockControllers();
        if (m_layout.is())
            m_layout->addActionLock();
    }
    ~FillLock() {
        try {
            if (m_layout.is())
                m_layout->removeActionLock();
            m_model->unlockControllers();
        } catch (const css::uno::Exception&) {
            // The office went away; there is nothing left to resume.
        }
    }
    FillLock(const FillLock&) = delete;
    FillLock& operator=(const FillLock&) = delete;

private:
    Reference<css::frame::XModel> m_model;
    Reference<css::document::XActionLockable> m_layout;
};

}  // namespace

void TOleOOWriter::Produce() {
    QList<QStringList> filled;
    std::copy_if(m_rows.begin(), m_rows.end(), std::back_inserter(filled), holdsText);
    if (filled.isEmpty() || filled.first().isEmpty())
        return;
    const auto rowCount = static_cast<sal_Int32>(filled.size());
    const auto columnCount = static_cast<sal_Int32>(filled.first().size());

    Reference<css::frame::XModel> model;
    Reference<css::text::XTextTable> table;
    try {
        model.set(m_document->Component(), UNO_QUERY_THROW);
        const Reference<css::text::XTextDocument> document(model, UNO_QUERY_THROW);
        const Reference<css::lang::XMultiServiceFactory> factory(model, UNO_QUERY_THROW);
        table.set(factory->createInstance(ToUno(u"com.sun.star.text.TextTable"_s)),
                  UNO_QUERY_THROW);
        table->initialize(rowCount, columnCount);
        const Reference<css::text::XTextRange> cursor(viewCursor(model), UNO_QUERY_THROW);
        document->getText()->insertTextContent(
            cursor, Reference<css::text::XTextContent>(table, UNO_QUERY_THROW), false);
        if (!m_formatName.isEmpty()) {
            const Reference<css::table::XAutoFormattable> formattable(table, UNO_QUERY_THROW);
            formattable->autoFormat(ToUno(m_formatName));
        }
    } catch (const css::uno::Exception& error) {
        throw fw::Error(FromUno(error.Message));
    }

    // Cell names only reach column Z: the columns after it stay empty. Cells are text: a table
    // format's number format would keep a value of 0 beside a text such as "1.250", and Writer
    // shows that 0 once the document is saved and opened again.
    const sal_Int32 text = textFormat(model);
    const auto filledColumns =
        static_cast<sal_Int32>(std::min<qsizetype>(columnCount, ColumnLetters.size()));
    const auto columnRange = [&](sal_Int32 first, sal_Int32 last) {
        const Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
        return cells->getCellRangeByName(ToUno(ColumnLetters[first] + u'1' + u':' +
                                               ColumnLetters[last] + QString::number(rowCount)));
    };
    {
        // Writer lays the table out once, after the fill, instead of after every cell; the
        // views come back before the columns are fitted.
        const FillLock lock(model);
        // The texts go in blocks of rows: Writer finds each cell of a range from the table's
        // start, so a call per cell, or one call for the whole table, grows with the square of
        // the rows; blocks of a few rows measured a third faster than one call.
        ignoringErrors([&] {
            if (text >= 0) {
                const Reference<css::beans::XPropertySet> properties(
                    columnRange(0, filledColumns - 1), UNO_QUERY_THROW);
                properties->setPropertyValue(ToUno(u"NumberFormat"_s), css::uno::Any(text));
            }
            const Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
            for (sal_Int32 first = 0; first < rowCount; first += FillBlockRows) {
                const sal_Int32 last = std::min(rowCount, first + FillBlockRows) - 1;
                css::uno::Sequence<css::uno::Sequence<css::uno::Any>> data(last - first + 1);
                css::uno::Sequence<css::uno::Any>* rows = data.getArray();
                for (sal_Int32 row = first; row <= last; ++row) {
                    css::uno::Sequence<css::uno::Any> line(filledColumns);
                    css::uno::Any* values = line.getArray();
                    for (sal_Int32 column = 0; column < filledColumns; ++column)
                        values[column] <<= ToUno(filled[row].value(column));
                    rows[row - first] = line;
                }
                const Reference<css::sheet::XCellRangeData> block(
                    cells->getCellRangeByPosition(0, first, filledColumns - 1, last),
                    UNO_QUERY_THROW);
                block->setDataArray(data);
            }
        });
        for (sal_Int32 column = 0; column < std::min(filledColumns, MaxColumns); ++column) {
            const int alignment = m_alignments[column];
            if (alignment == AlignLeft)
                continue;
            ignoringErrors([&] {
                const Reference<css::beans::XPropertySet> properties(
                    columnRange(column, column), UNO_QUERY_THROW);
                properties->setPropertyValue(
                    ToUno(u"ParaAdjust"_s),
                    css::uno::Any(alignment == AlignRight ? css::style::ParagraphAdjust_RIGHT
                                                          : css::style::ParagraphAdjust_CENTER));
            });
        }
    }

    // Columns fitted to their contents, and the cursor back at the table's first cell.
    ignoringErrors([&] { selectFirstCell(model, table); });
    ignoringErrors([&] {
        const auto cursor = viewCursor(model);
        cursor->gotoEnd(true);
        cursor->gotoEnd(true);
    });
    ignoringErrors([&] {
        const auto helper = css::frame::DispatchHelper::create(LibreOfficeConnection::Context());
        const Reference<css::frame::XDispatchProvider> frame(m_document->Frame(), UNO_QUERY_THROW);
        helper->executeDispatch(frame, ToUno(u".uno:SetOptimalColumnWidth"_s), rtl::OUString(), 0,
                                {});
    });
    ignoringErrors([&] { selectFirstCell(model, table); });
}

void TOleOOWriter::ShowDocument(bool visible) {
    m_document->ShowDocument(visible);
}

void TOleOOWriter::StoreTo(const QString& path) {
    m_document->StoreTo(path, u"writer8"_s);
}

}  // namespace fw::office
