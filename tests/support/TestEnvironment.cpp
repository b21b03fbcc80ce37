/*
 * Builds one process-wide temporary root with user and machine folders, points KORVELLA_USER_DIR
 * and KORVELLA_MACHINE_DIR at them, and points FONTCONFIG_FILE at a pinned font configuration when
 * one was written. The folders last as long as the static instance.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>

#include "tests/support/PinnedFonts.h"

using namespace Qt::StringLiterals;

namespace test {

// A function-local static is built on its first call only, so the environment variables are set
// once, when a test first asks for it.
TestEnvironment& TestEnvironment::instance() {
    static TestEnvironment environment;
    return environment;
}

TestEnvironment::TestEnvironment() {
    QDir(m_root.path()).mkpath(u"user"_s);
    QDir(m_root.path()).mkpath(u"machine"_s);
    qputenv("KORVELLA_USER_DIR", userDir().toLocal8Bit());
    qputenv("KORVELLA_MACHINE_DIR", machineDir().toLocal8Bit());
    // The report's font and one with every other character, whatever the machine has.
    const QString fonts =
        PinnedFontConfig({u"Liberation Sans"_s, u"DejaVu Sans"_s}, makeFolder(u"fontconfig"_s));
    // When PinnedFontConfig answers empty, FONTCONFIG_FILE is left as the process found it.
    if (!fonts.isEmpty())
        qputenv("FONTCONFIG_FILE", fonts.toLocal8Bit());
}

QString TestEnvironment::userDir() const {
    return m_root.filePath(u"user"_s);
}

QString TestEnvironment::machineDir() const {
    return m_root.filePath(u"machine"_s);
}

QString TestEnvironment::makeFolder(const QString& name) const {
    QDir(m_root.path()).mkpath(name);
    return m_root.filePath(name);
}

}  // namespace test
