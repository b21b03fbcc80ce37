/*
 * Builds the declaration report without windows, on the session's query and through the same grid
 * content, column shaper and report configuration a window run uses. run() orders and reshapes the
 * content, builds a TConfigSQR from a GridReportSource, lays a stored layout over its default
 * columns and the command line over both, may save the result as a layout, and only then runs the
 * report and writes the outputs. The Choices value is shared along that path: applyStoredLayout
 * fills it, configure overrides it, saveLayout stores it and write passes its layout options to
 * the office exports. Each refusal raises BadRequestError, which run turns into BadRequest; an
 * interruption gives Interrupted and any other fw::Error gives OutputFailed.
 */
#include "declaration/HeadlessReport.h"

#include "declaration/DeclarationGrid.h"
#include "declaration/DeclarationSession.h"
#include "declaration/ReportColumnShaper.h"
#include "framework/export/ReportExport.h"
#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/report/HtmlReportWriter.h"
#include "framework/report/OfficeApplications.h"
#include "framework/report/PdfReportWriter.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/RtfReportWriter.h"
#include "framework/report/TConfigSQR.h"
#include "framework/report/XlsxReportWriter.h"
#include "framework/report/commands/GridReportSource.h"
#include "framework/report/layouts/LayoutDescription.h"
#include "framework/report/layouts/TxConfiguracion.h"
#include "framework/util/Errors.h"
#include "framework/util/Termination.h"
#include "framework/util/WholeFileWriter.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

using fw::report::TSumarization;

// A request the report cannot follow: a usage error, not a failure of the run.
class BadRequestError : public fw::Error {
public:
    using fw::Error::Error;
};

}  // namespace

HeadlessReport::HeadlessReport(DeclarationSession& session, ReportRequest request)
    : m_session(session), m_request(std::move(request)) {
    // m_content keeps a pointer to the session's query, so the session must outlive this object;
    // the SQL is recorded here, before run can order the content.
    m_content.setLayoutKey(DeclarationGrid::layoutKey());
    m_content.setColumns(DeclarationGrid::columns(session.columns()));
    m_content.setQuery(&session.query());
    m_content.setOriginalSQL(session.query().SQL());
}

