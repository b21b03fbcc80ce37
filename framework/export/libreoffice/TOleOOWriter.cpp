/*
 * Collects a report's cells in memory and, on Produce, puts them into a new Writer document as one
 * table. Cells gather as rows of strings in m_rows, with per-column alignments and an optional
 * summary row. Produce drops rows without text and writes the rest to a temporary .odt through
 * WriterTableFile, with column widths measured from the document's styles. It then inserts that
 * file at the view cursor, applies the chosen auto format and removes the alignment markers, with
 * the document's controllers and layout locked. AskTableFormat fills the format list from the
 * office and lets the user pick one before Produce.
 */
#include "framework/export/libreoffice/TOleOOWriter.h"

#include <QFont>
#include <QUrl>
#include <algorithm>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XActionLockable.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XPropertyReplace.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficeDocument.h"
#include "framework/export/libreoffice/TfrExportaOOWriter.h"
#include "framework/export/libreoffice/UnoText.h"
#include "framework/export/libreoffice/WriterTableFile.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/WorkFolder.h"

using namespace Qt::StringLiterals;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace fw::office {

namespace {

// Cell names run A to Z, so this string's length, 26, caps the columns Produce fills.
const QString ColumnLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;

// A row counts only when one of its cells is non-empty; rows of empty strings, such as those
// EndRow leaves, are dropped by Produce.
bool holdsText(const QStringList& row) {
    return std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.isEmpty(); });
}

// For optional steps: office and program errors are swallowed, and any other exception still
// propagates.
template <typename Action>
void ignoringErrors(Action action) {
    try {
        action();
    } catch (const css::uno::Exception&) {
    } catch (const fw::Error&) {
    }
}

// The view cursor comes from the current controller; a controller without one raises through
// UNO_QUERY_THROW.
Reference<css::text::XTextViewCursor> viewCursor(const Reference<css::frame::XModel>& model) {
    const Reference<css::text::XTextViewCursorSupplier> supplier(model->getCurrentController(),
                                                                 UNO_QUERY_THROW);
    return supplier->getViewCursor();
}

// Takes the table of the file into the document at the view cursor and answers it.
Reference<css::text::XTextTable> insertTable(const Reference<css::frame::XModel>& model,
                                             const QString& path) {
    const Reference<css::text::XTextTablesSupplier> supplier(model, UNO_QUERY_THROW);
    const Reference<css::container::XNameAccess> tables = supplier->getTextTables();
    // The names before insertion let the new table be found as the one name not in this list.
    const css::uno::Sequence<rtl::OUString> before = tables->getElementNames();
    const Reference<css::text::XTextDocument> document(model, UNO_QUERY_THROW);
    const Reference<css::text::XTextRange> cursor(viewCursor(model), UNO_QUERY_THROW);
    const Reference<css::document::XDocumentInsertable> insertable(
        document->getText()->createTextCursorByRange(cursor->getStart()), UNO_QUERY_THROW);
    // The file goes in as a file URL with no load options.
    insertable->insertDocumentFromURL(ToUno(QUrl::fromLocalFile(path).toString()), {});
    for (const rtl::OUString& name : tables->getElementNames()) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            return Reference<css::text::XTextTable>(tables->getByName(name), UNO_QUERY_THROW);
    }
    // Every name existed before, so nothing new arrived.
    throw fw::Error(u"LibreOffice no ha insertado la tabla en el documento."_s);
}

// Removes the cells' markers, giving right and centred columns their alignment on the way.
void removeMarkers(const Reference<css::frame::XModel>& model,
                   const std::array<QChar, 3>& markers) {
    const Reference<css::util::XReplaceable> replaceable(model, UNO_QUERY_THROW);
    const css::style::ParagraphAdjust adjustments[] = {css::style::ParagraphAdjust_LEFT,
                                                       css::style::ParagraphAdjust_RIGHT,
                                                       css::style::ParagraphAdjust_CENTER};
    // Each marker pairs with the adjustment at the same index in the array above.
    for (std::size_t alignment = 0; alignment < markers.size(); ++alignment) {
        const Reference<css::util::XReplaceDescriptor> descriptor =
            replaceable->createReplaceDescriptor();
        descriptor->setSearchString(ToUno(QString(markers[alignment])));
        // Every marker is replaced by nothing, so it disappears from the text.
        descriptor->setReplaceString(rtl::OUString());
        // Only markers other than the left one carry a paragraph adjustment in their replacement;
        // left markers are only deleted.
        if (alignment != WriterTableFile::Left) {
            const Reference<css::util::XPropertyReplace> attributes(descriptor, UNO_QUERY_THROW);
            css::beans::PropertyValue adjust;
            adjust.Name = ToUno(u"ParaAdjust"_s);
            adjust.Value <<= adjustments[alignment];
            attributes->setReplaceAttributes(
                css::uno::Sequence<css::beans::PropertyValue>(&adjust, 1));
        }
        // The search runs over the whole document, not only the new table.
        replaceable->replaceAll(
            Reference<css::util::XSearchDescriptor>(descriptor, UNO_QUERY_THROW));
    }
}

