#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace fw::report {

// Which office applications reports can be exported to on this machine: Microsoft Word and
// Excel, and the OpenOffice family.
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

// The office applications of this machine as the report windows and exports see them: what is
// installed and, from an installed OpenOffice, its Writer table formats. Whoever makes a window
// that offers the exports hands it one of these; the office export library makes the one that
// asks the desktop. Copies share what they found out, so the program asks once.
class OfficeApplications {
public:
    // Tells what is installed without waiting for any application to answer.
    using Detector = std::function<InstalledOffice()>;
    // Asks the office; may take as long as the office takes to start, and raises fw::Error with
    // the reason when it does not answer.
    using FormatLister = std::function<QStringList()>;

    // `detect` is asked the first time anybody needs to know; `listWriterFormats`, when an
    // OpenOffice is installed, for its table formats (an empty lister: it offers none).
    OfficeApplications(Detector detect, FormatLister listWriterFormats);
    // Applications known beforehand, with nothing to find out.
    static OfficeApplications Known(const InstalledOffice& installed,
                                    FormatLister listWriterFormats = {});

    // Asks the detector once for this object and its copies.
    InstalledOffice installed() const;

    // The 40 Word table formats, in the order of Word's table-format numbers.
    static QStringList TableFormatNames();
    // The Writer table formats the installed OpenOffice offers; none without it. The office is
    // asked on a worker thread, so that a window never waits for it: `done` runs on the
    // receiver's thread once the answer is there, and not at all when the receiver is gone by
    // then. A list once read is kept; after a failure the next call asks again.
    void WriterTableFormatNames(QObject* receiver,
                                std::function<void(const WriterFormats&)> done) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace fw::report
