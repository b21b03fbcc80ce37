#pragma once

#include <QString>

#include "framework/report/OfficeApplications.h"

namespace fw::office {

// Which office applications this desktop offers the report exports. "OpenOffice" is
// LibreOffice, when its program is there; "Word" and "Excel" are whatever application
// the desktop opens .docx and .xlsx files with, unless that is LibreOffice too, which already
// counts as OpenOffice. On a desktop with LibreOffice alone the exports thus go to Writer and
// Calc.
class OfficeDetection {
public:
    // What the desktop answered.
    struct Answers {
        bool libreOffice = false;
        // The desktop entries registered for the two document types; empty for none.
        QString wordApplication;
        QString excelApplication;
    };

    static fw::report::InstalledOffice Installed(const Answers& answers);
    static bool IsLibreOffice(const QString& desktopEntry);
    // The desktop entry the desktop opens a document type with, as xdg-mime tells; empty when
    // none is registered or there is no desktop database.
    static QString DefaultApplication(const QString& mimeType);

    // The applications of this desktop: found out the first time a window needs to know, with
    // the Writer table formats read from LibreOffice (away from the window's thread).
    static fw::report::OfficeApplications Desktop();
};

}  // namespace fw::office
