#pragma once

#include <QString>

#include "framework/report/OfficeApplications.h"
#include "framework/report/TConfigSQR.h"

namespace fw::office {

// The report controller's four office exports: the configured report's rows, without pages,
// handed to Word, Excel, Writer or Calc. Word and Writer also get the subtotal and total
// lines; Excel and Calc the rows alone. The export object lives for one run and goes with it,
// also on error; a cancelled table format ends the run quietly.
class ReportExport {
public:
    // The Word and Excel documents open in the applications `office` has, unless a target file
    // is set.
    ReportExport(fw::report::TConfigSQR& controller, fw::report::TConfigSQR::LayoutOptions options,
                 fw::report::OfficeApplications office);
    // For the file setTargetFile names alone: no Word or Excel shows the documents, so one
    // without a target file is refused as not installed.
    ReportExport(fw::report::TConfigSQR& controller, fw::report::TConfigSQR::LayoutOptions options);

    // A headless run keeps the document in this file instead of showing it.
    void setTargetFile(const QString& path) { m_targetFile = path; }

    // Word table format by its number; -1 asks the user.
    void ExportWord(int tableFormat);
    void ExportExcel();
    // Writer table format by its name; empty asks the user.
    void ExportWriter(const QString& tableFormatName);
    void ExportCalc();

    // The alignment code the exporters take: 0 left, 1 right, 2 centre.
    static int AlignmentCode(fw::report::LabelAlignment alignment);

private:
    void writerExport(const QString& tableFormatName);
    void calcExport();

    fw::report::TConfigSQR& m_controller;
    fw::report::TConfigSQR::LayoutOptions m_options;
    fw::report::OfficeApplications m_office;
    QString m_targetFile;
};

}  // namespace fw::office
