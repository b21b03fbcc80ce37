#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>

#include "framework/db/WorkObjectRegistry.h"
#include "framework/util/SystemHelpers.h"

using namespace Qt::StringLiterals;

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
    process->start(u"sleep"_s, {u"600"_s});
    process->waitForStarted();
    return process;
}

}  // namespace

TEST(WorkObjectRegistry, OnlyRecordsOfEndedProcessesOfThisHostAreOrphans) {
    WorkObjectRegistry registry(u"|/datos/farmacia.db"_s);
    const QString host = fw::util::LocalComputerName();
    const auto child = startSleeper();
    const qint64 childId = child->processId();
    ASSERT_GT(childId, 0);
    const qint64 self = QCoreApplication::applicationPid();

    registry.add(WorkObjectRegistry::ofThisProcess(u"Quorvial_Tmp1"_s, u"vQuorvial1"_s));
    registry.add(Record{u"Quorvial_Tmp2"_s, u"vQuorvial2"_s, host, childId,
                        WorkObjectRegistry::processStart(childId)});
    // The same id as a running process, but another start: the id was given again.
    registry.add(Record{u"Quorvial_Tmp3"_s, u"vQuorvial3"_s, host, self, u"otro-arranque:1"_s});
    // Another workstation sharing the settings store, whose processes this one cannot see.
    registry.add(
        Record{u"Quorvial_Tmp4"_s, u"vQuorvial4"_s, u"OTRO-PUESTO"_s, childId + 100000, u"x:1"_s});
    // Another database's, and one that names no work objects.
    WorkObjectRegistry(u"|/datos/otra.db"_s)
        .add(Record{u"Quorvial_Tmp5"_s, u"vQuorvial5"_s, host, 0, {}});
    registry.add(Record{u"Quorvial_Tmp6"_s, u"Articu; drop table x"_s, host, 0, {}});

    EXPECT_EQ(tables(registry.records()), (QStringList{u"Quorvial_Tmp1"_s, u"Quorvial_Tmp2"_s,
                                                       u"Quorvial_Tmp3"_s, u"Quorvial_Tmp4"_s}));
    EXPECT_EQ(tables(registry.orphaned()), QStringList{u"Quorvial_Tmp3"_s});

    child->kill();
    child->waitForFinished();
    EXPECT_EQ(tables(registry.orphaned()), (QStringList{u"Quorvial_Tmp2"_s, u"Quorvial_Tmp3"_s}));

    registry.remove(u"Quorvial_Tmp2"_s);
    registry.remove(u"Quorvial_Tmp3"_s);
    EXPECT_TRUE(registry.orphaned().isEmpty());
    EXPECT_EQ(tables(registry.records()), (QStringList{u"Quorvial_Tmp1"_s, u"Quorvial_Tmp4"_s}));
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