// Within each column the heading is tried before the field name, and the first column matching
// either wins: "precio" finds a column headed "Precio".
int HeadlessReport::gridColumn(const QString& name) const {
    for (int i = 0; i < int(m_content.columns().size()); ++i) {
        const fw::grid::TGridColumn& column = m_content.column(i);
        if (column.caption.compare(name, Qt::CaseInsensitive) == 0 ||
            column.fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int HeadlessReport::configuredColumn(const fw::report::TConfigSQR& config,
                                     const QString& name) const {
    const fw::report::TConfigColumns& columns = config.Columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        // Config index i is mapped back to its grid column, so the field name still matches when a
        // layout has renamed or moved the title.
        const QString field = m_content.column(config.configuredSourceColumn(i)).fieldName;
        if (columns[size_t(i)].Title.compare(name, Qt::CaseInsensitive) == 0 ||
            field.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // BadRequestError derives from fw::Error, so run reports an unknown name as BadRequest, not as
    // a failed output.
    throw BadRequestError(u"El informe no tiene la columna «%1»."_s.arg(name));
}

void HeadlessReport::applyStoredLayout(fw::report::TConfigSQR& config, Choices& choices) const {
    QStringList names;
    QStringList ids;
    // Fills names and ids in parallel, so a position found in names indexes the matching id.
    fw::report::TxConfiguracion::ListConfigurations(m_content.layoutKey().reportKey(), names, ids);
    // The name as the list shows it, or as it was typed, without its destination.
    qsizetype found = names.indexOf(m_request.layout);
    for (qsizetype i = 0; found < 0 && i < names.size(); ++i) {
        if (fw::report::LayoutDescription::typed(names[i]) == m_request.layout)
            found = i;
    }
    if (found < 0)
        throw BadRequestError(
            u"No hay ningún informe guardado con el nombre «%1»."_s.arg(m_request.layout));
    // An id must have exactly two parts separated by ';', the first passed as text and the second
    // as a number; a malformed id or a failed load is refused with the same message as an unknown
    // name.
    const QStringList id = ids[found].split(u';');
    fw::report::TxConfiguracion layout;
    if (id.size() != 2 || !layout.LoadConfiguration(id[1].toInt(), id[0]))
        throw BadRequestError(
            u"No hay ningún informe guardado con el nombre «%1»."_s.arg(m_request.layout));
    // The stored columns fitted to the grid's present ones; the order column may still group.
    const fw::report::TConfigColumns present = config.Columns();
    layout.MergeColumns(config.Columns(), present);
    for (size_t i = 0; i < config.Columns().size() && i < present.size(); ++i)
        config.Columns()[i].CanGroup = config.Columns()[i].CanGroup || present[i].CanGroup;
    // configure checks IsNumeric next, so the flags are refreshed on the merged columns first.
    config.RefreshNumericFlags();
    // Any Titulomanual other than "A" takes the stored title, while only "M" in Fechamanual sets a
    // date; the orientation is always overwritten, "H" giving landscape and anything else
    // portrait.
    if (layout.Titulomanual() != u"A"_s)
        choices.title = layout.Titulo();
    if (layout.Fechamanual() == u"M"_s)
        choices.layout.manualDate = layout.Fecha();
    choices.layout.landscape = layout.Orientacion() == u"H"_s;
}

void HeadlessReport::saveLayout(const fw::report::TConfigSQR& config,
                                const Choices& choices) const {
    fw::report::TxConfiguracion layout;
    // The same letters applyStoredLayout reads back: a chosen title, even an empty one, is stored
    // as "M" with its text.
    layout.setTitulomanual(choices.title ? u"M"_s : u"A"_s);
    layout.setTitulo(choices.title.value_or(QString()));
    layout.setFechamanual(choices.layout.manualDate ? u"M"_s : u"A"_s);
    layout.setFecha(choices.layout.manualDate.value_or(QString()));
    layout.setOrientacion(choices.layout.landscape ? u"H"_s : u"V"_s);
    layout.CollectColumns(config.Columns());
    const QString& destination = m_request.destination;
    // "writer…" or exactly "calc" saves for the open-source suite, anything else for Word and
    // Excel; "writer" passes (true, false) and "calc" (false, true), and likewise "word" and
    // "excel".
    if (destination.startsWith(u"writer"_s) || destination == u"calc"_s)
        layout.SaveOpenOffice(m_content.layoutKey().reportKey(), m_request.saveLayoutAs,
                              destination.startsWith(u"writer"_s), destination.endsWith(u"calc"_s),
                              QString());
    else
        layout.SaveWordExcel(m_content.layoutKey().reportKey(), m_request.saveLayoutAs,
                             destination.startsWith(u"word"_s), destination.endsWith(u"excel"_s),
                             0);
}

void HeadlessReport::configure(fw::report::TConfigSQR& config, Choices& choices) const {
    fw::report::TConfigColumns& columns = config.Columns();
    // Counting is allowed on any column, the other totals only on numeric ones. The options are
    // taken in the order sum, count, minimum, maximum, so a column named in both --suma and
    // --maximo ends with tsMax.
    const auto total = [&](const QStringList& names, TSumarization kind, const QString& option) {
        for (const QString& name : names) {
            fw::report::TConfigColumn& column = columns[size_t(configuredColumn(config, name))];
            if (kind != TSumarization::tsCount && !column.IsNumeric)
                throw BadRequestError(
                    u"La columna «%1» no es numérica: no admite %2."_s.arg(column.Title, option));
            column.Total = kind;
        }
    };
    total(m_request.sum, TSumarization::tsSum, u"--suma"_s);
    total(m_request.count, TSumarization::tsCount, u"--cuenta"_s);
    total(m_request.minimum, TSumarization::tsMin, u"--minimo"_s);
    total(m_request.maximum, TSumarization::tsMax, u"--maximo"_s);
    // CanGroup here already includes what applyStoredLayout ORed in from the present columns.
    if (!m_request.groupBy.isEmpty()) {
        fw::report::TConfigColumn& column =
            columns[size_t(configuredColumn(config, m_request.groupBy))];
        if (!column.CanGroup)
            throw BadRequestError(
                u"Sólo se puede agrupar por la columna por la que se ordena (--ordenar), "
                "y «%1» no lo es."_s.arg(column.Title));
        column.ForGroup = true;
    }
    // The command line overrides the layout. A date of "*" gives an empty manual date; any other
    // date is taken as written. The landscape option only ever switches landscape on, so a stored
    // landscape layout stays landscape.
    if (m_request.title)
        choices.title = m_request.title;
    if (m_request.date)
        choices.layout.manualDate = *m_request.date == u"*"_s ? QString() : *m_request.date;
    if (m_request.landscape)
        choices.layout.landscape = true;
    // Without a chosen title the configuration keeps the title it already has.
    if (choices.title)
        config.SetReportTitle(*choices.title);
}

bool HeadlessReport::write(fw::report::TConfigSQR& config, const Choices& choices) {
    bool written = true;
    // An empty path means that output was not asked for. An interruption propagates so run returns
    // Interrupted; any other fw::Error is shown and recorded, and the following outputs are still
    // attempted.
    const auto attempt = [&written](const QString& path, const std::function<void()>& action) {
        if (path.isEmpty())
            return;
        // Between the outputs: after a signal nothing more is made.
        fw::util::Termination::Check();
        try {
            action();
        } catch (const fw::InterruptedError&) {
            throw;
        } catch (const fw::Error& error) {
            // Checked again before showing the failure, so a signal that arrived during the action
            // ends the run instead of being reported as a write failure.
            fw::util::Termination::Check();
            // Every output's failure names its file, the office's own messages too.
            const QString message = error.message();
            fw::forms::ShowError(
                message.contains(path)
                    ? message
                    : u"No se ha podido escribir el fichero \"%1\".\r\r"_s.arg(path) + message);
            written = false;
        }
    };
    // The report is run once and its pages serve the PDF, HTML, RTF and XLSX outputs. A failure of
    // Run itself is outside attempt and reaches run's handlers.
    if (m_request.hasPageOutput()) {
        const std::unique_ptr<fw::report::PreparedReport> pages = config.Run();
        attempt(m_request.pdfPath,
                [&] { fw::report::PdfReportWriter::write(*pages, m_request.pdfPath); });
        attempt(m_request.htmlPath, [&] {
            fw::util::WholeFileWriter::write(m_request.htmlPath,
                                             fw::report::HtmlReportWriter::write(pages->table()));
        });
        attempt(m_request.rtfPath, [&] {
            fw::util::WholeFileWriter::write(m_request.rtfPath,
                                             fw::report::RtfReportWriter::write(*pages));
        });
        attempt(m_request.xlsxPath,
                [&] { fw::report::XlsxReportWriter::write(pages->table(), m_request.xlsxPath); });
    }
    // Each office output gets its own ReportExport built from the configuration and the chosen
    // layout options.
    const auto exportTo = [&](const QString& path) {
        fw::office::ReportExport exports(config, choices.layout);
        exports.setTargetFile(path);
        return exports;
    };
    // The Word export comes before the guard exists; the guard covers the Writer and Calc exports
    // and fires on any exit from here, thrown errors included.
    attempt(m_request.docxPath,
            [&] { exportTo(m_request.docxPath).ExportWord(wordTableFormat()); });
    // An office the run started for its documents goes with it, however the run ends; one that
    // was already running stays.
    const auto endOffice =
        qScopeGuard([] { fw::office::LibreOfficeConnection::EndStartedOffice(); });
    attempt(m_request.odtPath,
            [&] { exportTo(m_request.odtPath).ExportWriter(m_request.tableFormat); });
    attempt(m_request.odsPath, [&] { exportTo(m_request.odsPath).ExportCalc(); });
    // False when any attempt failed, although all of them were tried.
    return written;
}

// The result indexes TableFormatNames; with several case-insensitive matches the first one is
// taken.
int HeadlessReport::wordTableFormat() const {
    const QStringList names = fw::report::OfficeApplications::TableFormatNames();
    if (m_request.tableFormat.isEmpty())
        return int(names.indexOf(u"Cuadrícula 1"_s));
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(m_request.tableFormat, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw BadRequestError(
        u"No hay ningún formato de tabla de Word llamado «%1»."_s.arg(m_request.tableFormat));
}

HeadlessReport::Status HeadlessReport::run() {
    using Shape = ReportRequest::Shape;
    try {
        // Ordering is one TitleClick on the matched column, as a click on its heading, after
        // checking that the content allows ordering by it.
        if (!m_request.orderBy.isEmpty()) {
            const int column = gridColumn(m_request.orderBy);
            if (column < 0 || !m_content.canOrderBy(column))
                throw BadRequestError(
                    u"No se puede ordenar la declaración por «%1»."_s.arg(m_request.orderBy));
            m_content.TitleClick(column);
        }
        // The Grid shape keeps the window's columns; the other shapes save the grid columns and
        // then reshape them.
        if (m_request.shape != Shape::Grid) {
            ReportColumnShaper shaper(m_content);
            shaper.SaveGridColumns();
            if (m_request.shape == Shape::Complete)
                shaper.ShapeCompleteReport();
            else
                shaper.ShapeShortReport();
        }

        // The caption is asked from the session through the lambda when the source needs it.
        fw::report::GridReportSource source(m_content, [this] { return m_session.caption(); });
        fw::report::TConfigSQR config(source);
        // The default columns must exist before the stored layout so that MergeColumns has present
        // columns to fit the stored ones to.
        config.DefaultColumns();
        Choices choices;
        if (!m_request.layout.isEmpty())
            applyStoredLayout(config, choices);
        configure(config, choices);
        // Saving comes after configure, so the stored layout also holds the command line's totals,
        // group, title, date and orientation.
        if (!m_request.saveLayoutAs.isEmpty())
            saveLayout(config, choices);
        // With only a layout to save, the report is never run.
        if (!m_request.hasOutput())
            return Written;
        // Called only to validate, so an unknown table format is a bad request before any output
        // has been written.
        if (!m_request.docxPath.isEmpty())
            wordTableFormat();
        config.BuildFromLayout(choices.layout);
        return write(config, choices) ? Written : OutputFailed;
    } catch (const BadRequestError& error) {
        fw::forms::ShowError(error.message());
        return BadRequest;
    } catch (const fw::InterruptedError&) {
        return Interrupted;
    } catch (const fw::Error& error) {
        fw::forms::ShowError(error.message());
        return OutputFailed;
    }
}

}  // namespace quorvial
