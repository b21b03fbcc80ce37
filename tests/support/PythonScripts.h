#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

namespace test {

// A python3 that can import `module`: the Debian packages serve the system's python3, which
// another python3 on the PATH may hide. Empty when there is none.
QString PythonWith(const QString& module);
// Runs a python script on `arguments` and answers its standard output as JSON; a failure of
// the script fails the test.
QJsonDocument RunPython(const QString& python, const QByteArray& script,
                        const QStringList& arguments);

}  // namespace test
