#include "framework/forms/platform/SuspensionWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <ctime>

#include "framework/forms/messages/MessageHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

constexpr int kReadingIntervalMs = 2000;
// Clock adjustments move both clocks alike; only a real sleep opens a gap this wide.
constexpr qint64 kSleepMs = 1000;

qint64 milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

qint64 SuspensionWatch::SuspendedMilliseconds() {
    // The boot clock runs on while the machine sleeps; the monotonic clock stops.
    return milliseconds(CLOCK_BOOTTIME) - milliseconds(CLOCK_MONOTONIC);
}

SuspensionWatch* SuspensionWatch::Install() {
    if (qApp == nullptr)
        return nullptr;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    auto* watch = new SuspensionWatch(SuspendedMilliseconds());
    // D-Bus signals are subscribed by member name; there is no typed form for them.
    if (!bus.connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                     u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, watch,
                     SLOT(PrepareForSleep(bool)))) {
        delete watch;
        return nullptr;
    }
    auto* timer = new QTimer(watch);
    QObject::connect(timer, &QTimer::timeout, watch,
                     [watch] { watch->check(SuspendedMilliseconds()); });
    timer->start(kReadingIntervalMs);
    return watch;
}

SuspensionWatch::SuspensionWatch(qint64 suspended, QObject* parent)
    : QObject(parent), m_suspended(suspended) {}

bool SuspensionWatch::takeReading(qint64 suspended) {
    const bool slept = suspended - m_suspended >= kSleepMs;
    m_suspended = suspended;
    if (!slept)
        return false;
    const bool unannounced = !m_announced;
    m_announced = false;
    return unannounced;
}

void SuspensionWatch::check(qint64 suspended) {
    if (takeReading(suspended))
        ShowWarning(u"Atención"_s,
                    u"La aplicación ha sufrido una suspensión crítica, lo que en su momento "
                    "pudo haberle producido una pérdida de datos. Tome las medidas "
                    "necesarias para resolver las posibles incidencias."_s);
}

void SuspensionWatch::PrepareForSleep(bool starting) {
    if (starting)
        m_announced = true;
}

}  // namespace fw::forms
