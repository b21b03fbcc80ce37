/*
 * Bodies of the declaration-session test helpers. They build a session whose list-file dialog
 * answers a fixed set of files, write list files through the pharmacy fixture, read one column of
 * the session's rows in order, and close every database after each test.
 */
#include "tests/declaration/AnsweredSession.h"

#include "framework/db/Connections.h"
#include "tests/support/TestEnvironment.h"

using namespace Qt::StringLiterals;

namespace test {

void AnsweredSession::TearDown() {
    fw::db::CloseAllDatabases();
}

std::unique_ptr<quorvial::DeclarationSession> AnsweredSession::makeSession(const QStringList& files,
                                                                           qint64 handle) {
    // The handle goes straight to the session; the header gives it a default of 4242.
    auto session = std::make_unique<quorvial::DeclarationSession>(handle);
    session->setProgramFolder(TestEnvironment::instance().makeFolder(u"program"_s));
    // The file list is captured by value, so the chooser still answers after makeSession returns.
    session->setListFileChooser([files] { return files; });
    return session;
}

QString AnsweredSession::list(const QString& name, const QStringList& lines) {
    return pharmacy.writeListFile(name, lines);
}

QStringList AnsweredSession::rows(quorvial::DeclarationSession& session, const char* field) {
    QStringList values;
    auto& data = session.query().dataset();
    for (qsizetype row = 0; row < data.recordCount(); ++row)
        values << data.valueAt(row, data.fieldIndex(QString::fromLatin1(field))).toString();
    return values;
}

}  // namespace test
