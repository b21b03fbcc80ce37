#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>

#include "framework/db/WorkObjectRegistry.h"
#include "framework/util/SystemHelpers.h"

using fw::db::WorkObjectRegistry;
using Record = WorkObjectRegistry::Record;

namespace {

QStringList tables(const QList<Record>& records) {
    QStringList names;
    for (const Record& record : records)
        names << record.table;
    names.sort();
    return names;
}

// A process that runs until it is killed.
std::unique_ptr<QProcess> startSleeper() {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    process->waitForStarted();
    return process;
}

}  // namespace

TEST(WorkObjectRegistry, OnlyRecordsOfEndedProcessesOfThisHostAreOrphans) {
    WorkObjectRegistry registry(QStringLiteral("|/datos/farmacia.db"));
    const QString host = fw::util::LocalComputerName();
    const auto child = startSleeper();
    const qint64 childId = child->processId();
    ASSERT_GT(childId, 0);
    const qint64 self = QCoreApplication::applicationPid();

    registry.add(WorkObjectRegistry::ofThisProcess(QStringLiteral("Quorvial_Tmp1"),
                                                   QStringLiteral("vQuorvial1")));
    registry.add(Record{QStringLiteral("Quorvial_Tmp2"), QStringLiteral("vQuorvial2"), host,
                        childId, WorkObjectRegistry::processStart(childId)});
    // The same id as a running process, but another start: the id was given again.
    registry.add(Record{QStringLiteral("Quorvial_Tmp3"), QStringLiteral("vQuorvial3"), host, self,
                        QStringLiteral("otro-arranque:1")});
    // Another workstation sharing the settings store, whose processes this one cannot see.
    registry.add(Record{QStringLiteral("Quorvial_Tmp4"), QStringLiteral("vQuorvial4"),
                        QStringLiteral("OTRO-PUESTO"), childId + 100000, QStringLiteral("x:1")});
    // Another database's, and one that names no work objects.
    WorkObjectRegistry(QStringLiteral("|/datos/otra.db"))
        .add(Record{QStringLiteral("Quorvial_Tmp5"), QStringLiteral("vQuorvial5"), host, 0, {}});
    registry.add(Record{
        QStringLiteral("Quorvial_Tmp6"), QStringLiteral("Articu; drop table x"), host, 0, {}});

    EXPECT_EQ(tables(registry.records()),
              (QStringList{QStringLiteral("Quorvial_Tmp1"), QStringLiteral("Quorvial_Tmp2"),
                           QStringLiteral("Quorvial_Tmp3"), QStringLiteral("Quorvial_Tmp4")}));
    EXPECT_EQ(tables(registry.orphaned()), QStringList{QStringLiteral("Quorvial_Tmp3")});

    child->kill();
    child->waitForFinished();
    EXPECT_EQ(tables(registry.orphaned()),
              (QStringList{QStringLiteral("Quorvial_Tmp2"), QStringLiteral("Quorvial_Tmp3")}));

    registry.remove(QStringLiteral("Quorvial_Tmp2"));
    registry.remove(QStringLiteral("Quorvial_Tmp3"));
    EXPECT_TRUE(registry.orphaned().isEmpty());
    EXPECT_EQ(tables(registry.records()),
              (QStringList{QStringLiteral("Quorvial_Tmp1"), QStringLiteral("Quorvial_Tmp4")}));
}

TEST(WorkObjectRegistry, AProcessStartNamesTheBootAndStaysTheSameWhileItRuns) {
    const auto child = startSleeper();
    const qint64 id = child->processId();
    const QString start = WorkObjectRegistry::processStart(id);
    EXPECT_FALSE(start.isEmpty());
    EXPECT_EQ(WorkObjectRegistry::processStart(id), start);
    // The first process started long before; this test process may share the child's clock
    // tick, so it cannot serve.
    EXPECT_NE(WorkObjectRegistry::processStart(1), start);
    child->kill();
    child->waitForFinished();
    EXPECT_TRUE(WorkObjectRegistry::processStart(id).isEmpty());
}
