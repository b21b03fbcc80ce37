#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace fw::report {

// Which office applications reports can be exported to on this machine: Microsoft Word and
// Excel, and the OpenOffice family. The office export library tells how to find out; until it
// does, none counts as installed and the export buttons and destinations stay hidden.
struct InstalledOffice {
    bool word = false;
    bool excel = false;
    bool openOffice = false;

    bool any() const { return word || excel || openOffice; }
};

class OfficeApplications {
public:
    using Detector = std::function<InstalledOffice()>;
    using FormatLister = std::function<QStringList()>;

    // Asks the detector once per process, unless setInstalled has given the answer.
    static InstalledOffice installed();
    // Tests set what is installed; std::nullopt asks the detector again.
    static void setInstalled(const std::optional<InstalledOffice>& installed);
    static void setDetector(Detector detector);
    static void setWriterFormatLister(FormatLister lister);

    // The 40 Word table formats, in the order of Word's table-format numbers.
    static QStringList TableFormatNames();
    // The Writer table formats the installed OpenOffice offers; none without it.
    static QStringList WriterTableFormatNames();
};

}  // namespace fw::report
