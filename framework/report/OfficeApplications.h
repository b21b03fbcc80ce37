#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QObject;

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

// What the office answered when asked for its Writer table formats: the names, or why there
// are none.
struct WriterFormats {
    QStringList names;
    QString failure;
};

class OfficeApplications {
public:
    // Tells what is installed without waiting for any application to answer.
    using Detector = std::function<InstalledOffice()>;
    // Asks the office; may take as long as the office takes to start, and raises fw::Error with
    // the reason when it does not answer.
    using FormatLister = std::function<QStringList()>;

    // Asks the detector once per process, unless setInstalled has given the answer.
    static InstalledOffice installed();
    // Tests set what is installed; std::nullopt asks the detector again.
    static void setInstalled(const std::optional<InstalledOffice>& installed);
    static void setDetector(Detector detector);
    static void setWriterFormatLister(FormatLister lister);

    // The 40 Word table formats, in the order of Word's table-format numbers.
    static QStringList TableFormatNames();
    // The Writer table formats the installed OpenOffice offers; none without it. The office is
    // asked on a worker thread, so that a window never waits for it: `done` runs on the
    // receiver's thread once the answer is there, and not at all when the receiver is gone by
    // then. A list once read is kept for the process; after a failure the next call asks again.
    static void WriterTableFormatNames(QObject* receiver,
                                       std::function<void(const WriterFormats&)> done);
};

}  // namespace fw::report
