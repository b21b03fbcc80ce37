#include "framework/export/ReportExport.h"

#include "framework/export/DesktopDocument.h"
#include "framework/export/ExportFolder.h"
#include "framework/export/TOleExcel.h"
#include "framework/export/TOleWord.h"
#include "framework/export/libreoffice/LibreOfficeConnection.h"
#include "framework/export/libreoffice/OfficeWait.h"
#include "framework/export/libreoffice/TOleOOCalc.h"
#include "framework/export/libreoffice/TOleOOWriter.h"
#include "framework/forms/feedback/SplashHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/Termination.h"

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using fw::report::ReportLine;
using fw::report::TSpeedQuickReport;

namespace fw::office {

namespace {

// The splash of an export closes when the run ends, however it ends.
struct ExportSplash {
    explicit ExportSplash(const QString& text) { fw::forms::ShowSplash(text); }
    ~ExportSplash() { fw::forms::ShowSplash(QString()); }
};

bool hasGroupColumn(const TSpeedQuickReport& report) {
    for (int i = 0; i < report.columnCount(); ++i) {
        if (report.column(i).Totals.Grouped)
            return true;
    }
    return false;
}

QString heading(const TSpeedQuickReport& report, int column) {
    return report.column(column).Header.printedCaption();
}

// Hands the finished document to the user: stored in the caller's file; shown in the office; or,
// when the office here cannot show windows, stored in the export folder and opened with the
// desktop's application for its type, which says where the file is when none opens it.
template <typename Document>
void handOver(Document& document, const QString& targetFile, const QString& title,
              const QString& extension) {
    if (!targetFile.isEmpty()) {
        document.StoreTo(targetFile);
    } else if (LibreOfficeConnection::ShowsWindows()) {
        document.ShowDocument(true);
    } else {
        const QString path = ExportFolder::NewDocumentPath(title, extension);
        document.StoreTo(path);
        DesktopDocument::Open(path);
    }
}

// Runs an export through LibreOffice. A bridge that ended on its own (the office stopped
// answering) leaves only the bridge's English text behind: the Spanish reason takes its place,
// and a termination signal ends the export without a message.
void throughOffice(const std::function<void()>& run) {
    try {
        run();
    } catch (const fw::AbortError&) {
        throw;
    } catch (const fw::Error& error) {
        fw::util::Termination::Check();
        const QString failure = LibreOfficeConnection::Failure();
        if (failure.isEmpty() || error.message().contains(failure))
            throw;
        throw fw::Error(error.message() + u"\r\r"_s + failure);
    }
}

}  // namespace

ReportExport::ReportExport(fw::report::TConfigSQR& controller,
                           fw::report::TConfigSQR::LayoutOptions options,
                           fw::report::OfficeApplications office)
    : m_controller(controller), m_options(std::move(options)), m_office(std::move(office)) {}

ReportExport::ReportExport(fw::report::TConfigSQR& controller,
                           fw::report::TConfigSQR::LayoutOptions options)
    : ReportExport(controller, std::move(options), fw::report::OfficeApplications::Known({})) {}

int ReportExport::AlignmentCode(fw::report::LabelAlignment alignment) {
    switch (alignment) {
        case fw::report::LabelAlignment::Right:
            return 1;
        case fw::report::LabelAlignment::Center:
            return 2;
        case fw::report::LabelAlignment::Left:
            break;
    }
    return 0;
}

void ReportExport::ExportWord(int tableFormat) {
    m_controller.BuildFromLayout(m_options);
    TSpeedQuickReport& report = m_controller.report();
    TOleWord word(m_office);
    word.setDocumentTitle(m_controller.reportTitle());
    if (!m_targetFile.isEmpty())
        word.setTargetFile(m_targetFile);
    for (int i = 0; i < report.columnCount(); ++i) {
        word.AddCell(heading(report, i));
        word.SetColumnAlignment(i, AlignmentCode(report.column(i).Header.Alignment));
    }
    word.EndRow();
    const bool staged = hasGroupColumn(report);
    m_controller.RunExport([&word, staged](const ReportLine& line) {
        if (line.kind != ReportLine::Kind::Detail) {
            for (int i = 0; i < line.cells.size(); ++i)
                word.SetSummaryCell(i, line.cells[i]);
            word.WriteSummaryRow();
            return;
        }
        // A grouped report hands its rows over by position.
        if (staged) {
            for (int i = 0; i < line.cells.size(); ++i)
                word.StageCell(line.cells[i], i);
            word.WriteStagedRow();
        } else {
            for (const QString& cell : line.cells)
                word.AddCell(cell);
        }
        word.EndRow();
    });
    if (tableFormat >= 0)
        word.Produce(tableFormat);
    else
        word.ProduceAskingFormat();
}

void ReportExport::ExportExcel() {
    m_controller.BuildFromLayout(m_options);
    TSpeedQuickReport& report = m_controller.report();
    TOleExcel excel(m_office);
    excel.setDocumentTitle(m_controller.reportTitle());
    if (!m_targetFile.isEmpty())
        excel.setTargetFile(m_targetFile);
    for (int i = 0; i < report.columnCount(); ++i)
        excel.AddCell(heading(report, i), false);
    excel.EndRow();
    m_controller.RunExport([&excel, &report](const ReportLine& line) {
        if (line.kind != ReportLine::Kind::Detail)
            return;
        for (int i = 0; i < line.cells.size(); ++i)
            excel.AddCell(line.cells[i], report.column(i).Numeric);
        excel.EndRow();
    });
    excel.Produce();
}

void ReportExport::ExportWriter(const QString& tableFormatName) {
    throughOffice([&] { writerExport(tableFormatName); });
}

void ReportExport::writerExport(const QString& tableFormatName) {
    std::optional<ExportSplash> splash(std::in_place, u"Exportando a OpenOffice Writer"_s);
    TOleOOWriter writer(false);
    if (tableFormatName.isEmpty()) {
        if (!writer.AskTableFormat())
            return;
    } else {
        writer.setTableAutoFormatName(tableFormatName);
    }
    m_controller.BuildFromLayout(m_options);
    TSpeedQuickReport& report = m_controller.report();
    writer.SetColumnCount(report.columnCount());
    writer.EndRow();
    for (int i = 0; i < report.columnCount(); ++i) {
        writer.SetColumnAlignment(i, AlignmentCode(report.column(i).Header.Alignment));
        writer.AddCell(heading(report, i));
    }
    writer.EndRow();
    m_controller.RunExport([&writer](const ReportLine& line) {
        if (line.kind == ReportLine::Kind::Detail) {
            for (const QString& cell : line.cells)
                writer.AddCell(cell);
        } else {
            // The lines come in print order, so a summary line follows the rows it sums.
            for (int i = 0; i < line.cells.size(); ++i)
                writer.SetSummaryCell(i, line.cells[i]);
            writer.WriteSummaryRow(false);
        }
        writer.EndRow();
    });
    {
        // The rows were collected without the office; from here on it is waited for.
        const OfficeWait wait;
        writer.Produce();
    }
    splash.reset();
    handOver(writer, m_targetFile, m_controller.reportTitle(), u"odt"_s);
}

void ReportExport::ExportCalc() {
    throughOffice([&] { calcExport(); });
}

void ReportExport::calcExport() {
    std::optional<ExportSplash> splash(std::in_place, u"Exportando a OpenOffice Calc"_s);
    TOleOOCalc calc(false);
    // Every row goes to the office as it comes, so the whole run waits for it.
    const OfficeWait wait;
    m_controller.BuildFromLayout(m_options);
    TSpeedQuickReport& report = m_controller.report();
    calc.SelectSheet(1);
    for (int i = 0; i < report.columnCount(); ++i)
        calc.SetCell(0, i, heading(report, i));
    m_controller.RunExport([&calc, &report](const ReportLine& line) {
        if (line.kind != ReportLine::Kind::Detail)
            return;
        for (int i = 0; i < line.cells.size(); ++i)
            calc.AddCell(line.cells[i], i < report.columnCount() && report.column(i).Numeric);
        calc.EndRow();
    });
    splash.reset();
    handOver(calc, m_targetFile, m_controller.reportTitle(), u"ods"_s);
}

}  // namespace fw::office