// A paragraph style's font, as Writer shows it.
QFont styleFont(const Reference<css::container::XNameAccess>& styles, const QString& name) {
    const Reference<css::beans::XPropertySet> style(styles->getByName(ToUno(name)),
                                                    UNO_QUERY_THROW);
    rtl::OUString family;
    // These defaults stay when a property does not extract into the variable, since >>= leaves the
    // target unchanged on a type mismatch.
    float points = 12;
    float weight = css::awt::FontWeight::NORMAL;
    css::awt::FontSlant posture = css::awt::FontSlant_NONE;
    style->getPropertyValue(ToUno(u"CharFontName"_s)) >>= family;
    style->getPropertyValue(ToUno(u"CharHeight"_s)) >>= points;
    style->getPropertyValue(ToUno(u"CharWeight"_s)) >>= weight;
    style->getPropertyValue(ToUno(u"CharPosture"_s)) >>= posture;
    QFont font(FromUno(family));
    font.setPointSizeF(points);
    // Any weight above normal counts as bold, and any slant as italic.
    font.setBold(weight > css::awt::FontWeight::NORMAL);
    font.setItalic(posture != css::awt::FontSlant_NONE);
    return font;
}

// Each column's share of the table's width, measured in the fonts of the document's table
// paragraph styles across the width between the page margins. Writer's own optimal width
// command, and any change of a large table's columns once Writer holds it, take time that
// grows with the square of the rows; the widths therefore go into the file with the texts.
QList<double> columnShares(const Reference<css::frame::XModel>& model,
                           const WriterTableFile& file) {
    const Reference<css::style::XStyleFamiliesSupplier> supplier(model, UNO_QUERY_THROW);
    const Reference<css::container::XNameAccess> families = supplier->getStyleFamilies();
    const Reference<css::container::XNameAccess> paragraphs(
        families->getByName(ToUno(u"ParagraphStyles"_s)), UNO_QUERY_THROW);
    const QFont heading = styleFont(paragraphs, u"Table Heading"_s);
    const QFont body = styleFont(paragraphs, u"Table Contents"_s);

    const Reference<css::beans::XPropertySet> cursor(viewCursor(model), UNO_QUERY_THROW);
    rtl::OUString pageStyle;
    // The page style at the view cursor, where the table goes, gives the page size.
    cursor->getPropertyValue(ToUno(u"PageStyleName"_s)) >>= pageStyle;
    const Reference<css::container::XNameAccess> pages(families->getByName(ToUno(u"PageStyles"_s)),
                                                       UNO_QUERY_THROW);
    const Reference<css::beans::XPropertySet> page(pages->getByName(pageStyle), UNO_QUERY_THROW);
    sal_Int32 width = 0;
    sal_Int32 left = 0;
    sal_Int32 right = 0;
    page->getPropertyValue(ToUno(u"Width"_s)) >>= width;
    page->getPropertyValue(ToUno(u"LeftMargin"_s)) >>= left;
    page->getPropertyValue(ToUno(u"RightMargin"_s)) >>= right;
    // Writer gives lengths in hundredths of a millimetre; the cells' padding is 0.097 cm.
    constexpr double PointsPerHundredthMm = 72 / 2540.0;
    constexpr double Padding = 97 * PointsPerHundredthMm;
    // Width and padding go in points, the unit of the QFont sizes they are measured against.
    return file.columnShares(heading, body, Padding, (width - left - right) * PointsPerHundredthMm);
}

void selectFirstCell(const Reference<css::frame::XModel>& model,
                     const Reference<css::text::XTextTable>& table) {
    const Reference<css::view::XSelectionSupplier> selection(model->getCurrentController(),
                                                             UNO_QUERY_THROW);
    // Selects cell A1, passed as a UNO interface wrapped in Any.
    selection->select(
        css::uno::Any(Reference<css::uno::XInterface>(table->getCellByName(ToUno(u"A1"_s)))));
}

}  // namespace

// Only creates the document; nothing is written into it until Produce.
TOleOOWriter::TOleOOWriter(bool visible) : m_document(std::make_unique<OfficeDocument>()) {
    m_document->Create(
        u"private:factory/swriter"_s, visible,
        u"Ocurrió un error al tratar de crear una instancia TOleOOWriter. Puede que OpenOffice no esté instalado en la máquina local."_s,
        u"No hay una instancia de OpenOffice cargada para el nuevo documento"_s);
}

TOleOOWriter::~TOleOOWriter() = default;

