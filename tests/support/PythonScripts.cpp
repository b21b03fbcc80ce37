/*
 * Locates a python3 that can import a given module and runs inline scripts with it, reading their
 * standard output as JSON. Each interpreter tried and each module found is recorded as a need of
 * the test.
 */
#include "tests/support/PythonScripts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "tests/support/TestNeeds.h"

using namespace Qt::StringLiterals;

namespace test {

QString PythonWith(const QString& module) {
    // The PATH's python3 is tried first, then /usr/bin's. Both may be the same file or empty, and
    // each is recorded even when empty.
    for (const QString& python : {QStandardPaths::findExecutable(u"python3"_s),
                                  QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s})}) {
        RecordNeed(u"program"_s, python);
        if (python.isEmpty())
            continue;
        QProcess probe;
        probe.start(python, {u"-c"_s, u"import "_s + module});
        // A probe that crashes, exits non-zero or runs past 30 seconds counts as not importing the
        // module.
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0) {
            RecordNeed(u"python"_s, module);
            return python;
        }
    }
    return {};
}

QJsonDocument RunPython(const QString& python, const QByteArray& script,
                        const QStringList& arguments) {
    QProcess process;
    process.start(python, QStringList{u"-c"_s, QString::fromUtf8(script)} + arguments);
    // A run past two minutes or a non-zero exit fails the test with the script's standard error
    // and answers a null document.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    // Output that is not JSON also gives a null document.
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

}  // namespace test
