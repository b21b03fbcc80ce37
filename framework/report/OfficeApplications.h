#pragma once

#include <QStringList>

namespace fw::report {

// Which office applications reports can be exported to on this machine: Microsoft Word and
// Excel, and the OpenOffice family. The office export fills this in; until then none counts as
// installed, so the export buttons and destinations stay hidden.
struct InstalledOffice {
    bool word = false;
    bool excel = false;
    bool openOffice = false;

    bool any() const { return word || excel || openOffice; }
};

class OfficeApplications {
public:
    static InstalledOffice installed();
    // Tests and the office export set what is installed.
    static void setInstalled(const InstalledOffice& installed);

    // The 40 Word table formats, in the order of Word's table-format numbers.
    static QStringList TableFormatNames();
    // The Writer table formats the installed OpenOffice offers; none without it.
    static QStringList WriterTableFormatNames();
};

}  // namespace fw::report
