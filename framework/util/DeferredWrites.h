#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace fw::util {

// While one lives, WholeFileWriter::write keeps each file's content instead of opening the file,
// so that a run can compose its outputs while it holds what it works on and open them once it
// has let go (an output that blocks, a pipe nobody reads yet, then holds nothing). One at a
// time, on the main thread.
class DeferredWrites {
public:
    DeferredWrites();
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;

    // The file's content is kept for later; false when no instance lives.
    static bool Keep(const QString& path, const QByteArray& content);

    // Ends the keeping and writes every kept file in order, the others still when one fails.
    // Answers the messages of the failures; a termination signal ends it with
    // fw::InterruptedError before the next file is opened.
    QStringList WriteAll();

private:
    QList<std::pair<QString, QByteArray>> m_files;
};

}  // namespace fw::util
