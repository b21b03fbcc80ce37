/*
 * Decides whether a missing test dependency skips or fails, and appends each program found to the
 * needs file.
 */
#include "tests/support/TestNeeds.h"

#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace test {

bool MissingFails() {
    // Only CI equal to true in any letter case, such as TRUE, makes a missing need fail; unset or
    // 1 does not.
    return qEnvironmentVariable("CI").compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

void RecordNeed(const QString& kind, const QString& what) {
    const QString path = qEnvironmentVariable("QUORVIAL_TEST_NEEDS");
    if (path.isEmpty() || what.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((kind + u' ' + what + u'\n').toUtf8());
}

QString FindProgram(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {u"/usr/bin"_s});
    // RecordNeed ignores an empty path, so a missing program leaves no line.
    RecordNeed(u"program"_s, path);
    return path;
}

}  // namespace test
