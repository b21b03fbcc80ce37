#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "framework/report/OfficeApplications.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PythonScripts.h"
#include "tests/support/ScopedResponder.h"

namespace test {

// Each test gets a home folder of its own (the export folder lies in its documents folder), a
// responder in the user's place, no office application installed and the splash closed.
class OfficeExportFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString exportFolder() const;
    QStringList exportedFiles() const;
    // Opening goes to `opened` instead of the desktop.
    void catchOpenedDocuments();
    // What office() has; none until told.
    void setInstalled(bool word, bool excel);
    // The applications the exports of the test open their documents in.
    fw::report::OfficeApplications office() const;

    QTemporaryDir m_dir;
    ScopedResponder<> m_responder;
    OpenedDocuments opened;

private:
    QByteArray m_home;
    QByteArray m_configHome;
    bool m_catching = false;
    fw::report::InstalledOffice m_installed;
};

}  // namespace test
