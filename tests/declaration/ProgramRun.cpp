#include "tests/declaration/ProgramRun.h"

#include <QFile>
#include <QProcess>

namespace test {

ProgramRun RunProgram(const QStringList& arguments, const QString& program) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // Report runs over a few hundred products take seconds under the sanitizers.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace test
