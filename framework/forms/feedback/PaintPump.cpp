#include "framework/forms/feedback/PaintPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "framework/forms/messages/WidgetSupport.h"

namespace fw::forms {

namespace {

// 25 frames a second look fluid and cost a loop of short steps well under a per cent.
constexpr qint64 PumpInterval = 40;

QElapsedTimer& SinceLastPump() {
    static QElapsedTimer timer;
    return timer;
}

}  // namespace

bool PaintIsDue() {
    const QElapsedTimer& since = SinceLastPump();
    return !since.isValid() || since.elapsed() >= PumpInterval;
}

void PaintPendingWindows() {
    if (!WidgetsAvailable())
        return;
    SinceLastPump().start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace fw::forms
