#pragma once

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace test {

// How a run of the built program ended: its exit code (-1 when it did not end in time) and
// what it wrote to standard error.
struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// Runs the program (the built quorvial unless another is named) and waits for it to end.
ProgramRun RunProgram(const QStringList& arguments,
                      const QString& program = QString::fromUtf8(QUORVIAL_BINARY));

// The file's text as UTF-8; empty when it cannot be read.
QString ReadText(const QString& path);

}  // namespace test
