/*
 * Loads the lines of list files into a work table, one main transaction per file, until the file
 * ends or a line fails. Each line is dispatched by its start: a year line sets the year and
 * caption, a title line maps field positions to product columns and trims the shared columns, and
 * any other line is split on ';' and written through the file's WorkTableWriter with a match flag.
 * Title mappings and the year persist across files. When a file fails, ImportListFile rolls back
 * its rows, restores the year, titles, columns and caption from snapshots taken before it, and
 * shows a warning.
 */
#include "declaration/ListImporter.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <climits>
#include <new>

#include "declaration/DeclarationColumns.h"
#include "declaration/DeclarationStatements.h"
#include "declaration/ListFileReader.h"
#include "declaration/WorkTableWriter.h"
#include "framework/db/SqlHelpers.h"
#include "framework/forms/feedback/ProgressHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "framework/util/FileNameCodec.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using namespace fw::db;
using namespace fw::forms;
using fw::util::QuotedSQL;

namespace {

using fw::util::CR;
// Both markers count only at a line's start, after the prefix that markerStart skips.
const QString kYearMarker = u"$ANYO="_s;
const QString kTitleMarker = u"$TITCOL="_s;

// The first word of the official name: up to, not including, its first blank.
QStringView firstWord(QStringView name) {
    // indexOf gives -1 when there is no blank, so a one-word name comes back whole: "AMOXICILINA
    // 500 MG" gives "AMOXICILINA", "AMOXICILINA" gives itself.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

// Where a marker may start: after the blanks, double quotes and byte-order marks that editors
// and spreadsheets put before a line's first field. A mark shows as U+FEFF, or as "ï»¿" in a
// file read as Windows-1252.
qsizetype markerStart(const QString& line) {
    static const QString misreadMark = u"\u00EF\u00BB\u00BF"_s;
    qsizetype at = 0;
    // The loop skips these characters in any order and number, so a quote, then a mark, then a
    // blank are all passed: for a line starting with a quote and U+FEFF before "$ANYO=", the
    // result is 2.
    while (at < line.size()) {
        const QChar c = line[at];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"') ||
            c == QChar(0xFEFF))
            ++at;
        else if (QStringView(line).sliced(at).startsWith(misreadMark))
            at += misreadMark.size();
        else
            break;
    }
    // A line made only of such characters yields its own length, so the view after it is empty and
    // matches no marker.
    return at;
}

// Closes the progress window on every way out of a file's import.
struct ProgressGuard {
    // Ending in the destructor also closes the window when an exception unwinds the import.
    ~ProgressGuard() { ProgressEnd(); }
};

}  // namespace

// The columns are held by reference: title lines and restores change the caller's object.
ListImporter::ListImporter(DeclarationColumns& columns, QString caption, CaptionHandler onCaption)
    : m_columns(columns), m_caption(std::move(caption)), m_onCaption(std::move(onCaption)) {}

ListImporter::~ListImporter() = default;

// The caption uses the year text as read from the line, not the parsed number.
QString ListImporter::captionForYear(const QString& yearText) {
    return u"Declaración "_s + yearText + u" de Antibióticos Veterinarios"_s;
}

void ListImporter::CreateWorkTable() {
    // Set before the attempt, so a creation that fails is not tried again for later files.
    m_workTableCreated = true;
    try {
        // An existing table of that name is dropped first, so the work table always starts empty.
        if (SQLObjectExists(m_workTable))
            ExecSQLText(u"drop table "_s + m_workTable);
        ExecSQLText(DeclarationStatements(MainDialect()).createWorkTable(m_workTable));
    } catch (const fw::Error& error) {
        ShowError(u"Se ha producido un erro al crear la tabla temporal:"_s + CR + CR +
                  error.message());
    }
}

bool ListImporter::ImportListFile(const QString& path) {
    const QString fileName = fw::util::FileNameCodec::display(QFileInfo(path).fileName());
    const int year = m_year;
    const QStringList titles = m_columnTitles;
    // Snapshots of everything a file's lines can change; they are written back only on failure.
    const DeclarationColumns columns = m_columns;
    const QString caption = m_caption;
    QString failure;
    try {
        importLines(path, fileName);
        return true;
    } catch (const fw::Error& error) {
        failure = error.message();
    } catch (const std::bad_alloc&) {
        failure = u"No hay memoria suficiente para leer el fichero."_s;
    }
    m_year = year;
    // Restored through setColumnTitles, so the position-to-column map is rebuilt from the old
    // titles.
    setColumnTitles(titles);
    m_columns = columns;
    // Compared first, so the caption handler is not called when the failed file set no new
    // caption.
    if (m_caption != caption)
        setCaption(caption);
    ShowWarning(u"Atención"_s, u"No ha sido posible realizar la importación desde el fichero"_s +
                                   CR + QuotedSQL(fileName) + CR + CR + failure);
    return false;
}

