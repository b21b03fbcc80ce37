/*
 * Tracks whether the program is waiting on the office and when the office last showed life, and
 * decides when such a wait must be given up. A live OfficeWait raises a shared counter. Bridge
 * threads call Activity on traffic and MustEnd while they poll, and MustEnd also counts growth in
 * the office's processor time as life. The first reason a wait ended is kept under a lock until
 * ClearFailure.
 */
#include "framework/export/libreoffice/OfficeWait.h"

#include <QDeadlineTimer>
#include <QFile>
#include <atomic>
#include <mutex>

#include "framework/util/Termination.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

constexpr int DefaultLimitSeconds = 30;

// Count of live OfficeWait objects across threads; only the step from zero to one restarts the
// clock.
std::atomic<int> waiting{0};
std::atomic<qint64> lastActivity{0};
// -1 until the first reading, so the first reading of the office's ticks always counts as
// activity.
std::atomic<qint64> lastOfficeTicks{-1};
std::mutex failureLock;
QString failure;

qint64 now() {
    // Milliseconds on a monotonic clock, matching the millisecond limit in MustEnd.
    return QDeadlineTimer::current().deadline();
}

// The processor time the office has used, in clock ticks; -1 when it is gone.
qint64 processorTicks(pid_t office) {
    QFile stat(u"/proc/%1/stat"_s.arg(office));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces, so fields are counted after the last ')':
    // fields[0] is the state, fields[11] and fields[12] user and system time.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // The state is field 3, user and system time fields 14 and 15.
    if (fields.size() < 13 || fields[0] == "Z")
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

void fail(const QString& reason) {
    const std::lock_guard lock(failureLock);
    // Only the first reason is kept, so a later one does not hide the cause.
    if (failure.isEmpty())
        failure = reason;
}

}  // namespace

OfficeWait::OfficeWait() {
    // Only the outermost scope resets the clock, so idle time before the wait does not count
    // against it.
    if (waiting++ == 0)
        Activity();
}

OfficeWait::~OfficeWait() {
    --waiting;
}

int OfficeWait::LimitSeconds() {
    bool valid = false;
    const int chosen = qEnvironmentVariableIntValue("QUORVIAL_LIBREOFFICE_TIMEOUT", &valid);
    return valid && chosen > 0 ? chosen : DefaultLimitSeconds;
}

void OfficeWait::Activity() {
    lastActivity = now();
}

bool OfficeWait::MustEnd(pid_t office) {
    if (fw::util::Termination::Received() != 0) {
        fail(u"El trabajo se ha interrumpido por una señal."_s);
        return true;
    }
    // With no wait open the bridge is at rest and never times out; signals are still checked
    // above.
    if (waiting == 0)
        return false;
    // An office that works on a long call is waited for.
    const qint64 ticks = processorTicks(office);
    // exchange stores the new reading; a change means the office used processor time since the
    // last check.
    if (ticks >= 0 && ticks != lastOfficeTicks.exchange(ticks))
        Activity();
    // With the default 30 seconds, a wait ends once more than 30000 ms pass with no traffic and no
    // processor use.
    if (now() - lastActivity <= qint64(LimitSeconds()) * 1000)
        return false;
    fail(u"LibreOffice no ha respondido en %1 segundos y se ha dejado de esperarlo."_s.arg(
        LimitSeconds()));
    return true;
}

QString OfficeWait::Failure() {
    const std::lock_guard lock(failureLock);
    return failure;
}

void OfficeWait::ClearFailure() {
    const std::lock_guard lock(failureLock);
    failure.clear();
}

}  // namespace fw::office