// Appends to the given list without clearing it; when the office or the service fails, names
// appended before the failure stay and the rest are left out.
void TOleOOWriter::TableAutoFormatNames(QStringList& names) {
    try {
        // Context() connects to or starts the office when needed.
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
    // Cleared first because TableAutoFormatNames only appends.
    m_formatNames.clear();
    TableAutoFormatNames(m_formatNames);
    TfrExportaOOWriter dialog(m_formatNames);
    // On cancel ShowSplash gets an empty text and m_formatName keeps its previous value.
    if (!dialog.Execute()) {
        fw::forms::ShowSplash(QString());
        return false;
    }
    m_formatName = dialog.ChosenFormat();
    return true;
}

void TOleOOWriter::SetColumnAlignment(int column, int alignment) {
    // Columns outside 0 to MaxColumns - 1 are ignored.
    if (column >= 0 && column < MaxColumns)
        m_alignments[column] = alignment;
}

void TOleOOWriter::AddCell(const QString& text) {
    // A new row starts when there is none yet or, with a known column count, when the last row is
    // full: with m_columnCount 3 the fourth AddCell opens the second row. With m_columnCount 0
    // rows break only at EndRow.
    if (m_rows.isEmpty() || (m_columnCount > 0 && m_rows.last().size() >= m_columnCount))
        m_rows.append(QStringList());
    m_rows.last().append(text);
}

void TOleOOWriter::EndRow() {
    // Always appends an empty row; repeated EndRow calls leave empty rows that Produce drops.
    m_rows.append(QStringList());
}

// Writes into the last row, padding it with empty cells up to the column.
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
    // The pending summary is written by the next WriteSummaryRow, and only once.
    m_summaryPending = true;
}

void TOleOOWriter::WriteSummaryRow(bool beforeLast) {
    if (!m_summaryPending)
        return;
    m_summaryPending = false;
    // Only the first MaxColumns columns of the summary can be written.
    const int count = std::clamp(m_columnCount, 0, MaxColumns);
    qsizetype target = m_rows.size() - 1;
    // A short last row is still being filled, so the target is the row before it.
    if (target >= 0 && m_rows[target].size() < count)
        --target;
    // Without beforeLast, or with no row to take the place of, the summary is appended as ordinary
    // cells.
    if (!beforeLast || target < 0) {
        for (int column = 0; column < count; ++column)
            AddCell(m_summary[column]);
        return;
    }
    // The summary takes the place of the target row, whose cells then follow it.
    QStringList& row = m_rows[target];
    // The target's first count cells are kept to be appended after the summary.
    const QStringList saved = row.mid(0, count);
    while (row.size() < count)
        row.append(QString());
    for (int column = 0; column < count; ++column)
        row[column] = m_summary[column];
    // Appending through AddCell re-flows them: with count 3 and rows [a,b,c],[d,e,f], the result
    // is [a,b,c], the summary row, then [d,e,f].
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
        // lockControllers stops view updates; the action lock, when the model supports it, holds
        // the layout.
        m_model->lockControllers();
        if (m_layout.is())
            m_layout->addActionLock();
    }
    // The layout lock goes first, then the controllers, the reverse of the order they were taken.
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
    // Rows with no text are left out, including the empty row EndRow leaves at the end.
    std::copy_if(m_rows.begin(), m_rows.end(), std::back_inserter(filled), holdsText);
    // Nothing is produced when no row has text.
    if (filled.isEmpty() || filled.first().isEmpty())
        return;
    // The first kept row sets the column count for the whole table.
    const auto columnCount = static_cast<int>(filled.first().size());
    // Cell names only reach column Z: the columns after it stay empty.
    const auto filledColumns =
        static_cast<int>(std::min<qsizetype>(columnCount, ColumnLetters.size()));
    const WriterTableFile file(
        filled, columnCount, filledColumns,
        QList<int>(m_alignments.begin(), m_alignments.begin() + std::min(columnCount, MaxColumns)));
    // An invalid work folder raises fw::Error with its error text.
    const fw::util::WorkFolder folder;
    if (!folder.isValid())
        throw fw::Error(u"No se ha podido crear una carpeta temporal para la tabla: %1"_s.arg(
            folder.errorString()));
    const QString path = folder.filePath(u"tabla.odt"_s);

    Reference<css::frame::XModel> model;
    Reference<css::text::XTextTable> table;
    try {
        model.set(m_document->Component(), UNO_QUERY_THROW);
        QList<double> shares;
        // Widths are optional: when measuring fails, shares stays empty and the file is written
        // with it empty.
        ignoringErrors([&] { shares = columnShares(model, file); });
        file.write(path, shares);
        // Writer lays the table out once, after the format and the alignments, instead of
        // after every change.
        const FillLock lock(model);
        // The lock is taken after the file is written, so only insertion, format and marker
        // removal run under it; it is released at the end of the try block, before the selection.
        table = insertTable(model, path);
        // An empty name, when no format was chosen, leaves the table as the file made it.
        if (!m_formatName.isEmpty()) {
            const Reference<css::table::XAutoFormattable> formattable(table, UNO_QUERY_THROW);
            formattable->autoFormat(ToUno(m_formatName));
        }
        removeMarkers(model, file.markers());
    } catch (const css::uno::Exception& error) {
        // Office errors become fw::Error, and the selection below is then not reached.
        throw fw::Error(FromUno(error.Message));
    }

    // Selecting the first cell is best effort; a failure leaves the table as produced.
    ignoringErrors([&] { selectFirstCell(model, table); });
}

void TOleOOWriter::ShowDocument(bool visible) {
    m_document->ShowDocument(visible);
}

void TOleOOWriter::StoreTo(const QString& path) {
    // writer8 is the .odt filter; the document closes after it is stored.
    m_document->StoreTo(path, u"writer8"_s);
}

}  // namespace fw::office