void ListImporter::importLines(const QString& path, const QString& fileName) {
    ListFileReader reader(path);
    // A positive cut line only warns; the text before the null character is still imported.
    if (reader.cutLine() > 0)
        ShowWarning(u"Atención"_s,
                    u"El fichero"_s + CR + QuotedSQL(fileName) + CR +
                        u"tiene un carácter nulo en la línea %1: el texto termina "
                        "ahí y el resto del fichero no se importa."_s.arg(reader.cutLine()));
    if (!m_workTableCreated)
        CreateWorkTable();
    BeginMainTransaction();
    try {
        // Declared inside the try, these guards run during unwinding, before the rollback in the
        // handler; the writer guard, declared later, is destroyed first.
        ProgressGuard progress;
        // Its compiled statements go before the transaction ends.
        struct WriterGuard {
            std::unique_ptr<WorkTableWriter>& writer;
            ~WriterGuard() { writer.reset(); }
        } writerGuard{m_writer};
        m_writer = std::make_unique<WorkTableWriter>(m_workTable);
        ProgressStart(u"Cargando lista de Productos"_s,
                      int(std::min<qsizetype>(reader.lineCount(), INT_MAX)));
        ProgressText(fileName + u"..."_s);
        QString line;
        while (reader.readLine(line)) {
            ImportListLine(line);
            ProgressStep();
        }
        // On success the writer goes here, before the commit; the guard then finds it already
        // empty.
        m_writer.reset();
        CommitMainTransaction();
    } catch (...) {
        try {
            RollbackMainTransaction();
        } catch (const fw::Error&) {
            // The engine rolls back on its own when the connection is gone.
        }
        throw;
    }
}

void ListImporter::ImportListLine(const QString& line) {
    // Empty lines are skipped without counting as data.
    if (line.isEmpty())
        return;
    // A marker inside a product's fields is data.
    const qsizetype marker = markerStart(line);
    // Only the marker test uses the view; the year and data paths get the whole line, prefix
    // included.
    const QStringView head = QStringView(line).sliced(marker);
    if (head.startsWith(kYearMarker))
        readYearLine(line);
    else if (head.startsWith(kTitleMarker))
        readTitleLine(line, marker);
    else
        importDataLine(line);
}

void ListImporter::readYearLine(const QString& line) {
    // The text after the first '=' is both the parsed year and the caption text: "$ANYO=2023" sets
    // the year from "2023".
    const QStringList pieces = fw::util::SplitText(line, u"="_s, true);
    if (pieces.size() < 2)
        return;
    m_year = fw::util::StrToIntZero(pieces[1]);
    setCaption(captionForYear(pieces[1]));
}

void ListImporter::readTitleLine(const QString& line, qsizetype marker) {
    // The start offset counts the skipped prefix and the marker's length, so the titles come from
    // after the marker.
    const QString titles = fw::util::CopyRange(line, int(marker + kTitleMarker.size() + 1));
    const QStringList pieces = fw::util::SplitText(titles, u";"_s, true);
    setColumnTitles(pieces);
    // An empty title line still clears the titles, but then leaves the columns untouched.
    if (!pieces.isEmpty())
        m_columns.removeColumnsNotIn(m_columnTitles);
}

void ListImporter::setColumnTitles(const QStringList& titles) {
    m_columnTitles = titles;
    m_titleColumns.clear();
    for (qsizetype position = 0; position < titles.size(); ++position) {
        // Titles are matched upper-cased; a title with no product column gets no entry.
        const int column = productColumnIndex(titles[position].toUpper());
        if (column < 0)
            continue;
        // For example, titles "REF;NOMBRE" add an entry for position 1 only if NOMBRE names a
        // column.
        m_titleColumns.emplace_back(position, column);
    }
}

void ListImporter::setCaption(const QString& caption) {
    m_caption = caption;
    if (m_onCaption)
        m_onCaption(caption);
}

void ListImporter::importDataLine(const QString& line) {
    // The pieces stay views into the line: a line of a long list is split and written without
    // copying its fields. A separator at the end gives no piece after it.
    QList<QStringView> pieces = QStringView(line).split(u';');
    // A separator at the end adds one empty piece; "a;b;" gives three pieces, trimmed to two.
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    // A line with fewer than two fields is reported with its field count and at most 200
    // characters of its text.
    if (pieces.size() < 2) {
        QStringList texts;
        for (const QStringView piece : pieces)
            texts << piece.toString();
        ShowErrorAndAbort(u"El archivo importado no tiene la estructura correcta."_s + CR +
                          u"(Campos = "_s + QString::number(pieces.size()) + u": "_s +
                          fw::util::CommaText(texts).left(200) + u")"_s);
    }

    // Indexed by column; a column that no title maps keeps its default value.
    WorkTableWriter::Values values;
    // A title given twice takes the later position, which comes later here.
    for (const auto& [position, column] : m_titleColumns) {
        // A title position past the line's last field fails the whole file: position 5 in a
        // four-field line reports "Falta el campo 6".
        if (position >= pieces.size())
            throw fw::Error(
                u"Falta el campo %1 (%2) en la línea, que tiene %3 campos:"_s.arg(position + 1)
                    .arg(m_columnTitles[position])
                    .arg(pieces.size()) +
                CR + line.left(200));
        // Views into the line, so they are valid only while this call runs.
        values[size_t(column)] = pieces[position];
    }

    const QStringView name = values[4];
    const QString description = m_writer->description(values[6]);
    QString match = u"No"_s;
    // "Sí" only when the description contains the name's first word with the same case:
    // "DOXICICLINA 10%" against "DOXICICLINA POLVO" matches, against "doxiciclina polvo" it does
    // not.
    if (!description.isEmpty() && !name.isEmpty()) {
        const QStringView word = firstWord(name);
        if (!word.isEmpty() && description.contains(word, Qt::CaseSensitive))
            match = u"Sí"_s;
    }
    m_writer->insert(values, match);
}

}  // namespace quorvial
