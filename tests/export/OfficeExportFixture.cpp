/*
 * Gives each test a home and config folder inside a temporary directory by rewriting HOME and
 * XDG_CONFIG_HOME, and puts back the saved values in TearDown. It resets the splash at both ends.
 * It can route file URLs to `opened`, and office() hands exports the installed flags set by
 * setInstalled, without any detection.
 */
#include "tests/export/OfficeExportFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "framework/forms/feedback/SplashHelpers.h"

using namespace Qt::StringLiterals;

namespace test {

void OfficeExportFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The previous values are saved before being overwritten, so TearDown can restore them.
    m_home = qgetenv("HOME");
    m_configHome = qgetenv("XDG_CONFIG_HOME");
    // mkpath creates home and home/.config in one call.
    QDir(m_dir.path()).mkpath(u"home/.config"_s);
    qputenv("HOME", path(u"home"_s).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", path(u"home/.config"_s).toLocal8Bit());
    fw::forms::ShowSplash(QString());
}

void OfficeExportFixture::TearDown() {
    fw::forms::ShowSplash(QString());
    // The handler is removed only if this fixture set it.
    if (m_catching)
        QDesktopServices::unsetUrlHandler(u"file"_s);
    qputenv("HOME", m_home);
    // qgetenv returns the same empty value for an unset and an empty variable; either way the
    // variable ends up unset.
    if (m_configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_configHome);
}

QString OfficeExportFixture::exportFolder() const {
    return path(u"home/Documents/Quorvial"_s);
}

QStringList OfficeExportFixture::exportedFiles() const {
    // Hidden files count too, and sorting by name keeps comparisons with a fixed list stable.
    return QDir(exportFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void OfficeExportFixture::catchOpenedDocuments() {
    // Each file URL that QDesktopServices is asked to open is passed to opened's "open" slot
    // instead.
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    m_catching = true;
}

void OfficeExportFixture::setInstalled(bool word, bool excel) {
    m_installed.word = word;
    m_installed.excel = excel;
}

fw::report::OfficeApplications OfficeExportFixture::office() const {
    return fw::report::OfficeApplications::Known(m_installed);
}

}  // namespace test
